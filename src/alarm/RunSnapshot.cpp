/*
 * Turns the state of an alarm run into what the window and the tray show: button captions, locked
 * groups, a status line and the tray tip. PresentRun starts from the idle look and changes only
 * what the state calls for. It only reads the run, so a snapshot has to be taken again after the
 * run changes.
 */
#include "alarm/RunSnapshot.h"

#include "alarm/AlarmRun.h"

namespace {

using EState = CAlarmRun::EState;

// The editing groups and the file commands, locked while armed or sounding.
void LockEditing(CRunSnapshot& shot)
{
    shot.bTime = shot.bBeep = shot.bCd = shot.bDayOptions = shot.bLocal = false;
    shot.bFileCommands = false;
}

CRunText TrayTip(const CAlarmRun& run)
{
    switch (run.Status()) {
    case CAlarmRun::EStatus::Ringing: return {ERunWord::TipRinging};
    case CAlarmRun::EStatus::Snoozed: return {ERunWord::TipSnoozed, EMomentForm::Time, run.AlarmMoment()};
    case CAlarmRun::EStatus::Armed: return {ERunWord::TipAlarm, EMomentForm::DayAndTime, run.AlarmMoment()};
    case CAlarmRun::EStatus::NoAlarm: break;
    }
    // Reached only without a ringing, snoozed or armed alarm, so a missed one never hides a live
    // one.
    if (const std::optional<CTime> missed = run.MissedMoment())
        return {ERunWord::TipMissed, EMomentForm::DayAndTime, *missed};
    return {ERunWord::TipNoAlarm};
}

} // namespace

CRunSnapshot PresentRun(const CAlarmRun& run)
{
    CRunSnapshot shot;
    shot.run = {ERunWord::Run, ERunWord::RunTip, true};
    shot.test = {ERunWord::Test, ERunWord::None, true};
    switch (run.State()) {
    // Both keep the Run and Test buttons set above and the snapshot's own defaults.
    case EState::Idle:
    case EState::Stopping: break;
    case EState::Armed:
        LockEditing(shot);
        shot.bCdRefresh = false;
        shot.run = {ERunWord::Stop, ERunWord::StopTip, true};
        shot.test.bEnabled = false;
        break;
    case EState::Ringing:
        LockEditing(shot);
        if (run.IsAlarmRinging()) {
            // Stop and Snooze side by side.
            shot.bCdRefresh = false;
            shot.run = {ERunWord::Stop, ERunWord::StopTip, true};
            shot.test.caption = ERunWord::Snooze;
        } else {
            // Nothing but Stop while a test beeps.
            shot.run.bEnabled = false;
            // Here the Test button carries Stop, while in a real alarm Run becomes Stop and Test
            // becomes Snooze.
            shot.test.caption = ERunWord::Stop;
        }
        break;
    }
    // A snooze takes precedence over a missed alarm, which shows only while nothing is armed or
    // ringing. Otherwise the status keeps its default.
    if (run.IsSnoozed())
        shot.status = {ERunWord::SnoozedUntil, EMomentForm::Time, run.AlarmMoment()};
    else if (const std::optional<CTime> missed = run.MissedMoment(); missed && !run.IsArmedOrRinging())
        shot.status = {ERunWord::MissedAlarm, EMomentForm::DayAndTime, *missed};
    shot.trayTip = TrayTip(run);
    shot.bAlarmCommands = run.CanSnooze();
    if (run.IsArmed())
        shot.armedFor = run.AlarmMoment();
    return shot;
}
