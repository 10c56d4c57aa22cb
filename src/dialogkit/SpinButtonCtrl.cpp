/*
 * A pair of arrow buttons that steps the number in a neighbouring line edit, its buddy. Button
 * clicks and the buddy's Up and Down keys, caught by an event filter, both go through Step, which
 * takes up what the user typed, moves, wraps at the ends and writes the text back. That write
 * raises the buddy's textChanged signal, from which screen readers are told the new value.
 */
#include "dialogkit/SpinButtonCtrl.h"

#include "dialogkit/DataExchange.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

CSpinButtonCtrl::CSpinButtonCtrl(QLineEdit* pBuddy, QWidget* pParent)
    : QWidget(pParent), m_pBuddy(pBuddy), m_pUp(new QToolButton(this)), m_pDown(new QToolButton(this))
{
    m_pUp->setArrowType(Qt::UpArrow);
    m_pDown->setArrowType(Qt::DownArrow);
    // Named after the field they step, as a screen reader should say them.
    m_pUp->setAccessibleName(QCoreApplication::translate("CSpinButtonCtrl", "%1 up").arg(pBuddy->accessibleName()));
    // The names are composed once, so the buddy needs its accessible name before this control is
    // created.
    m_pDown->setAccessibleName(QCoreApplication::translate("CSpinButtonCtrl", "%1 down").arg(pBuddy->accessibleName()));
    for (QToolButton* p : {m_pUp, m_pDown}) {
        p->setAutoRepeat(true);
        // Clicking an arrow leaves the keyboard focus where it was, so the user can go on typing
        // in the field.
        p->setFocusPolicy(Qt::NoFocus);
    }
    connect(m_pUp, &QToolButton::clicked, this, [this] { Step(1); });
    connect(m_pDown, &QToolButton::clicked, this, [this] { Step(-1); });
    m_pBuddy->installEventFilter(this);
    // A screen reader hears the new value of the spin box however it came.
    connect(m_pBuddy, &QLineEdit::textChanged, this, [this](const QString& strText) {
        int n = 0;
        if (QAccessible::isActive() && ParseDialogInt(strText, n)) {
            QAccessibleValueChangeEvent event(m_pBuddy, n);
            QAccessible::updateAccessibility(&event);
        }
    });
}

CSpinButtonCtrl* CSpinButtonCtrl::OfBuddy(const QWidget* pBuddy)
{
    if (pBuddy == nullptr || pBuddy->parentWidget() == nullptr)
        return nullptr;
    // Only siblings are searched, so the control is found just when it shares its parent with the
    // buddy.
    for (QObject* pSibling : pBuddy->parentWidget()->children()) {
        auto* pSpin = dynamic_cast<CSpinButtonCtrl*>(pSibling);
        if (pSpin && pSpin->m_pBuddy == pBuddy)
            return pSpin;
    }
    return nullptr;
}

void CSpinButtonCtrl::SetRange(int nLower, int nUpper)
{
    m_nLower = nLower;
    m_nUpper = nUpper;
    // The two ends are sorted first because std::clamp requires its lower bound not to exceed the
    // upper. The buddy's text is left alone until the next step.
    m_nPos = std::clamp(m_nPos, std::min(nLower, nUpper), std::max(nLower, nUpper));
}

// Cuts the control's width off the buddy's right end: a field at x 10, 100 wide, with nWidth 18
// becomes 82 wide and the control starts at x 92. The buddy needs its final geometry beforehand,
// and each further call would narrow it again.
void CSpinButtonCtrl::AttachToBuddy(int nWidth)
{
    const QRect rc = m_pBuddy->geometry();
    m_pBuddy->setGeometry(rc.x(), rc.y(), rc.width() - nWidth, rc.height());
    setGeometry(rc.x() + rc.width() - nWidth, rc.y(), nWidth, rc.height());
}

void CSpinButtonCtrl::Step(int nDelta)
{
    if (!isEnabled())
        return;
    // The buddy's number is the position when it reads as one in range.
    int n = 0;
    if (ParseDialogInt(m_pBuddy->text(), n) && n >= m_nLower && n <= m_nUpper)
        m_nPos = n;
    // If the text is no number in range, the step starts from the last position instead. With a
    // range of 0 to 59, "59" stepped up wraps to 0, and 0 stepped down wraps to 59.
    m_nPos += nDelta;
    if (m_nPos > m_nUpper)
        m_nPos = m_nLower;
    else if (m_nPos < m_nLower)
        m_nPos = m_nUpper;
    m_pBuddy->setText(QStringLiteral("%1").arg(m_nPos, m_nDigits, 10, QLatin1Char('0')));
}

bool CSpinButtonCtrl::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == m_pBuddy && pEvent->type() == QEvent::KeyPress) {
        const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
        if (nKey == Qt::Key_Up || nKey == Qt::Key_Down) {
            Step(nKey == Qt::Key_Up ? 1 : -1);
            // The key is consumed even when the control is disabled and Step does nothing, so the
            // line edit never handles these two keys itself.
            return true;
        }
    }
    return QWidget::eventFilter(pWatched, pEvent);
}

void CSpinButtonCtrl::resizeEvent(QResizeEvent* pEvent)
{
    QWidget::resizeEvent(pEvent);
    // The lower button takes the odd pixel: a height of 21 is split into 10 and 11.
    const int h = height() / 2;
    m_pUp->setGeometry(0, 0, width(), h);
    m_pDown->setGeometry(0, h, width(), height() - h);
}
