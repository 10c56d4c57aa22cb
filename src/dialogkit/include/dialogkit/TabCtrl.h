#pragma once

#include <QStringList>
#include <QWidget>

class QTabBar;

// A row of tabs over a page frame, with no pages of its own: the controls
// drawn over the frame are the window's. Selection made by the program
// raises no signal; SelChange reports the user's changes only (mouse,
// keyboard or assistive technology). A screen reader hears the tabs as
// page tabs: the current one selected, none focused (the row of tabs holds
// the focus), each by its item name when it has one.
class CTabCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CTabCtrl(QWidget* pParent);

    void InsertItem(int nItem, const QString& strText);
    // The names a screen reader says for the items, by index, in place of
    // their captions (a short caption such as "T" says too little); items
    // inserted later take theirs as they come.
    void SetItemNames(const QStringList& names);
    void SetCurSel(int nItem);
    int GetCurSel() const;
    QTabBar* TabBar() const { return m_pTabBar; }

signals:
    // The user moved the selection; GetCurSel tells where.
    void SelChange();

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    // The tabs along the top edge, as wide as they need within the control.
    void LayoutTabBar();

    // The item's name, when one was given, on its tab.
    void NameItem(int nItem);

    QTabBar* m_pTabBar = nullptr;
    QStringList m_itemNames;
    bool m_bProgramSelecting = false;
};
