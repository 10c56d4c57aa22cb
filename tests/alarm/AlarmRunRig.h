#pragma once

#include "FakeTime.h"
#include "FakeTone.h"

#include "../schedule/ScopedTimeZone.h"
#include "alarm/AlarmRun.h"
#include "alarm/Opener.h"
#include "alarm/RunView.h"
#include "schedule/Countdown.h"
#include "schedule/Week.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

// A face that keeps what the machine has set (locks, captions) and writes
// down what it says and what happens.
class CRecordingView : public CRunView {
public:
    std::set<std::string> m_locked;
    std::string m_strRun = "Run";
    std::string m_strTest = "Test";
    std::vector<std::string> m_log;
    int m_nTracks = 0;
    bool m_bAnswer = false;

    void LockTimeControls(bool b) override { Lock("time", b); }
    void LockBeepControls(bool b) override { Lock("beep", b); }
    void LockCdControls(bool b) override { Lock("cd", b); }
    void LockCdRefresh(bool b) override { Lock("cd refresh", b); }
    void LockDayOptionControls(bool b) override { Lock("day options", b); }
    void LockLocalControls(bool b) override { Lock("local", b); }
    void LockCommandsForRun(bool b) override { Lock("commands for run", b); }
    void LockCommandsForTest(bool b) override { Lock("commands for test", b); }
    void LockTest(bool b) override { Lock("test", b); }
    void SetRunCaption(ERunCaption c) override { m_strRun = c == ERunCaption::Run ? "Run" : "Stop"; }
    void SetTestCaption(ETestCaption c) override
    {
        m_strTest = c == ETestCaption::Test ? "Test" : c == ETestCaption::Stop ? "Stop" : "Snooze";
    }
    void ShowCountdown(const CCountdown& tick) override
    {
        m_log.push_back("show " + std::to_string(tick.nSeconds + 60 * (tick.nMinutes + 60 * tick.nHours)) + "s " +
                        tick.strPercent);
    }
    void ClearPercent() override { m_log.push_back("clear percent"); }
    int CountDayDriveTracks() override { return m_nTracks; }
    std::string OpenSound(const CAlarmSound& sound, bool bAlarm) override
    {
        m_log.push_back(std::string(bAlarm ? "open alarm " : "open test ") + sound.strMediaFile);
        return "x.ogg";
    }
    void ShowNotice(ERunNotice notice) override
    {
        m_log.push_back(notice == ERunNotice::NoAlarmsSet ? "no alarms set" : "beep failed");
    }
    void ShowOpenFailure(const COpenFailure& f) override
    {
        const char* const kCauses[] = {"no sound chosen", "failed", "no answer"};
        m_log.push_back(std::string("open failure: ") + kCauses[static_cast<int>(f.eCause)] + " " + f.strName + " " +
                        f.strWhy + " " + std::to_string(f.nValue));
    }
    bool AskDisarm(CTime next) override
    {
        m_log.push_back("ask disarm " + next.Format("%A %H:%M"));
        return m_bAnswer;
    }
    void FatalTimerFailure() override { m_log.push_back("fatal timer"); }
    void OnRingingStarted(bool b) override { m_log.push_back(b ? "ringing alarm" : "ringing test"); }
    void OnRingingEnded() override { m_log.push_back("ended"); }
    void OnMediaAlarmOpened(const std::string& str) override { m_log.push_back("opened " + str); }
    void OnSoundNotAnswering() override { m_log.push_back("not answering"); }
    void OnArmed() override { m_log.push_back("armed"); }

    std::size_t Count(const std::string& str) const { return std::count(m_log.begin(), m_log.end(), str); }

private:
    void Lock(const char* pszGroup, bool b)
    {
        if (b)
            m_locked.insert(pszGroup);
        else
            m_locked.erase(pszGroup);
    }
};

// The machine on a fake clock and fake timers, on Wednesday 2026-12-16 at
// 07:15:42.5 in Berlin; only Wednesday's 07:16:00 is due, a beep at 440 Hz
// or the kind that SetKind gives it and the form.
struct AlarmRunRig {
    ScopedTimeZone m_tz{"Europe/Berlin"};
    CFakeTime m_time{CTime(2026, 12, 16, 7, 15, 42)};
    CFakeTone m_tone;
    CRecordingView m_view;
    CWeek m_week;
    CAlarmRun m_run{m_view, m_time, m_time, m_time, m_tone};
    int m_nKind = MEDIA_BEEP;

    AlarmRunRig()
    {
        m_week = MakeWeek(m_time.Now());
        SpreadWeekFromNow(m_week, m_time.Now());
        for (CDayAlarm& day : m_week)
            day.m_bSkip = 1;
        m_week[3].m_bSkip = 0;
        m_week[3].m_time = CTime(2026, 12, 16, 7, 16, 0);
        m_week[3].m_nBeepFreq = 440;
        m_week[3].m_strMediaFile = "wednesday.ogg";
    }

    // Wednesday's entry and the form are of that kind.
    void SetKind(int nKind)
    {
        m_nKind = nKind;
        m_week[3].m_nMediaKind = nKind;
    }
    void PressRun() { m_run.Run(m_week, m_time.Now()); }
    // Test with the form's sound: the kind set, at 440 Hz.
    void PressTest() { m_run.Test({m_nKind, 440, "form.ogg", 0, 0}); }
    // Lets time run to the armed moment, when the alarm timer fires.
    void Due() { m_time.AdvanceTo(CTime(2026, 12, 16, 7, 16, 0)); }
    // With Keep armed and Thursday's entry next, Wednesday's alarm of that
    // kind goes off (a file's player not yet started).
    void GoOffWithKeepArmed(int nKind)
    {
        m_week[4].m_bSkip = 0;
        SetKind(nKind);
        m_run.SetKeepArmed(true);
        PressRun();
        Due();
    }
};

