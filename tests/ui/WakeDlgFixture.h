#pragma once

#include "../schedule/ScopedTimeZone.h"
#include "Doubles.h"
#include "res/resource.h"
#include "ui/TabCtrl.h"
#include "ui/WakeDlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Readable failure messages.
inline void PrintTo(const QString& str, std::ostream* pOut)
{
    *pOut << '"' << str.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* pOut)
{
    *pOut << '[' << list.join(QStringLiteral("\", \"")).toStdString() << ']';
}
inline void PrintTo(const CTime& t, std::ostream* pOut)
{
    *pOut << t.Format("%A, %B %d, %Y %H:%M:%S");
}

// An entry's moment as the tests spell it.
inline std::string Moment(const CDayAlarm& day)
{
    return day.m_time.Format("%A, %B %d, %Y %H:%M:%S");
}

// The real main window on stand-in services, started on Wednesday
// 2026-12-16 at 07:15:42 in Berlin.
class WakeDlgTest : public ::testing::Test {
protected:
    ScopedTimeZone m_tz{"Europe/Berlin"};
    CFakeClock m_clock;
    CRecordingMessageBox m_messages;
    CFakeFileDialog m_files;
    CFakeToneOutput m_tone;
    CFakeCdDrives m_drives;
    CRecordingOpener m_opener;
    CFakeNotificationArea m_tray;
    CFakeAlarmTimer m_alarmTimer;
    CFakeNotifier m_notifier;
    std::unique_ptr<CWakeDlg> m_dlg;

    WakeDlgTest() { m_clock.m_now = CTime(2026, 12, 16, 7, 15, 42); }

    // Builds and initialises the window; tests adjust the doubles first.
    void Start()
    {
        m_dlg.reset(); // the old window lets go of the services first
        m_dlg = std::make_unique<CWakeDlg>(
            CWakeServices{m_clock, m_messages, m_files, m_tone, m_drives, m_opener, m_tray, m_alarmTimer, m_notifier});
        m_dlg->OnInitDialog();
        m_dlg->show();
        m_dlg->activateWindow();
        QApplication::processEvents();
    }

    // Runs the event loop while the alarm rings (each tone starts the next
    // from the loop), at most nMaxMs.
    void WhileRinging(int nMaxMs = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (m_dlg->AlarmRun().IsRinging() && timer.elapsed() < nMaxMs)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    // The tray menu's command of that caption.
    QAction* TrayAction(const QString& strText) const
    {
        for (QAction* pAction : m_dlg->m_pTrayIcon->contextMenu()->actions())
            if (pAction->text() == strText)
                return pAction;
        ADD_FAILURE() << "no tray command " << strText.toStdString();
        return nullptr;
    }

    QWidget* Item(int nID) const { return m_dlg->GetDlgItem(nID); }
    QLineEdit* Edit(int nID) const { return static_cast<QLineEdit*>(Item(nID)); }
    QAbstractButton* Button(int nID) const { return static_cast<QAbstractButton*>(Item(nID)); }
    QSlider* Slider() const { return static_cast<QSlider*>(Item(IDC_BEEP_SLIDER)); }
    QTabBar* Tabs() const { return m_dlg->m_tabDays->TabBar(); }
    CDayAlarm& Day(int i) { return m_dlg->m_days[static_cast<std::size_t>(i)]; }

    void Click(int nID) { QTest::mouseClick(Button(nID), Qt::LeftButton); }
    void ClickTab(int nTab) { QTest::mouseClick(Tabs(), Qt::LeftButton, {}, Tabs()->tabRect(nTab).center()); }
    void Type(int nID, const QString& strText) { Edit(nID)->setText(strText); }
};
