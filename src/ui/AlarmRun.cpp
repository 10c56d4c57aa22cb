#include "ui/AlarmRun.h"

#include "platform/AlarmTimer.h"
#include "platform/Clock.h"
#include "schedule/Countdown.h"
#include "schedule/NextAlarm.h"
#include "schedule/Week.h"
#include "sound/ToneOutput.h"
#include "ui/RunView.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

const char* const kStop = QT_TRANSLATE_NOOP("CAlarmRun", "St&op");
const char* const kRun = QT_TRANSLATE_NOOP("CAlarmRun", "&Run");
const char* const kTest = QT_TRANSLATE_NOOP("CAlarmRun", "&Test");
// The sound device is readied this long before the moment, so the first
// tone leaves at the alarm's second.
constexpr std::int64_t kPrepareAheadMs = 2000;
// Without a sound device, a failed tone is tried again after this long.
constexpr int kRetryToneMs = 50;

} // namespace

CAlarmRun::CAlarmRun(CRunView& view, CClock& clock, CAlarmTimer& timer, CToneOutput& tone)
    : m_view(view), m_clock(clock), m_timer(timer), m_tone(tone)
{
    m_timer.SetHandlers([this] { OnAlarmTimer(); }, [this] { OnClockChanged(); });
    m_displayTimer.setSingleShot(true);
    m_displayTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_displayTimer, &QTimer::timeout, this, [this] {
        StartDisplayTicks();
        Tick();
    });
    m_prepareTimer.setSingleShot(true);
    connect(&m_prepareTimer, &QTimer::timeout, this, [this] { m_tone.Prepare(); });
    m_toneTimer.setSingleShot(true);
    m_toneTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_toneTimer, &QTimer::timeout, this, &CAlarmRun::RingStep);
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

bool CAlarmRun::Run(CWeek& week, CTime now)
{
    m_pWeek = &week;
    if (m_bRunning) {
        Stop();
        return true;
    }
    const std::optional<int> nDay = FindNextAlarmDay(week, now);
    if (!nDay) {
        m_view.ShowMessage(tr("No Alarms Set"));
        return false;
    }
    Arm(*nDay, now);
    return true;
}

void CAlarmRun::Arm(int nDay, CTime now)
{
    m_nAlarmDay = nDay;
    m_bRunning = true;
    LockForRun();
    m_view.SetRunCaption(tr(kStop));
    ArmAt((*m_pWeek)[static_cast<std::size_t>(nDay)].m_time, now);
}

void CAlarmRun::ArmAt(CTime moment, CTime now)
{
    m_alarmMoment = moment;
    m_nTotalSeconds = static_cast<int>((moment - now).GetTotalSeconds());
    m_timer.Arm(moment);
    if (!m_timer.IsArmed()) {
        m_view.Fatal(tr("Can't Initialize Alarm Timer"));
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
    m_prepareTimer.start(static_cast<int>(std::clamp<std::int64_t>(nPrepareIn, 0, INT32_MAX)));
}

void CAlarmRun::Stop()
{
    m_timer.Disarm();
    m_displayTimer.stop();
    m_prepareTimer.stop();
    if (!m_bRinging)
        m_tone.Release();
    m_view.SetRunCaption(tr(kRun));
    m_bRunning = false;
    UnlockAfterRun();
    m_view.LockCdControls(m_view.CountDayDriveTracks() == 0);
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
    m_view.LockCdControls(false);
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
            m_view.SetTestCaption(tr(kStop));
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
        m_view.ShowMessage(tr("No Alarms Set"));
}

void CAlarmRun::Snooze(int nSeconds)
{
    if (!CanSnooze())
        return;
    // The ringing ends; the run goes on, armed for the snooze's end.
    m_bRinging = false;
    m_bAlarmRinging = false;
    m_toneTimer.stop();
    m_view.SetTestCaption(tr(kTest));
    emit RingingEnded();
    const CTime now = m_clock.Now();
    ArmAt(now + CTimeSpan(nSeconds), now);
}

void CAlarmRun::End()
{
    // Ending re-arms nothing, whatever Keep armed says.
    const bool bKeepArmed = std::exchange(m_bKeepArmed, false);
    m_bRunning = false;
    m_bTesting = false;
    m_timer.Disarm();
    m_displayTimer.stop();
    m_prepareTimer.stop();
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
        m_displayTimer.stop();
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
    m_displayTimer.start(static_cast<int>(1000 - (nMs % 1000 + 1000) % 1000));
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
    m_displayTimer.stop();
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
    const int nKind = m_view.MediaKind();
    if (nKind == MEDIA_LOCAL || nKind == MEDIA_CD)
        m_view.OpenMedia(bAlarm);
    if (nKind == MEDIA_BEEP) {
        StartRinging();
        return;
    }
    if (m_bRunning) {
        // A file, a CD or a kind outside 1..3: the alarm has gone off.
        m_bRunning = false;
        m_tone.Release();
        m_view.SetRunCaption(tr(kRun));
        UnlockAfterRun();
        if (m_bKeepArmed)
            Rearm();
        if (nKind != MEDIA_LOCAL && nKind != MEDIA_CD)
            OnOpenFailed(tr("The alarm has no sound chosen (media kind %1).").arg(nKind), true);
    }
}

void CAlarmRun::StartRinging()
{
    m_bToneOk = m_tone.Tone(m_view.BeepFrequency());
    if (m_bRinging)
        return; // a press of Test while it rings: one more tone
    m_bRinging = true;
    m_bAlarmRinging = m_bRunning;
    if (m_bTesting)
        m_view.SetTestCaption(tr(kStop));
    if (m_bRunning)
        m_view.SetRunCaption(tr(kStop));
    m_toneTimer.start(m_bToneOk ? m_tone.MsUntilNextTone() : kRetryToneMs);
    emit RingingStarted(m_bAlarmRinging);
}

void CAlarmRun::RingStep()
{
    if (!m_bTesting && !m_bRunning) {
        EndRinging();
        return;
    }
    m_bToneOk = m_tone.Tone(m_view.BeepFrequency());
    m_toneTimer.start(m_bToneOk ? m_tone.MsUntilNextTone() : kRetryToneMs);
}

void CAlarmRun::EndRinging()
{
    m_bRinging = false;
    const bool bAlarmRang = std::exchange(m_bAlarmRinging, false);
    m_toneTimer.stop();
    m_tone.Release();
    m_view.SetTestCaption(tr(kTest));
    m_view.SetRunCaption(tr(kRun));
    emit RingingEnded();
    // Only the last tone counts: a failing device is reported once.
    if (!std::exchange(m_bToneOk, true))
        m_view.ShowMessage(tr("There was an error in Beeping\nI'll be damned if I know why"));
    ShowPendingFailure();
    if (bAlarmRang && m_bKeepArmed && !m_bRunning)
        Rearm();
}

void CAlarmRun::OnOpenFailed(const QString& strMessage, bool bAlarm)
{
    m_strPendingFailure = strMessage;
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
    if (!m_strPendingFailure.isEmpty())
        m_view.ShowMessage(std::exchange(m_strPendingFailure, QString()));
}
