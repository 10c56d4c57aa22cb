#include "WakeDlgFixture.h"

#include <QMenu>
#include <QTimer>

namespace {

// Closes the About box as soon as it is up, and tells whether it came up.
class AboutTest : public WakeDlgTest {
protected:
    bool m_bShown = false;
    void CloseAboutWhenShown()
    {
        QTimer::singleShot(0, [this] {
            QWidget* pModal = QApplication::activeModalWidget();
            m_bShown = pModal && pModal->windowTitle() == "About Dozemark";
            if (pModal)
                pModal->close();
        });
    }
};

TEST_F(AboutTest, AboutButtonExchangesTheFormBeforeAndAfter)
{
    Start();
    Type(IDC_HOUR, "13");
    Type(IDC_MEDIA_FILE, "/typed.ogg");
    CloseAboutWhenShown();
    Click(IDC_ABOUT);
    EXPECT_TRUE(m_bShown);
    EXPECT_EQ(m_messages.Texts(), QStringList{"Hour: please enter a whole number from 1 to 12."});
    // The members took nothing from the failed read: the form gets back the
    // values it had, the refused hour included.
    EXPECT_EQ(Edit(IDC_HOUR)->text(), "7");
    EXPECT_EQ(Edit(IDC_MEDIA_FILE)->text(), "");
    EXPECT_EQ(Day(3).m_time, CTime(2026, 12, 16, 7, 15, 0)); // nothing stored

    m_messages.m_shown.clear();
    Type(IDC_HOUR, "9");
    Type(IDC_MEDIA_FILE, "/typed.ogg");
    CloseAboutWhenShown();
    Click(IDC_ABOUT);
    EXPECT_TRUE(m_messages.m_shown.empty());
    EXPECT_EQ(Edit(IDC_MEDIA_FILE)->text(), "/typed.ogg");
    EXPECT_EQ(Day(3).m_strMediaFile, "");
}

TEST_F(AboutTest, WindowMenuCommandOpensItWithoutExchange)
{
    Start();
    Type(IDC_HOUR, "13");
    Type(IDC_MEDIA_FILE, "/typed.ogg");
    // The command in the menu of the window's background.
    QAction* pAbout = nullptr;
    for (QMenu* pMenu : m_dlg->findChildren<QMenu*>())
        for (QAction* pAction : pMenu->actions())
            if (pAction->objectName() == "aboutAction")
                pAbout = pAction;
    ASSERT_TRUE(pAbout);
    CloseAboutWhenShown();
    pAbout->trigger();
    EXPECT_TRUE(m_bShown);
    EXPECT_TRUE(m_messages.m_shown.empty());
    EXPECT_EQ(Edit(IDC_MEDIA_FILE)->text(), "/typed.ogg");
}

} // namespace
