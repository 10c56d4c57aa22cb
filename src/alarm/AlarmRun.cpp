#include "alarm/AlarmRun.h"

#include "alarm/AlarmTimer.h"
#include "alarm/Clock.h"
#include "alarm/OneShotTimer.h"
#include "alarm/Opener.h"
#include "alarm/RunSnapshot.h"
#include "alarm/RunView.h"
#include "alarm/ToneOutput.h"
#include "schedule/Countdown.h"
#include "schedule/NextAlarm.h"
#include "schedule/Week.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace {

using EState = CAlarmRun::EState;
using EEvent = CAlarmRun::EEvent;

// The sound device is readied this long before the moment, so the first
// tone leaves at the alarm's second.
constexpr std::int64_t kPrepareAheadMs = 2000;
// Without a sound device, a failed tone is tried again after this long.
constexpr int kRetryToneMs = 50;

// The table of the header, row for row.
constexpr CAlarmRun::CTransition kTable[] = {
    {EState::Idle, EEvent::Run, EState::Armed},
    {EState::Idle, EEvent::Run, EState::Idle},
    {EState::Idle, EEvent::Test, EState::Ringing},
    {EState::Idle, EEvent::Test, EState::Idle},
    {EState::Idle, EEvent::Snooze, EState::Armed},
    {EState::Idle, EEvent::StopAlarm, EState::Idle},
    {EState::Idle, EEvent::Verdict, EState::Ringing},
    {EState::Idle, EEvent::KeepArmed, EState::Armed},
    {EState::Idle, EEvent::KeepArmed, EState::Idle},
    {EState::Armed, EEvent::Run, EState::Idle},
    {EState::Armed, EEvent::Run, EState::Armed},
    {EState::Armed, EEvent::Moment, EState::Ringing},
    {EState::Armed, EEvent::Moment, EState::Idle},
    {EState::Armed, EEvent::Snooze, EState::Armed},
    {EState::Armed, EEvent::StopAlarm, EState::Armed},
    {EState::Armed, EEvent::Verdict, EState::Ringing},
    {EState::Armed, EEvent::ZoneChange, EState::Armed},
    {EState::Ringing, EEvent::Run, EState::Stopping},
    {EState::Ringing, EEvent::Test, EState::Stopping},
    {EState::Ringing, EEvent::Snooze, EState::Armed},
    {EState::Ringing, EEvent::Unanswered, EState::Armed},
    {EState::Ringing, EEvent::Unanswered, EState::Stopping},
    {EState::Ringing, EEvent::StopAlarm, EState::Stopping},
    {EState::Ringing, EEvent::StopAlarm, EState::Ringing},
    {EState::Ringing, EEvent::ToneDone, EState::Ringing},
    {EState::Ringing, EEvent::Verdict, EState::Ringing},
    {EState::Stopping, EEvent::Run, EState::Stopping},
    {EState::Stopping, EEvent::Test, EState::Ringing},
    {EState::Stopping, EEvent::StopAlarm, EState::Stopping},
    {EState::Stopping, EEvent::ToneDone, EState::Idle},
    {EState::Stopping, EEvent::Verdict, EState::Ringing},
    {EState::Idle, EEvent::End, EState::Idle},
    {EState::Armed, EEvent::End, EState::Idle},
    {EState::Ringing, EEvent::End, EState::Idle},
    {EState::Stopping, EEvent::End, EState::Idle},
};

const char* StateName(EState state)
{
    const char* const kNames[] = {"idle", "armed", "ringing", "stopping"};
    return kNames[static_cast<int>(state)];
}

const char* EventName(EEvent event)
{
    const char* const kNames[] = {"Run",  "Test",         "the moment", "Snooze",     "the ring's end",
                                  "Stop", "a tone's end", "a verdict",  "Keep armed", "a zone change",
                                  "End"};
    return kNames[static_cast<int>(event)];
}

bool IsSoundingState(EState state)
{
    return state == EState::Ringing || state == EState::Stopping;
}

} // namespace

std::span<const CAlarmRun::CTransition> CAlarmRun::Transitions()
{
    return kTable;
}

bool CAlarmRun::Allows(EState from, EEvent event, EState to)
{
    return std::any_of(std::begin(kTable), std::end(kTable),
                       [&](const CTransition& row) { return row.from == from && row.event == event && row.to == to; });
}

