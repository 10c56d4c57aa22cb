#pragma once

#include "../schedule/ScopedTimeZone.h"
#include "Doubles.h"
#include "platform/QtTimerSource.h"
#include "platform/ScheduleFileStore.h"
#include "res/resource.h"
#include "schedule/ScheduleFile.h"
#include "dialogkit/TabCtrl.h"
#include "ui/WakeDlg.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <utility>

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

// The window's controls by identifier and resource symbol, their object name.
#define WAKE_CONTROL(id) std::pair<int, const char*>(id, #id)
inline const std::pair<int, const char*> kWakeControls[] = {
    WAKE_CONTROL(IDC_SKIP_TODAY), WAKE_CONTROL(IDC_UPDATE_TIME), WAKE_CONTROL(IDC_HOUR),
    WAKE_CONTROL(IDC_HOUR_SPIN),  WAKE_CONTROL(IDC_MINUTE),      WAKE_CONTROL(IDC_MINUTE_SPIN),
    WAKE_CONTROL(IDC_AM),         WAKE_CONTROL(IDC_PM),          WAKE_CONTROL(IDC_LOCAL),
    WAKE_CONTROL(IDC_MEDIA_FILE), WAKE_CONTROL(IDC_BROWSE),      WAKE_CONTROL(IDC_CD),
    WAKE_CONTROL(IDC_DRIVE),      WAKE_CONTROL(IDC_TRACK),       WAKE_CONTROL(IDC_CD_REFRESH),
    WAKE_CONTROL(IDC_BEEP),       WAKE_CONTROL(IDC_BEEP_SLIDER), WAKE_CONTROL(IDC_DEFAULT_FREQ),
    WAKE_CONTROL(IDC_SAVE_AS),    WAKE_CONTROL(IDC_LOAD),        WAKE_CONTROL(IDC_TEST),
    WAKE_CONTROL(IDC_RUN),        WAKE_CONTROL(IDC_ABOUT),       WAKE_CONTROL(IDOK),
    WAKE_CONTROL(IDC_BEEP_FREQ),  WAKE_CONTROL(IDC_DATE),        WAKE_CONTROL(IDC_PROGRESS),
    WAKE_CONTROL(IDC_PERCENT),    WAKE_CONTROL(IDC_TIME_LEFT),   WAKE_CONTROL(IDC_DAY_TAB),
};
#undef WAKE_CONTROL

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
    CFakeSettings m_settings;
    CFakeAutostart m_autostart;
    CFakeWeekKeeper m_weekKeeper;
    CScheduleFileStore m_store;
    CQtTimerSource m_timers;
    CUnusedInstance m_instance;
    CFakeTimeZone m_zone;
    std::unique_ptr<CWakeDlg> m_dlg;

    WakeDlgTest() { m_clock.m_now = CTime(2026, 12, 16, 7, 15, 42); }

    // Builds and initialises the window; tests adjust the doubles first.
    void Start() { Start(m_drives); }
    // The same on drives of the test's own, which outlive the window.
    void Start(CCdDrives& drives)
    {
        m_dlg.reset(); // the old window lets go of the services first
        m_dlg = std::make_unique<CWakeDlg>(CServices{m_clock, m_alarmTimer, m_timers, m_tone, m_opener, m_messages,
                                                     m_files, m_tray, m_notifier, m_settings, m_autostart, m_weekKeeper,
                                                     m_store, m_instance, drives, m_zone});
        m_dlg->OnInitDialog();
        m_dlg->show();
        m_dlg->activateWindow();
        QApplication::processEvents();
    }

    // One tick of the countdown now, as showing the window again brings it.
    void Tick()
    {
        m_dlg->hide();
        m_dlg->show();
    }

    // Runs the event loop while the alarm rings (each tone starts the next
    // from the loop), at most nMaxMs.
    void WhileRinging(int nMaxMs = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (m_dlg->AlarmRun().IsSounding() && timer.elapsed() < nMaxMs)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    // The tray menu's command of that name.
    QAction* TrayAction(const char* pszName) const
    {
        for (QAction* pAction : TrayIcon()->contextMenu()->actions())
            if (pAction->objectName() == QLatin1String(pszName))
                return pAction;
        ADD_FAILURE() << "no tray command " << pszName;
        return nullptr;
    }

    // The window's control of that identifier, found by its object name.
    template <class T = QWidget>
    T* Control(int nID) const
    {
        for (const auto& [nControl, pszSymbol] : kWakeControls)
            if (nControl == nID)
                return m_dlg->findChild<T*>(QLatin1String(pszSymbol), Qt::FindDirectChildrenOnly);
        ADD_FAILURE() << "no control " << nID;
        return nullptr;
    }
    QWidget* Item(int nID) const { return Control(nID); }
    QLineEdit* Edit(int nID) const { return Control<QLineEdit>(nID); }
    QAbstractButton* Button(int nID) const { return Control<QAbstractButton>(nID); }
    QCheckBox* SkipBox() const { return Control<QCheckBox>(IDC_SKIP_TODAY); }
    QSlider* Slider() const { return Control<QSlider>(IDC_BEEP_SLIDER); }
    QListWidget* DriveList() const { return Control<QListWidget>(IDC_DRIVE); }
    QComboBox* TrackList() const { return Control<QComboBox>(IDC_TRACK); }
    QProgressBar* Progress() const { return Control<QProgressBar>(IDC_PROGRESS); }
    CTabCtrl* DayTab() const { return Control<CTabCtrl>(IDC_DAY_TAB); }
    QTabBar* Tabs() const { return DayTab()->TabBar(); }
    QSystemTrayIcon* TrayIcon() const { return m_dlg->findChild<QSystemTrayIcon*>(); }
    const CDayAlarm& Day(int i) const { return m_dlg->Week()[static_cast<std::size_t>(i)]; }
    // What the window shows the run-and-ring machine.
    CRunView& View() const { return *m_dlg; }

    void Click(int nID) { QTest::mouseClick(Button(nID), Qt::LeftButton); }
    // Presses CD Refresh with nTracks audio tracks in the chosen drive: the
    // track list, the CD controls and the shown entry's sound follow what
    // was found, and an empty drive says so.
    void ExpectRefreshFinds(int nTracks)
    {
        const qsizetype nShown = m_messages.Texts().size();
        Click(IDC_CD_REFRESH);
        EXPECT_EQ(TrackList()->count(), nTracks);
        EXPECT_EQ(Item(IDC_CD)->isEnabled(), nTracks > 0);
        EXPECT_EQ(Item(IDC_TRACK)->isEnabled(), nTracks > 0);
        EXPECT_TRUE(Item(IDC_CD_REFRESH)->isEnabled());
        EXPECT_TRUE(Button(nTracks > 0 ? IDC_CD : IDC_BEEP)->isChecked());
        EXPECT_EQ(Day(m_dlg->CurrentDay()).m_nMediaKind, nTracks > 0 ? MEDIA_CD : MEDIA_BEEP);
        EXPECT_EQ(m_messages.Texts().mid(nShown), nTracks > 0 ? QStringList() : QStringList{"No Audio CD Detected"});
    }
    void ClickTab(int nTab) { QTest::mouseClick(Tabs(), Qt::LeftButton, {}, Tabs()->tabRect(nTab).center()); }
    void Type(int nID, const QString& strText) { Edit(nID)->setText(strText); }

    // Loads the week through Load, from a schedule file the test writes:
    // the window's week with edit's changes. Load shows today's entry.
    void LoadWeek(const std::function<void(CWeek&)>& edit)
    {
        CWeek week = m_dlg->Week();
        edit(week);
        const std::string strPath = m_weekDir.filePath(QStringLiteral("week.dzm")).toStdString();
        {
            std::ofstream out(strPath, std::ios::binary);
            ASSERT_TRUE(WriteSchedule(out, week));
        }
        const std::size_t nShown = m_messages.m_shown.size();
        m_files.m_answers.push_back(QString::fromStdString(strPath));
        Click(IDC_LOAD);
        ASSERT_EQ(m_messages.m_shown.size(), nShown) << "the week did not load";
    }
    // Hands the window the week with edit's changes as start-up hands it a
    // kept copy: no file and no range checks, so values that no schedule
    // file may hold reach the form. Shows today's entry, as Load does.
    void ShowKeptWeek(const std::function<void(CWeek&)>& edit)
    {
        CWeek week = m_dlg->Week();
        edit(week);
        m_dlg->UseKeptWeek(week, m_weekDir.filePath(QStringLiteral("kept.dzm")));
    }
    // Every entry but that of weekday nDay skipped.
    void SkipAllBut(int nDay)
    {
        LoadWeek([nDay](CWeek& week) {
            for (int i = 0; i < 7; ++i)
                week[static_cast<std::size_t>(i)].m_nSkip = i == nDay ? 0 : 1;
        });
    }

private:
    QTemporaryDir m_weekDir;
};
