#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// An up-down control attached to an edit field (its buddy): it sits against
// the buddy's right edge inside the buddy's original width, steps the
// number in the buddy on a click of its arrows or on the Up and Down keys
// typed in the buddy, writes the new position as decimal text and wraps from
// one end of its range to the other. While it steps a buddy, a screen
// reader hears the buddy as a spin box with the control's range.
class CSpinButtonCtrl : public QWidget {
public:
    CSpinButtonCtrl(QLineEdit* pBuddy, QWidget* pParent);

    // The buddy shows at least this many digits ("07").
    void SetDigits(int nDigits) { m_nDigits = nDigits; }
    void SetRange(int nLower, int nUpper);
    int Lower() const { return m_nLower; }
    int Upper() const { return m_nUpper; }
    // The control that steps pBuddy, a sibling of it; none when no control does.
    static CSpinButtonCtrl* OfBuddy(const QWidget* pBuddy);
    // Places the control against the buddy's right edge, taking nWidth
    // pixels of the buddy's width.
    void AttachToBuddy(int nWidth);
    // One step up (+1) or down (-1), as a click of an arrow does.
    void Step(int nDelta);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    QLineEdit* m_pBuddy;
    QToolButton* m_pUp;
    QToolButton* m_pDown;
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nDigits = 1;
    int m_nPos = 0;
};