bool CAlarmRun::Allows(EState from, EEvent event)
{
    return std::any_of(std::begin(kTable), std::end(kTable),
                       [&](const CTransition& row) { return row.from == from && row.event == event; });
}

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
      m_pToneTimer(timers.Make([this] { ToneDone(); })),
      m_pVerdictTimer(timers.Make([this] { OnNoVerdict(); })),
      m_pMediaTimer(timers.Make([this] { EndMediaAlarm(); })),
      m_pRingTimer(timers.Make([this] { OnRingTimer(); }))
{
    m_timer.SetHandlers([this] { OnAlarmTimer(); }, [this] { OnClockChanged(); });
}

CAlarmRun::~CAlarmRun()
{
    m_timer.SetHandlers({}, {});
}

// ---------------------------------------------------------------------------
// What the state says

bool CAlarmRun::IsAlarmRinging() const
{
    const CRinging* pRinging = std::get_if<CRinging>(&m_state);
    return pRinging && pRinging->bAlarm;
}

bool CAlarmRun::IsTesting() const
{
    const CRinging* pRinging = std::get_if<CRinging>(&m_state);
    return (pRinging && !pRinging->bAlarm) || m_bMediaTestPressed;
}

int CAlarmRun::AlarmDay() const
{
    const CArmed* pArmed = std::get_if<CArmed>(&m_state);
    return pArmed ? pArmed->nDay : m_rang.nDay;
}

CTime CAlarmRun::AlarmMoment() const
{
    const CArmed* pArmed = std::get_if<CArmed>(&m_state);
    return pArmed ? pArmed->moment : m_rang.moment;
}

bool CAlarmRun::IsSnoozed() const
{
    const CArmed* pArmed = std::get_if<CArmed>(&m_state);
    return pArmed && pArmed->bSnoozed;
}

CAlarmRun::EStatus CAlarmRun::Status() const
{
    if (IsAlarmRinging())
        return EStatus::Ringing;
    if (IsSnoozed())
        return EStatus::Snoozed;
    return IsArmed() ? EStatus::Armed : EStatus::NoAlarm;
}

// ---------------------------------------------------------------------------
// The transition function

bool CAlarmRun::Permits(EEvent event) const
{
    if (Allows(State(), event))
        return true;
    std::fprintf(stderr, "dozemark: %s refused while %s\n", EventName(event), StateName(State()));
    return false;
}

bool CAlarmRun::Go(EEvent event, CState next, ENews news)
{
    const EState from = State();
    const EState to = static_cast<EState>(next.index());
    if (!Allows(from, event, to)) {
        std::fprintf(stderr, "dozemark: %s refused from %s to %s\n", EventName(event), StateName(from), StateName(to));
        return false;
    }
    Exit(to);
    m_state = std::move(next);
    Enter(from, event, news);
    return true;
}

void CAlarmRun::Exit(EState to)
{
    switch (State()) {
    case EState::Idle: break;
    case EState::Armed:
        m_timer.Disarm();
        m_pDisplayTimer->Stop();
        m_pPrepareTimer->Stop();
        if (to == EState::Idle)
            m_tone.Release();
        break;
    case EState::Ringing:
    case EState::Stopping:
        m_pToneTimer->Stop();
        m_pRingTimer->Stop();
        // Snoozed, the device stays ready for the ringing to come.
        if (to == EState::Idle)
            m_tone.Release();
        break;
    }
}

