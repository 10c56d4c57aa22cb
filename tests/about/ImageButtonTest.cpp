/*
 * Checks how CImageButton draws and reports clicks, mostly by calling its DrawItem directly on an
 * off-screen image and comparing pixels. Draw makes such an image, ScaledPicture builds the
 * expected picture, and PictureMismatches and Difference compare the results. The button remembers
 * the focus bit of its last draw, so where focus is involved the outcome depends on the draws made
 * before on the same object, and their order matters. The last two tests go through a real
 * window's painting and through mouse events instead.
 */
#include "about/ImageButton.h"
#include "res/Pictures.h"
#include "res/resource.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The first two values are passed as nAction, what to draw, and the last two as nState, how the
// button stands.
constexpr unsigned kDrawEntire = CImageButton::ODA_DRAWENTIRE;
constexpr unsigned kFocusOnly = CImageButton::ODA_FOCUS;
constexpr unsigned kSelected = CImageButton::ODS_SELECTED;
constexpr unsigned kFocus = CImageButton::ODS_FOCUS;
constexpr QRgb kMagenta = 0xFFFF00FF;

// One DrawItem pass over the whole button, painted on a copy of image (a
// magenta one when none is given).
QImage Draw(CImageButton& button, unsigned nAction, unsigned nState, QImage image = {})
{
    if (image.isNull()) {
        // RGB32 pixels read back with a full alpha byte, which the exact comparisons below rely
        // on.
        image = QImage(button.size(), QImage::Format_RGB32);
        image.fill(kMagenta);
    }
    QPainter painter(&image);
    button.DrawItem(painter, image.rect(), nAction, nState);
    return image;
}

QImage ScaledPicture(QSize size)
{
    // Pixels are compared for equality, so the scaling mode must give what the button gives. It
    // matters for the 50x60 case, as the bitmap itself is 100x119.
    return LoadResBitmap(IDB_ABOUT_PICTURE)
        .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The pixels of the drawing, over the part of the button the picture
// covers, that differ from the picture placed at pt.
int PictureMismatches(const QImage& drawn, const QImage& picture, QPoint pt)
{
    // A picture wider than the button starts at a negative pt: at x = -13 on a 75 pixel wide
    // button, columns 0 to 74 are compared with picture columns 13 to 87. Without any overlap the
    // result is 0.
    const QRect rcCovered = drawn.rect() & QRect(pt, picture.size());
    int nMismatches = 0;
    for (int y = rcCovered.top(); y <= rcCovered.bottom(); ++y)
        for (int x = rcCovered.left(); x <= rcCovered.right(); ++x)
            nMismatches += drawn.pixel(x, y) != picture.pixel(x - pt.x(), y - pt.y());
    return nMismatches;
}

// Where two drawings differ: every differing pixel must be the other's
// inverse; returns their bounding box, and whether all lie on the border
// of rcRing.
struct SDifference {
    QRect rcBounds;
    // Both flags stay true when the drawings are equal, so a caller must also check nPixels or
    // rcBounds to know that something was drawn.
    bool bAllInverted = true;
    bool bAllOnRing = true;
    int nPixels = 0;
};

SDifference Difference(const QImage& a, const QImage& b, const QRect& rcRing)
{
    SDifference diff;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y))
                continue;
            ++diff.nPixels;
            diff.rcBounds |= QRect(x, y, 1, 1);
            // The mask leaves out alpha, which is the same in both images; magenta FF00FF, for
            // instance, must have become 00FF00.
            diff.bAllInverted &= (a.pixel(x, y) ^ b.pixel(x, y)) == 0x00FFFFFF;
            // The border is one pixel wide. A ring only two pixels wide has no inside, so all of
            // it counts as border.
            diff.bAllOnRing &= rcRing.contains(x, y) && !rcRing.adjusted(1, 1, -1, -1).contains(x, y);
        }
    return diff;
}

