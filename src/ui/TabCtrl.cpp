/*
 * Sets a tab bar on top of a painted page frame and passes on only the tab changes that the
 * program did not make itself. InsertItem and SetCurSel hold a shared flag up around their call to
 * the tab bar, and the currentChanged handler stays silent while it is up. Inserting a tab and
 * resizing both lay the bar out again.
 */
#include "ui/TabCtrl.h"

#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

CTabCtrl::CTabCtrl(QWidget* pParent) : QWidget(pParent), m_pTabBar(new QTabBar(this))
{
    m_pTabBar->setDrawBase(false);
    m_pTabBar->setExpanding(false);
    connect(m_pTabBar, &QTabBar::currentChanged, this, [this](int nItem) {
        if (!m_bProgramSelecting)
            emit SelChange(nItem);
    });
}

void CTabCtrl::InsertItem(int nItem, const QString& strText)
{
    // The first tab put into an empty QTabBar becomes current and emits currentChanged.
    m_bProgramSelecting = true;
    m_pTabBar->insertTab(nItem, strText);
    m_bProgramSelecting = false;
    LayoutTabBar();
}

void CTabCtrl::SetCurSel(int nItem)
{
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
    // The frame starts one pixel above the bar's lower edge: a bar 30 high gives a top of 29.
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
    // A bar too wide for the control is cut to leave 2 pixels at either side.
    m_pTabBar->setGeometry(2, 0, std::min(m_pTabBar->sizeHint().width(), width() - 4), m_pTabBar->sizeHint().height());
}