void CAlarmRun::Enter(EState from, EEvent event, ENews news)
{
    const EState to = State();
    const bool bStopPressed = event == EEvent::Run || event == EEvent::StopAlarm;
    const bool bRingingEnded = IsSoundingState(from) && !IsSoundingState(to);
    switch (to) {
    case EState::Idle:
    case EState::Stopping:
        if (to == EState::Stopping) // the tone in flight ends; nothing new starts
            m_pToneTimer->Start(m_bToneOk ? m_tone.MsUntilNextTone() : 0);
        // The CD controls wait for a disc, counted again.
        if (from == EState::Armed || from == EState::Ringing)
            m_view.CountDayDriveTracks();
        if (bStopPressed)
            m_view.ClearPercent();
        break;
    case EState::Armed:
        m_timer.Arm(std::get<CArmed>(m_state).moment);
        if (!m_timer.IsArmed()) {
            Present();
            m_view.FatalTimerFailure();
            return;
        }
        StartPrepareTimer();
        // The texts are first set by the first tick, on the next whole second.
        if (m_bDisplayShown)
            StartDisplayTicks();
        break;
    case EState::Ringing: {
        const CRinging& ringing = std::get<CRinging>(m_state);
        m_bToneOk = SoundTone();
        m_bSilenceReported = false;
        m_pToneTimer->Start(m_bToneOk ? m_tone.MsUntilNextTone() : kRetryToneMs);
        if (ringing.bAlarm && m_nRingSeconds > 0)
            m_pRingTimer->Start(m_nRingSeconds * 1000);
        break;
    }
    }
    Present();
    if (bRingingEnded)
        m_view.OnRingingEnded();
    if (to == EState::Ringing) {
        m_view.OnRingingStarted(std::get<CRinging>(m_state).bAlarm);
        CheckSoundAnswers();
    }
    if (to == EState::Armed && news == ENews::Armed)
        m_view.OnArmed();
    if (to == EState::Idle && std::exchange(m_bSayMissed, false) && m_missed)
        m_view.OnMissed(*m_missed);
    if (to != EState::Ringing)
        m_nLateMinutes = 0;
    // Only when it ends for good: a snoozed alarm's failure waits for its
    // next ringing's end. Only the last tone counts: a failing device is
    // said once.
    if (bRingingEnded && to == EState::Idle) {
        if (!std::exchange(m_bToneOk, true))
            m_view.ShowNotice(ERunNotice::BeepFailed);
        ShowPendingFailure();
    }
}

void CAlarmRun::Present()
{
    m_view.ShowRun(PresentRun(*this));
}

// ---------------------------------------------------------------------------
// The user's commands

bool CAlarmRun::Run(CWeek& week, CTime now)
{
    m_pWeek = &week;
    // The user is here: a missed alarm has been seen.
    if (std::exchange(m_missed, std::nullopt))
        Present();
    const bool bAfterMediaAlarm = m_mediaAlarm.has_value();
    EndMediaAlarm();
    switch (State()) {
    case EState::Idle: return ArmNext(EEvent::Run, now);
    case EState::Armed:
        // Just after a file or CD alarm, Stop is likely meant for the music,
        // which it cannot silence; the next alarm stays unless the user says.
        if (bAfterMediaAlarm && !m_view.AskDisarm(AlarmMoment()))
            return true;
        if (IsArmed()) // still, after the question
            Go(EEvent::Run, CIdle{});
        return true;
    case EState::Ringing: {
        // A test (only a later start's --run reaches Run during one) ends
        // first; the arming follows its sound.
        const bool bAlarm = std::get<CRinging>(m_state).bAlarm;
        Go(EEvent::Run, CStopping{bAlarm, !bAlarm});
        return true;
    }
    case EState::Stopping: std::get<CStopping>(m_state).bArmAfter = true; return true;
    }
    return true;
}

bool CAlarmRun::ArmNext(EEvent event, CTime now)
{
    std::optional<int> nDay;
    if (event == EEvent::KeepArmed) {
        RollPastEntriesForward(*m_pWeek, now);
        nDay = FindSoonestAlarmDay(*m_pWeek, now);
    } else {
        nDay = FindNextAlarmDay(*m_pWeek, now);
    }
    if (!nDay) {
        m_view.ShowNotice(ERunNotice::NoAlarmsSet);
        return false;
    }
    const CDayAlarm& day = (*m_pWeek)[static_cast<std::size_t>(*nDay)];
    Go(event, ArmedFor(*nDay, day.m_time, now, false, SoundOf(day)), ENews::Armed);
    return true;
}

CAlarmRun::CArmed CAlarmRun::ArmedFor(int nDay, CTime moment, CTime now, bool bSnoozed, const CAlarmSound& sound) const
{
    return {nDay, moment, (moment - now).GetTotalSeconds(), bSnoozed, sound, 0, bSnoozed ? m_rang.entryMoment : moment};
}

