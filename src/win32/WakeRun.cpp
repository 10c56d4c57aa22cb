// The main window's Run and Test, and what its run-and-ring machine asks of
// it: captions, the countdown, the sound of the current entry, messages.
#include "WakeWnd.h"

#include "WinResource.h"
#include "WinText.h"
#include "alarm/CdTrackPath.h"
#include "alarm/Clock.h"
#include "alarm/Opener.h"
#include "alarm/RunSnapshot.h"
#include "platform/WideText.h"
#include "schedule/Countdown.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>

std::wstring CWinWakeDlg::RunText(const CRunText& text) const
{
    UINT nID = 0;
    switch (text.word) {
    case ERunWord::None: return {};
    case ERunWord::Run: nID = IDS_CAPTION_RUN; break;
    case ERunWord::Stop: nID = IDS_CAPTION_STOP; break;
    case ERunWord::Test: nID = IDS_CAPTION_TEST; break;
    case ERunWord::Snooze: nID = IDS_CAPTION_SNOOZE; break;
    case ERunWord::RunTip: nID = IDC_RUN; break;
    case ERunWord::StopTip: nID = IDS_RUN_STOP; break;
    case ERunWord::SnoozedUntil: nID = IDS_SNOOZED_UNTIL; break;
    case ERunWord::MissedAlarm: nID = IDS_MISSED_ALARM; break;
    case ERunWord::TipNoAlarm: nID = IDS_TIP_NO_ALARM; break;
    case ERunWord::TipAlarm: nID = IDS_TIP_ALARM; break;
    case ERunWord::TipSnoozed: nID = IDS_TIP_SNOOZED; break;
    case ERunWord::TipRinging: nID = IDS_TIP_RINGING; break;
    case ERunWord::TipMissed: nID = IDS_TIP_MISSED; break;
    }
    const CWinTimeText time(m_editor.Is24Hour());
    switch (text.form) {
    case EMomentForm::None: break;
    case EMomentForm::Time: return Arg(LoadText(nID), {time.Time(text.moment)});
    case EMomentForm::DayAndTime: return Arg(LoadText(nID), {time.DayAndTime(text.moment)});
    }
    return LoadText(nID);
}

void CWinWakeDlg::ShowCountdown(const CCountdown& tick)
{
    // The percent text is "100%" exactly when the moment has come.
    m_form.strTimeLeft = CountdownText(tick);
    m_form.strPercent = Utf8ToWide(tick.strPercent);
    UpdateData(false);
    SetProgressPos(tick.bDue ? 100 : tick.nPercent);
}

void CWinWakeDlg::ClearPercent()
{
    // A stopped run leaves no countdown standing.
    SetProgressPos(0);
    m_form.strPercent.clear();
    m_form.strTimeLeft.clear();
    UpdateData(false);
}

void CWinWakeDlg::SetProgressPos(int nPos)
{
    SendDlgItemMessageW(m_hWnd, IDC_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(std::clamp(nPos, 0, 100)), 0);
}

std::string CWinWakeDlg::OpenSound(const CAlarmSound& sound, bool bAlarm)
{
    // The verdict comes back from the message loop; an armed alarm whose
    // opening fails then falls back to beeping, a test only says why. The
    // window outlives every opening: it ends only with the program.
    const std::string strTarget = sound.nMediaKind == MEDIA_LOCAL ? sound.strMediaFile
                                                                  : CdTrackPath(DriveText(sound.nDrive), sound.nTrack);
    m_services.opener.Open(strTarget,
                           [this, bAlarm](const std::string& strFailure) { m_run.OnOpenVerdict(strFailure, bAlarm); });
    return strTarget;
}

void CWinWakeDlg::ShowNotice(ERunNotice notice)
{
    Show(LoadText(notice == ERunNotice::NoAlarmsSet ? IDS_NO_ALARMS_SET : IDS_BEEP_FAILED));
}

std::wstring CWinWakeDlg::OpenFailureText(const COpenFailure& failure)
{
    const std::wstring strName = Utf8ToWide(failure.strName);
    switch (failure.eCause) {
    case COpenFailure::ECause::NoSoundChosen:
        return Arg(LoadText(IDS_NO_SOUND_CHOSEN), {std::to_wstring(failure.nValue)});
    case COpenFailure::ECause::Failed: return Arg(LoadText(IDS_COULD_NOT_OPEN), {strName, Utf8ToWide(failure.strWhy)});
    case COpenFailure::ECause::NoAnswer:
        return Arg(LoadText(IDS_COULD_NOT_OPEN),
                   {strName, Arg(LoadText(IDS_DID_NOT_START), {std::to_wstring(failure.nValue)})});
    }
    return {};
}

void CWinWakeDlg::ShowOpenFailure(const COpenFailure& failure)
{
    Show(OpenFailureText(failure));
}

bool CWinWakeDlg::AskDisarm(CTime nextAlarm)
{
    return Ask(Arg(LoadText(IDS_ASK_DISARM), {CWinTimeText(m_editor.Is24Hour()).Moment(nextAlarm)}));
}

void CWinWakeDlg::FatalTimerFailure()
{
    Show(LoadText(IDS_TIMER_FAILED));
    std::exit(1);
}

// ---------------------------------------------------------------------------
// Run and Test

void CWinWakeDlg::OnRun()
{
    m_weekForm.PressRun(m_run, m_services.clock.Now());
}

void CWinWakeDlg::OnTest()
{
    m_weekForm.PressTest(m_run);
}
