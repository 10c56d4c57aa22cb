// The main window's form: the exchange between its values and its controls,
// the groups of controls that lock together, and the editing of the day
// entries (storing the form into the current entry, showing an entry, and
// the handlers of the time, media and frequency controls).
#include "ui/WakeDlg.h"

#include "alarm/RunSnapshot.h"
#include "ui/WakeTray.h"

#include "PathText.h"
#include "alarm/Clock.h"
#include "alarm/FileDialog.h"
#include "alarm/MessageBox.h"
#include "schedule/TwelveHour.h"
#include "schedule/Week.h"
#include "dialogkit/DataExchange.h"
#include "dialogkit/RadioButton.h"
#include "dialogkit/TabCtrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabBar>

#include <initializer_list>
#include <optional>

namespace {

// Each kind here has a button in MediaButton, so the loops over this list use its result without
// testing for null.
constexpr int kMediaKinds[] = {MEDIA_LOCAL, MEDIA_CD, MEDIA_BEEP};

QString Hz(int nFreq)
{
    return QStringLiteral("%1%2").arg(nFreq).arg(QStringLiteral("Hz"));
}

void Enable(std::initializer_list<QWidget*> controls, bool bEnable)
{
    for (QWidget* p : controls)
        p->setEnabled(bEnable);
}

} // namespace

// ---------------------------------------------------------------------------
// Data exchange

bool CWakeDlg::DoDataExchange(CDataExchange& dx)
{
    // Stops at the first control that fails. Hour 0 on the 12-hour clock
    // is taken as 12, as the clock's 12 o'clock.
    const QString strHourFailure = m_editor.Is24Hour() ? tr("Hour: please enter a whole number from 0 to 23.")
                                                       : tr("Hour: please enter a whole number from 1 to 12.");
    // The chain fixes the order in which values move. When reading, a failure leaves the later
    // values in m_form as they were: with 75 as the minute, the date and hour are already taken,
    // while the media path and frequency keep their old values.
    return dx.Text(m_editDate, m_form.strDate)
           && dx.Int(m_editHour, m_form.nHour, 0, m_editor.MaxHour(), strHourFailure)
           && dx.Int(m_editMinute, m_form.nMinute, 0, CWeekEditor::kMaxMinute,
                     tr("Minute: please enter a whole number from 0 to 59."), 2)
           && dx.Check(m_chkSkip, m_form.nSkip) && dx.Text(m_editMediaFile, m_form.strMediaFile)
           && dx.Text(m_editTimeLeft, m_form.strTimeLeft) && dx.Text(m_editPercent, m_form.strPercent)
           && dx.Slider(m_sldBeep, m_form.nBeepFreq) && dx.Text(m_editBeepFreq, m_form.strBeepFreq)
           && dx.CBIndex(m_cboTrack, m_form.nTrack);
}

// True reads the controls into m_form, false writes m_form out to them. The result is false as
// soon as one control fails.
bool CWakeDlg::UpdateData(bool bSaveAndValidate)
{
    CDataExchange dx(
        bSaveAndValidate,
        [this](QWidget*, const QString& strMessage) { m_services.messageBox.Show(strMessage.toStdString()); }, this);
    // Writing the controls must not look like the user's own change.
    const QSignalBlocker blockSlider(m_sldBeep);
    return DoDataExchange(dx);
}

// ---------------------------------------------------------------------------
// The controls the run locks

void CWakeDlg::LockCdControls(bool bLock)
{
    // Locking touches only the CD button and the track list. Unlocking also enables the drive list
    // and the refresh button, which a lock leaves as they are.
    Enable({m_radCd, m_cboTrack}, !bLock);
    if (!bLock)
        Enable({m_lstDrive, m_btnCdRefresh}, true);
}