TEST(ImageButtonTest, PictureIsCentredWithHalvesFloored)
{
    const struct {
        QSize button;
        QSize picture;
        QPoint expected;
    } cases[] = {
        {{75, 119}, {100, 119}, {-13, 0}}, // (75 - 100) / 2 floored, not -12
        {{75, 100}, {100, 119}, {-13, -10}},
        {{120, 130}, {100, 119}, {10, 5}},
        {{75, 119}, {50, 60}, {12, 29}}, // scaled to the size given
    };
    for (const auto& c : cases) {
        CImageButton button;
        button.resize(c.button);
        ASSERT_TRUE(button.SetBitmap(IDB_ABOUT_PICTURE, c.picture.width(), c.picture.height()));
        const QImage drawn = Draw(button, kDrawEntire, 0);
        const QImage picture = ScaledPicture(c.picture);
        EXPECT_EQ(PictureMismatches(drawn, picture, c.expected), 0) << c.button.width() << "x" << c.button.height();
        // One pixel off in either direction must show, which proves that the zero above comes from
        // the exact position.
        EXPECT_GT(PictureMismatches(drawn, picture, c.expected + QPoint(1, 0)), 0);
        EXPECT_GT(PictureMismatches(drawn, picture, c.expected + QPoint(0, 1)), 0);
    }
}

TEST(ImageButtonTest, PressingShiftsThePictureAndPushesTheFrame)
{
    CImageButton button;
    button.resize(75, 119);
    ASSERT_TRUE(button.SetBitmap(IDB_ABOUT_PICTURE, 100, 119));
    const QImage picture = ScaledPicture({100, 119});

    const QImage released = Draw(button, kDrawEntire, 0);
    const QImage pressed = Draw(button, CImageButton::ODA_SELECT, kSelected);
    // The released position (-13, 0) moved by one pixel right and down. The top row is then
    // uncovered and is not compared.
    EXPECT_EQ(PictureMismatches(pressed, picture, {-12, 1}), 0);
    EXPECT_EQ(Draw(button, CImageButton::ODA_SELECT, 0), released);

    // A 100x119 picture hides the frame of the released button, so the frame's own change is
    // checked on a button without one.
    CImageButton frameOnly;
    frameOnly.resize(75, 40);
    EXPECT_NE(Draw(frameOnly, kDrawEntire, kSelected), Draw(frameOnly, kDrawEntire, 0));
}

TEST(ImageButtonTest, FocusRectangleInsetFollowsTheSmallerSide)
{
    const struct {
        int cx;
        int cy;
        // The insets are a quarter of the smaller side, rounded down, up to the limit: 14 / 4
        // gives 3, 8 / 4 gives 2 and 3 / 4 gives 0.
        int nInset;
    } cases[] = {
        {60, 14, 3}, {8, 50, 2}, {3, 3, 0}, {4, 9, 1}, {12, 40, 3}, {30, 60, 3}, // never more than 3
    };
    for (const auto& c : cases) {
        // Two buttons are needed because the order in which the arguments of Difference are
        // evaluated is unspecified, and a shared one would carry its focus bit from one draw to
        // the other.
        CImageButton unfocused;
        unfocused.resize(c.cx, c.cy);
        CImageButton focused;
        focused.resize(c.cx, c.cy);
        const QRect rcRing = QRect(0, 0, c.cx, c.cy).adjusted(c.nInset, c.nInset, -c.nInset, -c.nInset);

        const SDifference diff = Difference(Draw(unfocused, kDrawEntire, 0), Draw(focused, kDrawEntire, kFocus),
                                            rcRing);
        EXPECT_EQ(diff.rcBounds, rcRing) << c.cx << "x" << c.cy;
        EXPECT_TRUE(diff.bAllOnRing) << c.cx << "x" << c.cy;
        EXPECT_TRUE(diff.bAllInverted) << c.cx << "x" << c.cy;
    }
}

TEST(ImageButtonTest, FocusOnlyDrawsToggleTheRectangle)
{
    CImageButton button;
    button.resize(60, 30);
    const QRect rcRing(3, 3, 54, 24);

    // From here on each draw starts from the focus bit the previous one left, so these calls
    // cannot be reordered.
    const QImage plain = Draw(button, kDrawEntire, 0);
    const QImage focused = Draw(button, kFocusOnly, kFocus, plain);
    const SDifference diff = Difference(plain, focused, rcRing);
    EXPECT_GT(diff.nPixels, 0);
    EXPECT_TRUE(diff.bAllOnRing);
    EXPECT_TRUE(diff.bAllInverted);

    EXPECT_EQ(Draw(button, kFocusOnly, kFocus, focused), focused); // focus bit unchanged: nothing drawn
    EXPECT_EQ(Draw(button, kFocusOnly, 0, focused), plain);        // focus left: inverted away

    // A full draw repaints the face and adds the rectangle while focused.
    EXPECT_EQ(Draw(button, kDrawEntire, kFocus, plain), focused);
    // This time the bit has not changed, and the rectangle must still appear once rather than be
    // inverted back to plain.
    EXPECT_EQ(Draw(button, kDrawEntire, kFocus, plain), focused);
    // A full draw right after the focus left still inverts once, as the bit changed.
    EXPECT_EQ(Draw(button, kDrawEntire, 0, plain), focused);
    // The draw before has recorded the cleared bit, so nothing is left to invert.
    EXPECT_EQ(Draw(button, kDrawEntire, 0, plain), plain);
}