void CAlarmRun::Test(const CAlarmSound& sound)
{
    if (!Permits(EEvent::Test))
        return;
    switch (State()) {
    case EState::Idle:
        if (sound.IsBeep()) {
            m_bMediaTestPressed = false;
            Go(EEvent::Test, CRinging{false, m_clock.Now(), sound, 0, m_clock.NowMs()});
            return;
        }
        // A file or CD opens at every press; the flag only tells the second.
        m_bMediaTestPressed = !m_bMediaTestPressed;
        if (sound.IsMedia())
            m_strOpenedName = Open(sound, false);
        return;
    case EState::Ringing:
        if (std::get<CRinging>(m_state).bAlarm) {
            std::fprintf(stderr, "dozemark: Test refused while an alarm rings\n");
            return;
        }
        Go(EEvent::Test, CStopping{false, false});
        return;
    case EState::Stopping:
        if (std::get<CStopping>(m_state).bArmAfter) {
            std::fprintf(stderr, "dozemark: Test refused while Run waits for the sound to end\n");
            return;
        }
        Go(EEvent::Test, CRinging{false, m_clock.Now(), sound, 0, m_clock.NowMs()});
        return;
    case EState::Armed: return;
    }
}

void CAlarmRun::RetuneTest(int nFreqHz)
{
    if (CRinging* pRinging = std::get_if<CRinging>(&m_state); pRinging && !pRinging->bAlarm)
        pRinging->sound.nBeepFreq = nFreqHz;
}

void CAlarmRun::Snooze()
{
    if (!Permits(EEvent::Snooze) || !CanSnooze())
        return;
    const CTime now = m_clock.Now();
    // The file or track opens again at the snooze's end, whatever Keep armed
    // has armed since; a ringing alarm rings again.
    CAlarmSound sound = m_rang.sound;
    if (m_mediaAlarm)
        EndMediaAlarm();
    else
        sound = std::get<CRinging>(m_state).sound;
    Go(EEvent::Snooze, ArmedFor(m_rang.nDay, now + CTimeSpan(m_nSnoozeSeconds), now, true, sound));
}

void CAlarmRun::StopAlarm()
{
    if (!Permits(EEvent::StopAlarm))
        return;
    if (IsAlarmRinging())
        Go(EEvent::StopAlarm, CStopping{true, false});
    else
        EndMediaAlarm();
}

void CAlarmRun::End()
{
    m_pVerdictTimer->Stop();
    m_bAwaitingVerdict = false;
    m_bMediaTestPressed = false;
    EndMediaAlarm();
    if (State() == EState::Idle)
        m_tone.Release();
    else
        Go(EEvent::End, CIdle{});
}

// ---------------------------------------------------------------------------
// The countdown and the moment

void CAlarmRun::ReportMissed(CTime moment)
{
    m_missed = moment;
    Present();
    m_view.OnMissed(moment);
}

void CAlarmRun::OnZoneChanged()
{
    if (!IsArmed() || !m_pWeek)
        return;
    const CArmed& armed = std::get<CArmed>(m_state);
    if (armed.bSnoozed)
        return;
    const CDayAlarm& day = (*m_pWeek)[static_cast<std::size_t>(armed.nDay)];
    if (day.m_time == armed.moment)
        return; // the same moment: no other zone, or the same offset
    Go(EEvent::ZoneChange, ArmedFor(armed.nDay, day.m_time, m_clock.Now(), false, armed.sound), ENews::Armed);
    // Its local time may have passed already in the new zone.
    if (IsArmed() && m_clock.Now() >= AlarmMoment())
        CountdownStep();
}

void CAlarmRun::SetDisplayShown(bool bShown)
{
    m_bDisplayShown = bShown;
    if (!bShown) {
        m_pDisplayTimer->Stop();
        return;
    }
    if (IsArmed() && m_timer.IsArmed()) {
        Tick();
        StartDisplayTicks();
    }
}

void CAlarmRun::StartPrepareTimer()
{
    const std::int64_t nPrepareIn = AlarmMoment().GetTime() * std::int64_t{1000} - kPrepareAheadMs - m_clock.NowMs();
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
    if (IsArmed() && m_timer.IsArmed())
        CountdownStep();
}

void CAlarmRun::CountdownStep()
{
    CArmed& armed = std::get<CArmed>(m_state);
    const CCountdown tick = CountdownTick(m_clock.Now(), armed.moment, armed.nTotalSeconds);
    if (!tick.bDue) {
        m_view.ShowCountdown(tick);
        return;
    }
    // Sound first: the display's update would delay the first tone.
    GoOff();
    if (!IsArmed()) // not armed again at once by Keep armed
        m_view.ShowCountdown(tick);
}