// Sets the enabled states afresh on every call, so what LockCdControls did to the same controls
// lasts only until the next snapshot. KeepArmedCopy runs only when m_keptFor holds a moment and
// the snapshot's differs from it.
void CWakeDlg::ShowRun(const CRunSnapshot& shot)
{
    Enable({m_editHour, m_editMinute, m_radAm, m_radPm}, shot.bTime);
    m_radBeep->setEnabled(shot.bBeep);
    Enable({m_radCd, m_cboTrack}, shot.bCd && m_editor.HasCd());
    m_btnCdRefresh->setEnabled(shot.bCdRefresh);
    Enable({m_chkSkip, m_btnUpdateTime}, shot.bDayOptions);
    Enable({m_radLocal, m_editMediaFile, m_btnBrowse}, shot.bLocal);
    Enable({m_btnSaveAs, m_btnLoad, m_btnAbout, m_lstDrive}, shot.bFileCommands);
    for (const auto& [pButton, command] : {std::pair{m_btnRun, shot.run}, std::pair{m_btnTest, shot.test}}) {
        pButton->setEnabled(command.bEnabled);
        pButton->setText(RunText({command.caption}));
        if (command.tip != ERunWord::None)
            pButton->setToolTip(RunText({command.tip}));
    }
    const QString strStatus = RunText(shot.status);
    m_progress->setFormat(strStatus);
    m_progress->setTextVisible(!strStatus.isEmpty());
    m_progress->setAccessibleDescription(strStatus);
    m_pTray->ShowState(RunText(shot.trayTip), shot.bAlarmCommands);
    // Once kept, the copy follows the moment it is armed for.
    if (m_keptFor && shot.armedFor != *m_keptFor)
        KeepArmedCopy(shot.armedFor);
}

// ---------------------------------------------------------------------------
// The form and the current entry

bool CWakeDlg::ReadControls()
{
    return UpdateData(true);
}

void CWakeDlg::WriteControls()
{
    UpdateData(false);
}

std::string CWakeDlg::FormMediaPath() const
{
    // The form shows the entry's bytes decoded, and a name that is not valid
    // UTF-8 does not decode back to the same bytes.
    if (m_form.strMediaFile == FromPath(Day().m_strMediaFile))
        return Day().m_strMediaFile;
    return ToPath(m_form.strMediaFile);
}

// Hour, minute, skip, path and frequency come from m_form, so ReadControls has to run first for
// fresh input to count. The media kind and the drive are read straight from their controls.
CEntryForm CWakeDlg::FormEntry() const
{
    CEntryForm form;
    form.nHour = m_form.nHour;
    form.nMinute = m_form.nMinute;
    form.nSkip = m_form.nSkip;
    form.strMediaFile = FormMediaPath();
    form.nMediaKind = Day().m_nMediaKind;
    for (int nKind : kMediaKinds)
        if (MediaButton(nKind)->isChecked()) {
            form.nMediaKind = nKind;
            break;
        }
    form.nDrive = m_lstDrive->currentRow();
    form.nBeepFreq = m_form.nBeepFreq;
    return form;
}

// Only the AM and PM buttons change at once; the other values wait in m_form for the next write to
// the controls. The date comes from the current entry, not from the form passed in, so the right
// day must be selected beforehand.
void CWakeDlg::TakeTimeAndTexts(const CEntryForm& form)
{
    m_form.nHour = form.nHour;
    CheckPmButton(form.bPM);
    m_form.nMinute = form.nMinute;
    m_form.strMediaFile = FromPath(form.strMediaFile);
    m_form.nSkip = form.nSkip;
    m_form.nTrack = form.nTrack;
    m_form.strDate = TimeText().Date(Day().m_time);
}

void CWakeDlg::TakeMediaChoices(const CEntryForm& form)
{
    CheckMediaButton(form.nMediaKind);
    {
        const QSignalBlocker block(m_lstDrive);
        // A stored drive may lie outside the present list: with two rows, 0 and 1 are taken and 2
        // becomes -1, no selection.
        m_lstDrive->setCurrentRow(form.nDrive >= 0 && form.nDrive < m_lstDrive->count() ? form.nDrive : -1);
    }
    SetBeepFrequency(form.nBeepFreq);
}

void CWakeDlg::CheckChoices(bool bPM, int nMediaKind)
{
    CheckPmButton(bPM);
    CheckMediaButton(nMediaKind);
}

// Selects the day in the editor first, because the tab is then set from the editor's current day.
// Nothing is stored here, so edits of the day being left must be stored beforehand if they are to
// stay.
void CWakeDlg::ShowDay(int nDay)
{
    m_editor.SelectDay(nDay);
    m_tabDays->SetCurSel(m_editor.CurrentDay());
    m_weekForm.ShowDay();
}

