#include "about/ImageButton.h"

#include "res/Pictures.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include <algorithm>

CImageButton::CImageButton(QWidget* pParent) : QPushButton(pParent) {}

bool CImageButton::SetBitmap(unsigned nIDResource, int cx, int cy)
{
    const QPixmap source = LoadResBitmap(static_cast<int>(nIDResource));
    m_bitmap = source.isNull() ? QPixmap() : source.scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (m_bitmap.isNull())
        return false;
    m_sizeImage = QSize(cx, cy);
    m_bSurfaceStale = true;
    update();
    return true;
}

void CImageButton::ResolvePosition(QPoint& pt, int cx, int cy) const
{
    // An arithmetic shift floors negative halves too: 75 - 100 gives -13.
    if (pt.x() == -1)
        pt.setX((width() - cx) >> 1);
    if (pt.y() == -1)
        pt.setY((height() - cy) >> 1);
}

void CImageButton::DrawItem(QPainter& painter, const QRect& rc, unsigned nItemAction, unsigned nItemState)
{
    const bool bPushed = (nItemState & ODS_SELECTED) != 0;
    const int nOffset = bPushed ? 1 : 0;
    const bool bFocusOnly = nItemAction == ODA_FOCUS;

    painter.save();
    if (!bFocusOnly) {
        DrawFrame(painter, rc, bPushed);
        if (!m_bitmap.isNull()) {
            QPoint pt(-1, -1);
            ResolvePosition(pt, m_sizeImage.width(), m_sizeImage.height());
            painter.drawPixmap(pt + QPoint(nOffset, nOffset), m_bitmap);
        }
    }

    if (((nItemState ^ m_nLastState) & ODS_FOCUS) != 0 || (!bFocusOnly && (nItemState & ODS_FOCUS) != 0)) {
        const int nSide = std::min(rc.width(), rc.height());
        const int nInset = (nSide & ~3) > 12 ? 3 : nSide >> 2;
        DrawFocusRect(painter, rc.adjusted(nInset, nInset, -nInset, -nInset));
    }
    painter.restore();
    m_nLastState = nItemState;
}

void CImageButton::DrawFrame(QPainter& painter, const QRect& rc, bool bPushed) const
{
    // The frame covers the whole rectangle, corners included.
    painter.fillRect(rc, palette().color(QPalette::Window));
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = rc;
    option.state &= ~QStyle::State_HasFocus;
    option.state |= bPushed ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
}

// A dotted rectangle drawn by inverting every other pixel of its border, so
// that drawing it twice leaves no trace.
void CImageButton::DrawFocusRect(QPainter& painter, const QRect& rc)
{
    if (rc.isEmpty())
        return;
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const auto invert = [&painter](int x, int y) {
        if (((x + y) & 1) == 0)
            painter.fillRect(QRect(x, y, 1, 1), Qt::white);
    };
    for (int x = rc.left(); x <= rc.right(); ++x) {
        invert(x, rc.top());
        if (rc.bottom() != rc.top())
            invert(x, rc.bottom());
    }
    for (int y = rc.top() + 1; y < rc.bottom(); ++y) {
        invert(rc.left(), y);
        if (rc.right() != rc.left())
            invert(rc.right(), y);
    }
}

unsigned CImageButton::ItemState() const
{
    return (isDown() ? ODS_SELECTED : 0u) | (hasFocus() ? ODS_FOCUS : 0u);
}

void CImageButton::Draw(unsigned nItemAction, unsigned nItemState)
{
    QPainter painter(&m_imgSurface);
    DrawItem(painter, m_imgSurface.rect(), nItemAction, nItemState);
}

// Each paint turns what changed since the last draw into the notification
// an owner-drawn button gets: a full draw when the surface is new, a focus
// draw when the focus came or went, then a selection draw when the button
// was pressed or released.
void CImageButton::paintEvent(QPaintEvent*)
{
    const unsigned nState = ItemState();
    if (m_bSurfaceStale || m_imgSurface.size() != size()) {
        m_imgSurface = QImage(size(), QImage::Format_RGB32);
        m_bSurfaceStale = false;
        Draw(ODA_DRAWENTIRE, nState);
    } else {
        if (((nState ^ m_nLastState) & ODS_FOCUS) != 0)
            Draw(ODA_FOCUS, (m_nLastState & ~ODS_FOCUS) | (nState & ODS_FOCUS));
        if (((nState ^ m_nLastState) & ODS_SELECTED) != 0)
            Draw(ODA_SELECT, nState);
    }
    QPainter painter(this);
    painter.drawImage(0, 0, m_imgSurface);
}

// An owner-drawn button reports the second click of a double click as a
// double click only: it neither presses the button nor clicks it.
void CImageButton::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton) {
        pEvent->accept();
        emit doubleClicked();
        return;
    }
    QPushButton::mouseDoubleClickEvent(pEvent);
}

void CImageButton::resizeEvent(QResizeEvent* pEvent)
{
    m_bSurfaceStale = true;
    QPushButton::resizeEvent(pEvent);
}

void CImageButton::changeEvent(QEvent* pEvent)
{
    if (pEvent->type() == QEvent::PaletteChange || pEvent->type() == QEvent::StyleChange
        || pEvent->type() == QEvent::EnabledChange)
        m_bSurfaceStale = true;
    QPushButton::changeEvent(pEvent);
}
