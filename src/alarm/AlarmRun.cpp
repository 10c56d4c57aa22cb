#include "alarm/AlarmRun.h"

#include "alarm/AlarmTimer.h"
#include "alarm/Clock.h"
#include "alarm/OneShotTimer.h"
#include "alarm/Opener.h"
#include "alarm/RunView.h"
#include "alarm/ToneOutput.h"
#include "schedule/Countdown.h"
#include "schedule/NextAlarm.h"
#include "schedule/Week.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// The sound device is readied this long before the moment, so the first
// tone leaves at the alarm's second.
constexpr std::int64_t kPrepareAheadMs = 2000;
// Without a sound device, a failed tone is tried again after this long.
constexpr int kRetryToneMs = 50;

} // namespace

CAlarmRun::CAlarmRun(CRunView& view, CClock& clock, CAlarmTimer& timer, CTimerSource& timers, CToneOutput& tone)
    : m_view(view),
      m_clock(clock),
      m_timer(timer),
      m_tone(tone),
      m_pDisplayTimer(timers.Make([this] {
          StartDisplayTicks();
          Tick();
      })),
      m_pPrepareTimer(timers.Make([this] { OnPrepareTimer(); })),
      m_pToneTimer(timers.Make([this] { RingStep(); })),
      m_pVerdictTimer(timers.Make([this] { OnNoVerdict(); })),
      m_pMediaTimer(timers.Make([this] { EndMediaAlarm(); }))
{
    m_timer.SetHandlers([this] { OnAlarmTimer(); }, [this] { OnClockChanged(); });
}

CAlarmRun::~CAlarmRun()
{
    m_timer.SetHandlers({}, {});
}

CAlarmRun::EState CAlarmRun::State() const
{
    if (m_bRinging)
        return EState::Ringing;
    if (m_bRunning)
        return EState::Armed;
    if (m_bTesting)
        return EState::Testing;
    return EState::Idle;
}

CAlarmRun::EStatus CAlarmRun::Status() const
{
    if (m_bRinging && CanSnooze())
        return EStatus::Ringing;
    if (IsSnoozed())
        return EStatus::Snoozed;
    return m_bRunning ? EStatus::Armed : EStatus::NoAlarm;
}

bool CAlarmRun::Run(CWeek& week, CTime now)
{
    m_pWeek = &week;
    const bool bAfterMediaAlarm = m_bMediaAlarm;
    EndMediaAlarm();
    if (m_bRunning) {
        // Just after a file or CD alarm, Stop is likely meant for the music,
        // which it cannot silence; the next alarm stays unless the user says.
        if (bAfterMediaAlarm && !m_bRinging
            && !m_view.AskDisarm(m_alarmMoment))
            return true;
        Stop();
        return true;
    }
    const std::optional<int> nDay = FindNextAlarmDay(week, now);
    if (!nDay) {
        m_view.ShowNotice(ERunNotice::NoAlarmsSet);
        return false;
    }
    Arm(*nDay, now);
    return true;
}

void CAlarmRun::Arm(int nDay, CTime now)
{
    m_nAlarmDay = nDay;
    m_bSnoozed = false;
    m_bRunning = true;
    LockForRun();
    m_view.SetRunCaption(ERunCaption::Stop);
    ArmAt((*m_pWeek)[static_cast<std::size_t>(nDay)].m_time, now);
    if (m_timer.IsArmed())
        m_view.OnArmed();
}

void CAlarmRun::ArmAt(CTime moment, CTime now)
{
    m_alarmMoment = moment;
    m_nTotalSeconds = (moment - now).GetTotalSeconds();
    m_timer.Arm(moment);
    if (!m_timer.IsArmed()) {
        m_view.FatalTimerFailure();
        return;
    }
    StartPrepareTimer();
    // The texts are first set by the first tick, on the next whole second.
    if (m_bDisplayShown)
        StartDisplayTicks();
}

void CAlarmRun::StartPrepareTimer()
{
    const std::int64_t nPrepareIn = m_alarmMoment.GetTime() * std::int64_t{1000} - kPrepareAheadMs - m_clock.NowMs();
    // A one-shot timer waits at most INT32_MAX ms: a longer wait, after the
    // clock was set far back, goes in steps.
    m_bPrepareStep = nPrepareIn > INT32_MAX;
    m_pPrepareTimer->Start(static_cast<int>(std::clamp<std::int64_t>(nPrepareIn, 0, INT32_MAX)));
}