void CWakeDlg::CheckPmButton(bool bPM)
{
    m_radPm->setChecked(bPM);
    m_radAm->setChecked(!bPM);
}

CRadioButton* CWakeDlg::MediaButton(int nKind) const
{
    switch (nKind) {
    case MEDIA_LOCAL: return m_radLocal;
    case MEDIA_CD: return m_radCd;
    case MEDIA_BEEP: return m_radBeep;
    default: return nullptr;
    }
}

// A kind without a button leaves the choice as it is. Otherwise all three buttons are set, so that
// only the chosen one is checked.
void CWakeDlg::CheckMediaButton(int nKind)
{
    const CRadioButton* pChecked = MediaButton(nKind);
    if (!pChecked)
        return;
    for (int n : kMediaKinds)
        MediaButton(n)->setChecked(MediaButton(n) == pChecked);
}

void CWakeDlg::ChooseMediaKind(int nKind)
{
    CheckMediaButton(nKind);
    SetMediaKind(nKind);
}

void CWakeDlg::SetMediaKind(int nKind)
{
    m_editor.SetMediaKind(nKind);
    UpdateData(false);
}

// Keeps the number and its text in step, so that 440 goes with "440Hz". The slider and the field
// change only at the next UpdateData(false).
void CWakeDlg::SetBeepFrequency(int nFreq)
{
    m_form.nBeepFreq = nFreq;
    m_form.strBeepFreq = Hz(nFreq);
    m_run.RetuneTest(nFreq);
}

// ---------------------------------------------------------------------------
// Day editing

bool CWakeDlg::OnSelchangingDayTab()
{
    // Has to run while the current entry is still the day being left; OnSelchangeDayTab then
    // selects the new one.
    return m_weekForm.Store();
}

void CWakeDlg::OnSelchangeDayTab()
{
    m_editor.SelectDay(m_tabDays->GetCurSel());
    m_weekForm.ShowDay();
}

void CWakeDlg::StepDayTab(int nStep)
{
    if (!m_tabDays->isEnabled())
        return;
    // Selected as the user's own change, so the store-then-show runs.
    QTabBar* pTabs = m_tabDays->TabBar();
    // Wraps round the week. C++ keeps the sign of a remainder, hence the added 7: one step back
    // from 0 gives -1, then 6, and one step on from 6 gives 7, then 0.
    pTabs->setCurrentIndex(((pTabs->currentIndex() + nStep) % 7 + 7) % 7);
}

void CWakeDlg::OnAm()
{
    m_editor.SetPM(false);
}

void CWakeDlg::OnPm()
{
    m_editor.SetPM(true);
}

void CWakeDlg::OnLocal()
{
    SetMediaKind(MEDIA_LOCAL);
}

void CWakeDlg::OnCd()
{
    SetMediaKind(MEDIA_CD);
}

void CWakeDlg::OnBeep()
{
    SetMediaKind(MEDIA_BEEP);
}

void CWakeDlg::OnBrowse()
{
    // Takes in what the user has typed, since the writes below put m_form back into the controls.
    UpdateData(true);
    const std::optional<std::string> path = m_services.fileDialog.Open({});
    if (!path)
        return;
    ChooseMediaKind(MEDIA_LOCAL);
    m_form.strMediaFile = FromPath(*path);
    m_editor.SetMediaFile(ToPath(m_form.strMediaFile));
    UpdateData(false);
}

void CWakeDlg::OnHScroll()
{
    UpdateData(true);
    SetBeepFrequency(m_form.nBeepFreq);
    UpdateData(false);
}

void CWakeDlg::OnDefaultFreq()
{
    SetBeepFrequency(CWeekEditor::kDefaultBeepFreq);
    // While armed or ringing, the media kind stays and only the frequency changes.
    // ChooseMediaKind's own write is then skipped, so the one below is needed.
    if (!m_run.IsArmedOrRinging())
        ChooseMediaKind(MEDIA_BEEP);
    UpdateData(false);
}

void CWakeDlg::OnUpdateTime()
{
    m_editor.ResetToNow(m_services.clock.Now());
    m_tabDays->SetCurSel(m_editor.CurrentDay());
    m_weekForm.ShowDay();
}
