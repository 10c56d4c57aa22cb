/*
 * Draws a tab strip with a page frame beneath it and describes both to screen readers. The control
 * wraps a QTabBar and passes a change of tab on as SelChange() unless its own code made the
 * change, which m_bProgramSelecting marks. For accessibility, the factory gives that bar an
 * interface which creates one further interface per tab on demand and keeps it by index. A tab
 * chosen through a screen reader goes through the same bar, so the window hears of it as it does
 * of a click.
 */
#include "dialogkit/TabCtrl.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

#include <map>

namespace {

// One tab of a CTabCtrl as a screen reader meets it: a page tab named by
// its item name (else its caption without the mnemonic marker), selected
// while it is the current tab and never focused, since the keyboard focus
// is the tab bar's. Its action selects it, as a click does.
class CTabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    CTabAccessible(QTabBar* pTabBar, int nItem) : m_pTabBar(pTabBar), m_nItem(nItem) {}

    // The guarded pointer turns null when the bar is destroyed, and a shorter bar can leave the
    // index past its end. Code that reads the tab checks this first, since a screen reader may
    // hold the interface longer than the tab exists.
    bool isValid() const override { return m_pTabBar && m_nItem < m_pTabBar->count(); }
    // A tab is no QObject of its own. CTabBarAccessible::indexOfChild() relies on this null,
    // together with the role, to tell tabs from child widgets.
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_pTabBar.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        if (t == QAccessible::Name) {
            const QString strName = m_pTabBar->accessibleTabName(m_nItem);
            return strName.isEmpty() ? QString(m_pTabBar->tabText(m_nItem)).remove(u'&') : strName;
        }
        if (t == QAccessible::Description)
            return m_pTabBar->tabToolTip(m_nItem);
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect rc = m_pTabBar->tabRect(m_nItem);
        return QRect(m_pTabBar->mapToGlobal(rc.topLeft()), rc.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const QAccessible::State bar = parent()->state();
        s.invisible = bar.invisible;
        s.offscreen = bar.offscreen;
        s.disabled = bar.disabled || !m_pTabBar->isTabEnabled(m_nItem);
        s.selectable = true;
        s.selected = m_nItem == m_pTabBar->currentIndex();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& strAction) override
    {
        // m_bProgramSelecting is not set here, so a change of tab emits SelChange().
        if (isValid() && strAction == pressAction() && !state().disabled)
            m_pTabBar->setCurrentIndex(m_nItem);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int Item() const { return m_nItem; }

private:
    QPointer<QTabBar> m_pTabBar;
    int m_nItem;
};

// The tab bar of a CTabCtrl: a page tab list named as the control is,
// holding its tabs and then its own child widgets (the scroll arrows).
class CTabBarAccessible : public QAccessibleWidget {
public:
    explicit CTabBarAccessible(QTabBar* pTabBar) : QAccessibleWidget(pTabBar, QAccessible::PageTabList) {}
    ~CTabBarAccessible() override
    {
        // The tabs have no QObject whose end would remove them from Qt's registry, so their
        // interfaces are deleted here by id.
        for (const auto& [nItem, id] : m_tabs)
            QAccessible::deleteAccessibleInterface(id);
    }

    // Tabs take the first indexes. With 3 tabs and 2 child widgets the count is 5, and child(3) is
    // the first widget.
    int childCount() const override { return TabBar()->count() + QAccessibleWidget::childCount(); }

    QAccessibleInterface* child(int nIndex) const override
    {
        const int nTabs = TabBar()->count();
        if (nIndex < 0)
            return nullptr;
        if (nIndex >= nTabs)
            return QAccessibleWidget::child(nIndex - nTabs);
        // Asking again for an index returns the same interface, which indexOfChild() needs because
        // it compares pointers.
        if (const auto it = m_tabs.find(nIndex); it != m_tabs.end())
            return QAccessible::accessibleInterface(it->second);
        auto* pTab = new CTabAccessible(TabBar(), nIndex);
        m_tabs[nIndex] = QAccessible::registerAccessibleInterface(pTab);
        return pTab;
    }