void CAlarmRun::OnPrepareTimer()
{
    if (m_bPrepareStep)
        StartPrepareTimer();
    else
        m_tone.Prepare();
}

void CAlarmRun::Stop()
{
    m_timer.Disarm();
    m_pDisplayTimer->Stop();
    m_pPrepareTimer->Stop();
    if (!m_bRinging)
        m_tone.Release();
    m_view.SetRunCaption(ERunCaption::Run);
    m_bRunning = false;
    // A beep that goes on for a test left set is stopped, not snoozed.
    if (m_bRinging && m_bTesting)
        m_view.SetTestCaption(ETestCaption::Stop);
    UnlockAfterRun();
    m_view.ClearPercent();
}

void CAlarmRun::LockForRun()
{
    m_view.LockTimeControls(true);
    m_view.LockBeepControls(true);
    m_view.LockCdControls(true);
    m_view.LockCdRefresh(true);
    m_view.LockDayOptionControls(true);
    m_view.LockCommandsForRun(true);
    m_view.LockLocalControls(true);
}

void CAlarmRun::UnlockAfterRun()
{
    m_view.LockTimeControls(false);
    m_view.LockBeepControls(false);
    m_view.LockCdRefresh(false);
    // The CD controls wait for a disc.
    m_view.LockCdControls(m_view.CountDayDriveTracks() == 0);
    m_view.LockDayOptionControls(false);
    m_view.LockCommandsForRun(false);
    m_view.LockLocalControls(false);
}

void CAlarmRun::Test()
{
    const bool bBeep = m_view.MediaKind() == MEDIA_BEEP;
    if (!m_bTesting) {
        m_bTesting = true;
        if (bBeep) {
            m_view.LockTimeControls(true);
            m_view.LockBeepControls(true);
            m_view.LockCdControls(true);
            m_view.LockDayOptionControls(true);
            m_view.LockCommandsForTest(true);
            m_view.LockLocalControls(true);
            m_view.SetTestCaption(ETestCaption::Stop);
        }
    } else {
        m_bTesting = false;
        if (bBeep) {
            m_view.LockTimeControls(false);
            m_view.LockBeepControls(false);
            if (m_view.CountDayDriveTracks() != 0)
                m_view.LockCdControls(false);
            m_view.LockDayOptionControls(false);
            m_view.LockCommandsForTest(false);
            m_view.LockLocalControls(false);
        }
    }
    SoundAlarm();
}

void CAlarmRun::Rearm()
{
    const CTime now = m_clock.Now();
    RollPastEntriesForward(*m_pWeek, now);
    if (const std::optional<int> nDay = FindSoonestAlarmDay(*m_pWeek, now))
        Arm(*nDay, now);
    else
        m_view.ShowNotice(ERunNotice::NoAlarmsSet);
}

void CAlarmRun::Snooze(int nSeconds)
{
    if (!CanSnooze())
        return;
    const CTime now = m_clock.Now();
    if (m_bMediaAlarm) {
        // The file or track opens again at the snooze's end, whatever Keep
        // armed has armed since.
        EndMediaAlarm();
        if (!m_bRunning) {
            m_bRunning = true;
            LockForRun();
            m_view.SetRunCaption(ERunCaption::Stop);
        }
        ArmAt(now + CTimeSpan(nSeconds), now);
        m_bSnoozed = true;
        return;
    }
    // The ringing ends; the run goes on, armed for the snooze's end.
    m_bRinging = false;
    m_bAlarmRinging = false;
    m_pToneTimer->Stop();
    m_view.SetTestCaption(ETestCaption::Test);
    m_view.LockTest(true);
    m_view.OnRingingEnded();
    ArmAt(now + CTimeSpan(nSeconds), now);
    m_bSnoozed = true;
}

void CAlarmRun::StopAlarm()
{
    if (m_bRinging && m_bAlarmRinging && m_bRunning)
        Stop();
    else
        EndMediaAlarm();
}