TEST(ImageButtonTest, FocusOnlyDrawPaintsNothingButTheRectangle)
{
    CImageButton button;
    button.resize(40, 20);
    ASSERT_TRUE(button.SetBitmap(IDB_ABOUT_PICTURE, 100, 119));
    // On a new button the focus bit counts as a change. Any face or picture painted as well would
    // show up off the ring or as pixels that are not inverted magenta.
    const QImage drawn = Draw(button, kFocusOnly, kFocus);
    QImage blank(drawn.size(), QImage::Format_RGB32);
    blank.fill(kMagenta);
    const SDifference diff = Difference(blank, drawn, QRect(3, 3, 34, 14));
    EXPECT_GT(diff.nPixels, 0);
    EXPECT_TRUE(diff.bAllOnRing);
    EXPECT_TRUE(diff.bAllInverted);
}

TEST(ImageButtonTest, MissingPictureLeavesTheFrameOnly)
{
    CImageButton frameOnly;
    frameOnly.resize(75, 119);
    const QImage frame = Draw(frameOnly, kDrawEntire, 0);

    CImageButton neverHadOne;
    neverHadOne.resize(75, 119);
    EXPECT_FALSE(neverHadOne.SetBitmap(9999, 100, 119));
    EXPECT_EQ(Draw(neverHadOne, kDrawEntire, 0), frame);

    CImageButton lostIt;
    lostIt.resize(75, 119);
    ASSERT_TRUE(lostIt.SetBitmap(IDB_ABOUT_PICTURE, 100, 119));
    // Shows that the picture was really drawn before, so that the match with the bare frame below
    // means it was dropped by the failed SetBitmap.
    EXPECT_NE(Draw(lostIt, kDrawEntire, 0), frame);
    EXPECT_FALSE(lostIt.SetBitmap(IDB_ABOUT_STATIC + 1000, 100, 119));
    EXPECT_EQ(Draw(lostIt, kDrawEntire, 0), frame);
}

// On screen: focus and pressing reach the button's own painting.
TEST(ImageButtonTest, PaintsFocusAndPressOnScreen)
{
    QWidget window;
    auto* pOther = new QPushButton(QStringLiteral("other"), &window);
    pOther->setGeometry(100, 0, 60, 30);
    auto* pButton = new CImageButton(&window);
    pButton->setGeometry(0, 0, 75, 119);
    ASSERT_TRUE(pButton->SetBitmap(IDB_ABOUT_PICTURE, 100, 119));
    window.show();
    // Keyboard focus takes effect only in an active window, so the focus changes below have to
    // wait for this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Takes the focus off the button, since a focus rectangle in this first grab would count as
    // picture mismatches.
    pOther->setFocus();

    const QImage plain = pButton->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(PictureMismatches(plain, ScaledPicture({100, 119}), {-13, 0}), 0);

    pButton->setFocus();
    const QImage focused = pButton->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const SDifference diff = Difference(plain, focused, QRect(3, 3, 69, 113));
    EXPECT_GT(diff.nPixels, 0);
    EXPECT_TRUE(diff.bAllOnRing);

    pOther->setFocus();
    EXPECT_EQ(pButton->grab().toImage().convertToFormat(QImage::Format_RGB32), plain);

    // The focus is still on the other button, so the pressed picture can be compared without a
    // rectangle over it.
    pButton->setDown(true);
    const QImage pressed = pButton->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(PictureMismatches(pressed, ScaledPicture({100, 119}), {-12, 1}), 0);
}

TEST(ImageButtonTest, DoubleClickIsReportedOnceAndClicksNoMore)
{
    CImageButton button;
    button.resize(75, 119);
    QSignalSpy clicks(&button, &QPushButton::clicked);
    QSignalSpy doubleClicks(&button, &CImageButton::doubleClicked);
    // What a widget receives for a double click: press, release, double click, release.
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseDClick(&button, Qt::LeftButton);
    QTest::mouseRelease(&button, Qt::LeftButton);
    // The one click comes from the first press and release; the release that follows the double
    // click adds none.
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(doubleClicks.count(), 1);
}

} // namespace
