#pragma once

#include <QWidget>

class QTabBar;

// A row of tabs over a page frame, with no pages of its own: the controls
// drawn over the frame are the window's. Selection made by the program
// raises no signal; SelChange reports the user's changes only (mouse,
// keyboard or assistive technology).
class CTabCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CTabCtrl(QWidget* pParent);

    void InsertItem(int nItem, const QString& strText);
    void SetCurSel(int nItem);
    int GetCurSel() const;
    QTabBar* TabBar() const { return m_pTabBar; }

signals:
    // The user moved the selection to nItem.
    void SelChange(int nItem);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    // The tabs along the top edge, as wide as they need within the control.
    void LayoutTabBar();

    QTabBar* m_pTabBar;
    bool m_bProgramSelecting = false;
};