void CAlarmRun::End()
{
    // Ending re-arms nothing, whatever Keep armed says.
    const bool bKeepArmed = std::exchange(m_bKeepArmed, false);
    m_bRunning = false;
    m_bTesting = false;
    m_timer.Disarm();
    m_pDisplayTimer->Stop();
    m_pPrepareTimer->Stop();
    m_pVerdictTimer->Stop();
    m_bAwaitingVerdict = false;
    EndMediaAlarm();
    if (m_bRinging)
        EndRinging();
    else
        m_tone.Release();
    m_bKeepArmed = bKeepArmed;
}

void CAlarmRun::SetDisplayShown(bool bShown)
{
    m_bDisplayShown = bShown;
    if (!bShown) {
        m_pDisplayTimer->Stop();
        return;
    }
    if (m_bRunning && m_timer.IsArmed()) {
        Tick();
        StartDisplayTicks();
    }
}

void CAlarmRun::StartDisplayTicks()
{
    // Just after the next whole second of the wall clock, so ticks stay on
    // the second.
    const std::int64_t nMs = m_clock.NowMs();
    m_pDisplayTimer->Start(static_cast<int>(1000 - (nMs % 1000 + 1000) % 1000));
}

void CAlarmRun::Tick()
{
    // Only while the alarm waits: not once it has gone off.
    if (m_bRunning && m_timer.IsArmed())
        CountdownStep();
}

void CAlarmRun::CountdownStep()
{
    const CCountdown tick = CountdownTick(m_clock.Now(), AlarmMoment(), m_nTotalSeconds);
    if (!tick.bDue) {
        m_view.ShowCountdown(tick);
        return;
    }
    // Sound first: the display's update would delay the first tone.
    m_timer.Disarm();
    m_pDisplayTimer->Stop();
    SoundAlarm();
    if (!m_timer.IsArmed()) // not armed again at once by Keep armed
        m_view.ShowCountdown(tick);
}

void CAlarmRun::OnAlarmTimer()
{
    if (!m_bRunning)
        return;
    const CCountdown tick = CountdownTick(m_clock.Now(), AlarmMoment(), m_nTotalSeconds);
    if (!tick.bDue) {
        // The timer and the clock disagree by a hair: wait for the moment.
        m_timer.Arm(AlarmMoment());
        return;
    }
    CountdownStep();
}

void CAlarmRun::OnClockChanged()
{
    // The timer has re-armed itself for the same moment; the display and
    // the readying of the device follow the new time, and a clock set past
    // the moment rings at once, shown or not.
    if (!m_bRunning || !m_timer.IsArmed())
        return;
    StartPrepareTimer();
    if (m_bDisplayShown || m_clock.Now() >= AlarmMoment())
        CountdownStep();
}

void CAlarmRun::SoundAlarm()
{
    const bool bAlarm = m_bRunning;
    if (bAlarm)
        m_rangMoment = m_alarmMoment;
    const int nKind = m_view.MediaKind();
    if (nKind == MEDIA_BEEP) {
        StartRinging();
        return;
    }
    if (bAlarm) {
        // A file, a CD or a kind outside 1..3: the alarm has gone off. Keep
        // armed waits for the opener's verdict, so a failed opening rings
        // for this alarm, not for the next one.
        m_bRunning = false;
        m_tone.Release();
        m_view.SetRunCaption(ERunCaption::Run);
        UnlockAfterRun();
    }
    if (nKind != MEDIA_LOCAL && nKind != MEDIA_CD) {
        if (bAlarm)
            OnOpenFailed({COpenFailure::ECause::NoSoundChosen, {}, {}, nKind}, true);
        return;
    }
    if (bAlarm) {
        m_bAwaitingVerdict = true;
        m_pVerdictTimer->Start(COpener::kVerdictMs);
    }
    m_strOpenedName = m_view.OpenMedia(bAlarm);
    if (bAlarm && m_bAwaitingVerdict)
        BeginMediaAlarm(m_strOpenedName);
}

void CAlarmRun::OnNoVerdict()
{
    if (!std::exchange(m_bAwaitingVerdict, false))
        return;
    m_bMediaAlarm = false;
    m_pMediaTimer->Stop();
    OnOpenFailed({COpenFailure::ECause::NoAnswer, m_strOpenedName, {}, COpener::kVerdictMs / 1000}, true);
}