void CAlarmRun::OnAlarmTimer()
{
    if (!IsArmed())
        return;
    CArmed& armed = std::get<CArmed>(m_state);
    if (!CountdownTick(m_clock.Now(), armed.moment, armed.nTotalSeconds).bDue) {
        // The timer and the clock disagree by a hair: wait for the moment.
        m_timer.Arm(armed.moment);
        return;
    }
    CountdownStep();
}

void CAlarmRun::OnClockChanged()
{
    // The timer has re-armed itself for the same moment; the display and
    // the readying of the device follow the new time, and a clock set past
    // the moment rings at once, shown or not.
    if (!IsArmed() || !m_timer.IsArmed())
        return;
    StartPrepareTimer();
    if (m_bDisplayShown || m_clock.Now() >= AlarmMoment())
        CountdownStep();
}

void CAlarmRun::GoOff()
{
    const CArmed armed = std::get<CArmed>(m_state);
    m_rang = {armed.nDay, armed.moment, armed.sound, armed.entryMoment};
    // Found passed on waking: rings late, or not at all when it is too late
    // to wake anyone for it.
    const std::int64_t nLate = (m_clock.Now() - armed.moment).GetTotalSeconds();
    if (nLate > LateAllowanceSeconds()) {
        Miss(EEvent::Moment, CIdle{});
        return;
    }
    const int nLateMinutes = static_cast<int>(nLate / 60);
    if (!armed.sound.IsMedia()) {
        // A kind none of the three still rings, and says why once stopped.
        if (!armed.sound.IsBeep())
            m_pPendingFailure = std::make_unique<COpenFailure>(COpenFailure{
                COpenFailure::ECause::NoSoundChosen, {}, {}, armed.sound.nMediaKind});
        m_nLateMinutes = nLateMinutes;
        Go(EEvent::Moment, CRinging{true, m_clock.Now(), armed.sound, armed.nUnanswered, m_clock.NowMs()});
        return;
    }
    // A file or a CD: the alarm has gone off. Keep armed waits for the
    // opener's verdict, so a failed opening rings for this alarm, not for
    // the next one.
    Go(EEvent::Moment, CIdle{});
    m_nLateMinutes = nLateMinutes;
    m_bAwaitingVerdict = true;
    m_pVerdictTimer->Start(COpener::kVerdictMs);
    m_strOpenedName = Open(armed.sound, true);
    if (m_bAwaitingVerdict)
        BeginMediaAlarm(m_strOpenedName);
}

std::int64_t CAlarmRun::LateAllowanceSeconds() const
{
    return m_nRingSeconds > 0 ? m_nRingSeconds : kSnoozeSeconds;
}

void CAlarmRun::OnRingTimer()
{
    if (!IsAlarmRinging())
        return;
    const CRinging ringing = std::get<CRinging>(m_state);
    const int nUnanswered = ringing.nUnanswered + 1;
    if (nUnanswered >= kMaxUnanswered) {
        Miss(EEvent::Unanswered, CStopping{true, false});
        return;
    }
    // Snoozed by itself, as the user would have.
    const CTime now = m_clock.Now();
    CArmed armed = ArmedFor(m_rang.nDay, now + CTimeSpan(m_nSnoozeSeconds), now, true, ringing.sound);
    armed.nUnanswered = nUnanswered;
    Go(EEvent::Unanswered, std::move(armed));
}

void CAlarmRun::Miss(EEvent event, CState next)
{
    // Said once the ringing has ended, so that its end does not take the
    // word away.
    m_missed = m_rang.entryMoment;
    m_bSayMissed = true;
    const bool bIdle = std::holds_alternative<CIdle>(next);
    Go(event, std::move(next));
    // Stopped, Keep armed arms the next once the sound has ended.
    if (bIdle && m_bKeepArmed && State() == EState::Idle && m_pWeek)
        ArmNext(EEvent::KeepArmed, m_clock.Now());
}

// ---------------------------------------------------------------------------
// Ringing

