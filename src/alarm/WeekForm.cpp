#include "alarm/WeekForm.h"

#include "alarm/AlarmRun.h"
#include "alarm/FormView.h"
#include "schedule/ZoneChange.h"

CEntryForm CWeekForm::ReadEntry() const
{
    CEntryForm form = m_view.FormEntry();
    form.bPM = m_editor.Current().m_nPM == 1;
    return form;
}

CAlarmSound CWeekForm::TestSound() const
{
    // The form as it stands, stored or not; the entry's kind when no media
    // button is checked (a kind from a file none of the three).
    const CEntryForm form = m_view.FormEntry();
    const CDayAlarm& day = m_editor.Current();
    return {form.nMediaKind, form.nBeepFreq, form.strMediaFile, form.nDrive, day.m_nTrack};
}

bool CWeekForm::Store()
{
    if (!m_view.ReadControls())
        return false;
    // The controls have checked the ranges already.
    m_editor.Store(ReadEntry());
    return true;
}

bool CWeekForm::StoreBeforeClick()
{
    if (Store())
        return true;
    const CDayAlarm& day = m_editor.Current();
    m_view.CheckChoices(day.m_nPM == 1, day.m_nMediaKind);
    return false;
}

void CWeekForm::ShowTimeAndTexts()
{
    const CEntryForm form = m_editor.Show();
    m_view.TakeTimeAndTexts(form);
    // ReadEntry takes AM/PM from the current day, so the day must match what is now shown or the
    // next Store would write the old half.
    m_editor.SetPM(form.bPM);
}

void CWeekForm::ShowDay()
{
    ShowTimeAndTexts();
    m_view.TakeMediaChoices(m_editor.Show());
    m_view.WriteControls();
}

void CWeekForm::ShowStart()
{
    ShowTimeAndTexts();
    m_view.WriteControls();
    // A kind outside these three selects no button.
    const int nKind = m_editor.Current().m_nMediaKind;
    if (nKind == MEDIA_LOCAL || nKind == MEDIA_CD || nKind == MEDIA_BEEP)
        m_view.ChooseMediaKind(nKind);
}

void CWeekForm::InitCd()
{
    if (!m_view.ScanCdDrives()) {
        m_view.LockCdControls(true);
        return;
    }
    const int nCount = m_view.CountDayDriveTracks();
    if (nCount > 0) {
        m_view.ShowTracks(nCount);
        m_editor.SetTrack(0);
        return;
    }
    m_view.SayCd(ECdNotice::CantDetect);
    m_view.CheckChoices(m_editor.Current().m_nPM == 1, MEDIA_BEEP);
    m_view.LockCdControls(true);
}

void CWeekForm::RefreshCd()
{
    const int nCount = m_view.CountDayDriveTracks();
    m_view.ShowTracks(nCount);
    if (nCount == 0) {
        m_view.SayCd(ECdNotice::NoAudioCd);
        m_view.ChooseMediaKind(MEDIA_BEEP);
        m_view.LockCdControls(true);
        return;
    }
    m_editor.SetTrack(0);
    m_view.LockCdControls(false);
    m_view.ChooseMediaKind(MEDIA_CD);
}

bool CWeekForm::PressRun(CAlarmRun& run, CTime now)
{
    // Stop needs no valid form; arming stores it first, and a form that does
    // not validate arms nothing.
    if (!run.IsArmedOrRinging()) {
        if (!Store())
            return false;
        if (!m_editor.MakeReadyToArm()) {
            m_view.SayNoCd();
            m_view.ChooseMediaKind(MEDIA_BEEP);
            return false;
        }
    }
    run.Run(m_editor.Week(), now);
    return true;
}

void CWeekForm::PressTest(CAlarmRun& run)
{
    // While an armed alarm rings, Test offers Snooze instead; stopping a
    // test needs no valid form.
    if (run.CanSnooze())
        run.Snooze();
    else if (run.IsTesting() || m_view.ReadControls())
        run.Test(TestSound());
}

void CWeekForm::ZoneChanged(CAlarmRun& run, const std::function<void()>& switchZone)
{
    // Local dates and times stay as they are, so the form shows the same;
    // what it holds unstored is stored later in the new zone.
    RebuildWeekInNewZone(m_editor.Week(), switchZone);
    run.OnZoneChanged();
}

void CWeekForm::MarkSaved()
{
    if (!m_view.ReadControls()) {
        m_editor.MarkSaved();
        return;
    }
    const CEntryForm form = ReadEntry();
    m_editor.MarkSaved(&form);
}

bool CWeekForm::ConfirmQuit()
{
    // Storing first lets the comparison below see edits still in the controls; an invalid form
    // blocks quitting.
    if (!Store())
        return false;
    if (!m_editor.IsChangedSinceSaved())
        return true;
    switch (m_view.AskSave()) {
    case ESaveAnswer::Save: return m_view.SaveWeekAs();
    case ESaveAnswer::Discard: return true;
    default: return false;
    }
}

bool CWeekForm::Quit(CAlarmRun& run)
{
    if (!ConfirmQuit())
        return false;
    // Only after consent, so a cancelled quit leaves the alarm armed.
    run.End();
    return true;
}

bool CWeekForm::PressKey(CAlarmRun& run, EWindowKey key, bool bOnPushButton, bool bRunOrTestMnemonic)
{
    switch (WindowKeyAction(run, key, bOnPushButton, bRunOrTestMnemonic)) {
    case EKeyAction::Pass: return false;
    case EKeyAction::Swallow: return true;
    case EKeyAction::AskQuitWhileArmed:
        if (m_view.AskQuitWhileArmed() && Quit(run))
            m_view.CloseWindow(true);
        // The key counts as handled even when the user declines.
        return true;
    case EKeyAction::ConfirmQuit:
        if (Quit(run))
            m_view.CloseWindow(false);
        return true;
    }
    return false;
}
