#pragma once

#include "FakeTime.h"
#include "FakeTone.h"

#include "../schedule/ScopedTimeZone.h"
#include "alarm/AlarmRun.h"
#include "alarm/Opener.h"
#include "alarm/RunSnapshot.h"
#include "alarm/RunView.h"
#include "schedule/Countdown.h"
#include "schedule/Week.h"

#include <algorithm>
#include <utility>
#include <set>
#include <string>
#include <vector>

// A face that keeps the snapshot it was last shown (as the locked groups
// and the captions) and writes down what it is told and what happens.
class CRecordingView : public CRunView {
public:
    std::set<std::string> m_locked;
    std::string m_strRun = "Run";
    std::string m_strTest = "Test";
    std::vector<std::string> m_log;
    int m_nTracks = 0;
    // The reply to AskDisarm; false keeps the next alarm armed.
    bool m_bAnswer = false;

    CRunSnapshot m_shot;
    void ShowRun(const CRunSnapshot& shot) override
    {
        m_shot = shot;
        m_locked.clear();
        const std::pair<bool, const char*> kGroups[] = {
            {shot.bTime, "time"},
            {shot.bBeep, "beep"},
            // The CD controls also wait for a disc, as a face shows them.
            {shot.bCd && m_nTracks > 0, "cd"},
            {shot.bCdRefresh, "cd refresh"},
            {shot.bDayOptions, "day options"},
            {shot.bLocal, "local"},
            {shot.bFileCommands, "commands"},
            {shot.run.bEnabled, "run"},
            {shot.test.bEnabled, "test"},
        };
        for (const auto& [bUsable, pszGroup] : kGroups)
            if (!bUsable)
                m_locked.insert(pszGroup);
        m_strRun = Word(shot.run.caption);
        m_strTest = Word(shot.test.caption);
    }
    void ShowCountdown(const CCountdown& tick) override
    {
        m_log.push_back("show " + std::to_string(tick.nSeconds + 60 * (tick.nMinutes + 60 * tick.nHours)) + "s "
                        + tick.strPercent);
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
        m_log.push_back(std::string("open failure: ") + kCauses[static_cast<int>(f.eCause)] + " " + f.strName + " "
                        + f.strWhy + " " + std::to_string(f.nValue));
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
    void OnMissed(CTime moment) override { m_log.push_back("missed " + moment.Format("%A %H:%M")); }

    // Counts whole lines that are equal, not lines that contain the text.
    std::size_t Count(const std::string& str) const { return std::count(m_log.begin(), m_log.end(), str); }

private:
    static std::string Word(ERunWord word)
    {
        switch (word) {
        case ERunWord::Run: return "Run";
        case ERunWord::Stop: return "Stop";
        case ERunWord::Test: return "Test";
        case ERunWord::Snooze: return "Snooze";
        default: return "?";
        }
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
            day.m_nSkip = 1;
        m_week[3].m_nSkip = 0;
        m_week[3].SetMoment(CTime(2026, 12, 16, 7, 16, 0));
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
        m_week[4].m_nSkip = 0;
        SetKind(nKind);
        m_run.SetKeepArmed(true);
        PressRun();
        Due();
    }
};