void CAlarmRun::ToneDone()
{
    if (!Permits(EEvent::ToneDone))
        return;
    if (State() == EState::Ringing) {
        m_bToneOk = SoundTone();
        m_pToneTimer->Start(m_bToneOk ? m_tone.MsUntilNextTone() : kRetryToneMs);
        CheckSoundAnswers();
        return;
    }
    const CStopping stopping = std::get<CStopping>(m_state);
    Go(EEvent::ToneDone, CIdle{});
    // The messages of its end may have let other events in meanwhile.
    if (State() != EState::Idle || !m_pWeek)
        return;
    if (stopping.bArmAfter)
        ArmNext(EEvent::Run, m_clock.Now());
    else if (stopping.bAlarm && m_bKeepArmed)
        ArmNext(EEvent::KeepArmed, m_clock.Now());
}

bool CAlarmRun::SoundTone()
{
    const CRinging& ringing = std::get<CRinging>(m_state);
    double dLevel = 1;
    if (ringing.bAlarm && m_bGentleStart) {
        const double dRisen = static_cast<double>(m_clock.NowMs() - ringing.nSinceMs) / kGentleMs;
        dLevel = 0.25 + 0.75 * std::clamp(dRisen, 0.0, 1.0);
    }
    return m_tone.Tone(ringing.sound.nBeepFreq, dLevel);
}

void CAlarmRun::CheckSoundAnswers()
{
    if (!m_bSilenceReported && !m_tone.IsAnswering()) {
        m_bSilenceReported = true;
        m_view.OnSoundNotAnswering();
    }
}

// ---------------------------------------------------------------------------
// Files and CDs

std::string CAlarmRun::Open(const CAlarmSound& sound, bool bAlarm)
{
    return m_view.OpenSound(sound, bAlarm);
}

void CAlarmRun::OnNoVerdict()
{
    if (!std::exchange(m_bAwaitingVerdict, false))
        return;
    m_mediaAlarm.reset();
    m_pMediaTimer->Stop();
    OpenFailed({COpenFailure::ECause::NoAnswer, m_strOpenedName, {}, COpener::kVerdictMs / 1000});
}

void CAlarmRun::OnOpenVerdict(const std::string& strFailure, bool bAlarm)
{
    if (!bAlarm) {
        if (strFailure.empty())
            return;
        m_pPendingFailure =
            std::make_unique<COpenFailure>(COpenFailure{COpenFailure::ECause::Failed, m_strOpenedName, strFailure, 0});
        if (!IsSounding())
            ShowPendingFailure(); // else once the ringing ends
        return;
    }
    // A verdict after the wait has run out changes nothing: the alarm rings
    // as a beep already.
    if (!std::exchange(m_bAwaitingVerdict, false))
        return;
    m_pVerdictTimer->Stop();
    if (strFailure.empty()) {
        if (m_bKeepArmed && State() == EState::Idle && m_pWeek)
            ArmNext(EEvent::KeepArmed, m_clock.Now());
        return;
    }
    m_mediaAlarm.reset();
    m_pMediaTimer->Stop();
    OpenFailed({COpenFailure::ECause::Failed, m_strOpenedName, strFailure, 0});
}

void CAlarmRun::OpenFailed(const COpenFailure& failure)
{
    // The alarm went off when it opened its media: it rings again, as a beep
    // at the entry's frequency, until the user stops it; the failure is
    // said once it has stopped. A test that rings meanwhile gives way.
    m_pPendingFailure = std::make_unique<COpenFailure>(failure);
    if (IsAlarmRinging() || !Permits(EEvent::Verdict))
        return;
    CAlarmSound beep = m_rang.sound;
    beep.nMediaKind = MEDIA_BEEP;
    Go(EEvent::Verdict, CRinging{true, m_clock.Now(), beep, 0, m_clock.NowMs()});
}

void CAlarmRun::ShowPendingFailure()
{
    if (m_pPendingFailure)
        m_view.ShowOpenFailure(*std::exchange(m_pPendingFailure, nullptr));
}

void CAlarmRun::BeginMediaAlarm(const std::string& strName)
{
    m_mediaAlarm = strName;
    m_pMediaTimer->Start(m_nSnoozeSeconds * 1000);
    Present();
    m_view.OnMediaAlarmOpened(strName);
}

void CAlarmRun::EndMediaAlarm()
{
    if (!std::exchange(m_mediaAlarm, std::nullopt))
        return;
    m_pMediaTimer->Stop();
    Present();
    m_view.OnRingingEnded();
}
