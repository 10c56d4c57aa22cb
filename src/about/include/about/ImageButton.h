#pragma once

#include <QImage>
#include <QPixmap>
#include <QPushButton>

// A push button that shows a picture. It paints the push-button frame
// itself, centres the picture on the button (one pixel right and down while
// pressed) and toggles a focus rectangle whose inset depends on its size.
//
// Every paint goes through DrawItem with the item action and state of an
// owner-drawn button. The button keeps what it drew on a surface of its own,
// so a focus-only draw inverts the rectangle into the previous drawing, as a
// second one inverts it away.
class CImageButton : public QPushButton {
    Q_OBJECT

public:
    // Item actions of DrawItem.
    enum : unsigned { ODA_DRAWENTIRE = 0x0001, ODA_SELECT = 0x0002, ODA_FOCUS = 0x0004 };
    // Item state flags of DrawItem.
    enum : unsigned { ODS_SELECTED = 0x0001, ODS_FOCUS = 0x0010 };

    explicit CImageButton(QWidget* pParent = nullptr);

    // Makes the picture from picture resource nIDResource, scaled once to
    // cx x cy pixels. False when there is no such picture: the button then
    // has no picture and shows its frame only.
    bool SetBitmap(unsigned nIDResource, int cx, int cy);

    // One owner-draw pass over rcItem (the button's client rectangle):
    // anything but ODA_FOCUS paints the frame, raised or pushed, and the
    // picture; the focus rectangle is inverted when the focus bit changed
    // since the last pass, or on a full paint when the state has the focus.
    // The painter must paint on a raster surface, such as a QImage, for the
    // inversion. Its pen, brush, font and modes are left as they were.
    void DrawItem(QPainter& painter, const QRect& rcItem, unsigned nItemAction, unsigned nItemState);

signals:
    // A double click; its second press gives no clicked().
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;

private:
    // Replaces each coordinate of pt that is -1 by the one that centres an
    // object of cx x cy pixels in the client rectangle, halves floored.
    void ResolvePosition(QPoint& pt, int cx, int cy) const;
    void DrawFrame(QPainter& painter, const QRect& rc, bool bPushed) const;
    static void DrawFocusRect(QPainter& painter, const QRect& rc);
    unsigned ItemState() const;
    void Draw(unsigned nItemAction, unsigned nItemState);

    QPixmap m_bitmap;            // the picture at its final size; null when none
    QSize m_sizeImage;           // its size, as given to SetBitmap
    unsigned m_nLastState = 0;   // item state of the previous DrawItem
    QImage m_imgSurface;         // what the button shows between draws
    bool m_bSurfaceStale = true; // the next paint must draw everything
};