    int indexOfChild(const QAccessibleInterface* pChild) const override
    {
        if (pChild == nullptr)
            return -1;
        if (pChild->role() == QAccessible::PageTab && pChild->object() == nullptr) {
            for (const auto& [nItem, id] : m_tabs)
                if (QAccessible::accessibleInterface(id) == pChild)
                    return nItem < TabBar()->count() ? nItem : -1;
            return -1;
        }
        const int nIndex = QAccessibleWidget::indexOfChild(pChild);
        // The -1 must be kept apart: added to a count of 3 it would name the last tab.
        return nIndex < 0 ? -1 : TabBar()->count() + nIndex;
    }

private:
    QTabBar* TabBar() const { return static_cast<QTabBar*>(widget()); }

    mutable std::map<int, QAccessible::Id> m_tabs;
};

QAccessibleInterface* TabBarFactory(const QString& strClass, QObject* pObject)
{
    // Null leaves tab bars outside a CTabCtrl to Qt's other factories.
    if (strClass == QLatin1String(QTabBar::staticMetaObject.className()) && qobject_cast<CTabCtrl*>(pObject->parent()))
        return new CTabBarAccessible(static_cast<QTabBar*>(pObject));
    return nullptr;
}

} // namespace

CTabCtrl::CTabCtrl(QWidget* pParent) : QWidget(pParent)
{
    // The static makes the first control install the factory, once for the whole process.
    static const bool bFactoryInstalled = [] {
        QAccessible::installFactory(TabBarFactory);
        return true;
    }();
    (void)bFactoryInstalled;
    m_pTabBar = new QTabBar(this);
    // paintEvent() draws the frame, so the bar must not add a base line of its own.
    m_pTabBar->setDrawBase(false);
    m_pTabBar->setExpanding(false);
    connect(m_pTabBar, &QTabBar::currentChanged, this, [this] {
        if (!m_bProgramSelecting)
            emit SelChange();
    });
}

void CTabCtrl::InsertItem(int nItem, const QString& strText)
{
    // The first tab put into an empty bar becomes current at once, which would otherwise emit
    // SelChange().
    m_bProgramSelecting = true;
    m_pTabBar->insertTab(nItem, strText);
    m_bProgramSelecting = false;
    NameItem(nItem);
    LayoutTabBar();
}

void CTabCtrl::SetItemNames(const QStringList& names)
{
    m_itemNames = names;
    for (int i = 0; i < m_pTabBar->count(); ++i)
        NameItem(i);
}

void CTabCtrl::NameItem(int nItem)
{
    // Names may be set before or after the tabs are inserted, as both paths come here. A tab
    // without an entry is announced by its caption.
    if (nItem >= 0 && nItem < m_itemNames.size() && nItem < m_pTabBar->count())
        m_pTabBar->setAccessibleTabName(nItem, m_itemNames[nItem]);
}

void CTabCtrl::SetCurSel(int nItem)
{
    // The bar signals during setCurrentIndex(), so the flag has to cover just that call.
    m_bProgramSelecting = true;
    m_pTabBar->setCurrentIndex(nItem);
    m_bProgramSelecting = false;
}

int CTabCtrl::GetCurSel() const
{
    return m_pTabBar->currentIndex();
}

void CTabCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionTabWidgetFrame opt;
    opt.initFrom(this);
    // The frame starts on the bar's bottom pixel row, so the two overlap: under a bar 30 pixels
    // high its top is at 29.
    opt.rect = rect().adjusted(0, m_pTabBar->height() - 1, 0, 0);
    opt.shape = QTabBar::RoundedNorth;
    opt.tabBarSize = m_pTabBar->size();
    opt.tabBarRect = m_pTabBar->geometry();
    opt.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &opt, &painter, this);
}

void CTabCtrl::resizeEvent(QResizeEvent*)
{
    LayoutTabBar();
}

void CTabCtrl::LayoutTabBar()
{
    // Two pixels stay free on each side. In a control 200 wide, a bar wanting 260 gets 196, and
    // one wanting 120 keeps 120. The wanted width grows with the tabs, so InsertItem() calls this
    // as well as resizeEvent().
    m_pTabBar->setGeometry(2, 0, std::min(m_pTabBar->sizeHint().width(), width() - 4), m_pTabBar->sizeHint().height());
}
