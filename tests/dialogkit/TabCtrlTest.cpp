#include "PrintQt.h"
#include "dialogkit/TabCtrl.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDialog>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A row of day tabs, as the main window has.
class TabCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pTabs->setGeometry(0, 0, 400, 200);
        m_pTabs->SetItemNames({"Sunday", "Monday", "Tuesday"});
        for (const char* psz : {"S", "M", "T", "W"})
            m_pTabs->InsertItem(m_pTabs->TabBar()->count(), QString::fromLatin1(psz));
        m_dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_dlg));
    }

    // The screen reader's view of tab nItem.
    QAccessibleInterface* Tab(int nItem) const
    {
        return QAccessible::queryAccessibleInterface(m_pTabs->TabBar())->child(nItem);
    }

    QDialog m_dlg;
    CTabCtrl* m_pTabs = new CTabCtrl(&m_dlg);
};

// The user's changes by mouse, keyboard or screen reader raise SelChange
// once each; the program's own selection and insertions raise none.
TEST_F(TabCtrlTest, SelChangeReportsTheUsersChangesOnly)
{
    QSignalSpy selChange(m_pTabs, &CTabCtrl::SelChange);
    QTabBar* pBar = m_pTabs->TabBar();
    const auto click = [pBar](int nItem) {
        return [pBar, nItem] { QTest::mouseClick(pBar, Qt::LeftButton, {}, pBar->tabRect(nItem).center()); };
    };
    const auto key = [pBar](Qt::Key k) {
        return [pBar, k] {
            pBar->setFocus();
            QTest::keyClick(pBar, k);
        };
    };
    const struct {
        const char* name;
        std::function<void()> act;
        int nSel;
        int nSignals;
    } steps[] = {
        {"starts on the first", [] {}, 0, 0},
        {"click", click(2), 2, 1},
        {"click on the current tab", click(2), 2, 0},
        {"Right", key(Qt::Key_Right), 3, 1},
        {"Left", key(Qt::Key_Left), 2, 1},
        {"program", [this] { m_pTabs->SetCurSel(0); }, 0, 0},
        {"insertion", [this] { m_pTabs->InsertItem(0, QStringLiteral("X")); }, 1, 0},
        {"screen reader", [this] { Tab(3)->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); }, 3,
         1},
    };
    for (const auto& s : steps) {
        selChange.clear();
        s.act();
        EXPECT_EQ(m_pTabs->GetCurSel(), s.nSel) << s.name;
        EXPECT_EQ(selChange.count(), s.nSignals) << s.name;
    }
}

// A screen reader says each tab by its item name, or its caption when it
// has none, and hears the current one selected.
TEST_F(TabCtrlTest, TabsAreNamedPageTabs)
{
    m_pTabs->SetCurSel(1);
    const char* names[] = {"Sunday", "Monday", "Tuesday", "W"};
    for (int i = 0; i < 4; ++i) {
        QAccessibleInterface* pTab = Tab(i);
        ASSERT_TRUE(pTab) << i;
        EXPECT_EQ(pTab->role(), QAccessible::PageTab) << i;
        EXPECT_EQ(pTab->text(QAccessible::Name), QString::fromLatin1(names[i])) << i;
        EXPECT_EQ(pTab->state().selected, i == 1) << i;
        EXPECT_FALSE(pTab->state().focused) << i;
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(m_pTabs->TabBar())->role(), QAccessible::PageTabList);
}

} // namespace