void CAlarmRun::OnOpenVerdict(const std::string& strFailure, bool bAlarm)
{
    if (bAlarm) {
        // A verdict after the wait has run out changes nothing: the alarm
        // rings as a beep already.
        if (!std::exchange(m_bAwaitingVerdict, false))
            return;
        m_pVerdictTimer->Stop();
        if (strFailure.empty()) {
            if (m_bKeepArmed && !m_bRunning)
                Rearm();
            return;
        }
        m_bMediaAlarm = false;
        m_pMediaTimer->Stop();
    } else if (strFailure.empty()) {
        return;
    }
    OnOpenFailed({COpenFailure::ECause::Failed, m_strOpenedName, strFailure, 0}, bAlarm);
}

void CAlarmRun::BeginMediaAlarm(const std::string& strName)
{
    m_bMediaAlarm = true;
    m_pMediaTimer->Start(kMediaAlarmMs);
    m_view.OnMediaAlarmOpened(strName);
}

void CAlarmRun::EndMediaAlarm()
{
    if (!std::exchange(m_bMediaAlarm, false))
        return;
    m_pMediaTimer->Stop();
    m_view.OnRingingEnded();
}

void CAlarmRun::StartRinging()
{
    m_bToneOk = m_tone.Tone(m_view.BeepFrequency());
    if (m_bRinging)
        return; // a press of Test while it rings: one more tone
    m_bRinging = true;
    m_bAlarmRinging = m_bRunning;
    m_bSilenceReported = false;
    if (m_bTesting)
        m_view.SetTestCaption(ETestCaption::Stop);
    if (m_bRunning)
        m_view.SetRunCaption(ERunCaption::Stop);
    if (m_bAlarmRinging) {
        // Test is locked while armed: it offers Snooze beside Stop.
        m_view.SetTestCaption(ETestCaption::Snooze);
        m_view.LockTest(false);
    }
    m_pToneTimer->Start(m_bToneOk ? m_tone.MsUntilNextTone() : kRetryToneMs);
    m_view.OnRingingStarted(m_bAlarmRinging);
    CheckSoundAnswers();
}

void CAlarmRun::CheckSoundAnswers()
{
    if (!m_bSilenceReported && !m_tone.IsAnswering()) {
        m_bSilenceReported = true;
        m_view.OnSoundNotAnswering();
    }
}

void CAlarmRun::RingStep()
{
    if (!m_bTesting && !m_bRunning) {
        EndRinging();
        return;
    }
    m_bToneOk = m_tone.Tone(m_view.BeepFrequency());
    m_pToneTimer->Start(m_bToneOk ? m_tone.MsUntilNextTone() : kRetryToneMs);
    CheckSoundAnswers();
}

void CAlarmRun::EndRinging()
{
    m_bRinging = false;
    const bool bAlarmRang = std::exchange(m_bAlarmRinging, false);
    m_pToneTimer->Stop();
    m_tone.Release();
    m_view.SetTestCaption(ETestCaption::Test);
    m_view.SetRunCaption(ERunCaption::Run);
    m_view.LockTest(m_bRunning);
    m_view.OnRingingEnded();
    // Only the last tone counts: a failing device is reported once.
    if (!std::exchange(m_bToneOk, true))
        m_view.ShowNotice(ERunNotice::BeepFailed);
    ShowPendingFailure();
    if (bAlarmRang && m_bKeepArmed && !m_bRunning)
        Rearm();
}

void CAlarmRun::OnOpenFailed(const COpenFailure& failure, bool bAlarm)
{
    m_pPendingFailure = std::make_unique<COpenFailure>(failure);
    if (m_bRinging)
        return; // shown when the ringing ends
    if (!bAlarm) {
        ShowPendingFailure();
        return;
    }
    // The alarm went off when it opened its media: it rings again, as a
    // beep at the entry's frequency, until the user stops it (armed again
    // already when Keep armed is on).
    if (!m_bRunning) {
        m_bRunning = true;
        LockForRun();
    }
    StartRinging();
}

void CAlarmRun::ShowPendingFailure()
{
    if (m_pPendingFailure)
        m_view.ShowOpenFailure(*std::exchange(m_pPendingFailure, nullptr));
}
