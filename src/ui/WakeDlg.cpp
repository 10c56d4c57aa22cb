// The main window: its construction and start-up, Run and Test, what its
// run-and-ring machine asks of it, schedule files, and the keys and events
// that would end or hide it.
#include "ui/WakeDlg.h"

#include "PathText.h"
#include "alarm/CdTrackPath.h"
#include "alarm/Clock.h"
#include "alarm/FileDialog.h"
#include "alarm/MessageBox.h"
#include "alarm/Opener.h"
#include "alarm/RunSnapshot.h"
#include "alarm/RingChoices.h"
#include "alarm/TimeZone.h"
#include "res/Pictures.h"
#include "res/StringTable.h"
#include "res/resource.h"
#include "schedule/Countdown.h"
#include "schedule/TwelveHour.h"
#include "schedule/Week.h"
#include "ui/CountdownText.h"
#include "dialogkit/RadioButton.h"
#include "dialogkit/SpinButtonCtrl.h"
#include "dialogkit/TabCtrl.h"
#include "alarm/ScheduleStore.h"
#include "ui/NameBytes.h"
#include "ui/StoreFaultText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSlider>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

const char* const kDayTabs[] = {QT_TRANSLATE_NOOP("CWakeDlg", "Su"), QT_TRANSLATE_NOOP("CWakeDlg", "M"),
                                QT_TRANSLATE_NOOP("CWakeDlg", "T"),  QT_TRANSLATE_NOOP("CWakeDlg", "W"),
                                QT_TRANSLATE_NOOP("CWakeDlg", "Th"), QT_TRANSLATE_NOOP("CWakeDlg", "F"),
                                QT_TRANSLATE_NOOP("CWakeDlg", "S")};
const char* const kDayNames[] = {QT_TRANSLATE_NOOP("CWakeDlg", "Sunday"),   QT_TRANSLATE_NOOP("CWakeDlg", "Monday"),
                                 QT_TRANSLATE_NOOP("CWakeDlg", "Tuesday"),  QT_TRANSLATE_NOOP("CWakeDlg", "Wednesday"),
                                 QT_TRANSLATE_NOOP("CWakeDlg", "Thursday"), QT_TRANSLATE_NOOP("CWakeDlg", "Friday"),
                                 QT_TRANSLATE_NOOP("CWakeDlg", "Saturday")};
const char* const kScheduleFilter = QT_TRANSLATE_NOOP("CWakeDlg", "Dozemark Files (*.dzm)|*.dzm|All Files (*.*)|*.*||");

} // namespace

CWakeDlg::CWakeDlg(const CServices& services, QWidget* pParent)
    : QDialog(pParent),
      m_services(services),
      m_editor(services.clock.Now()),
      m_icon(LoadResIcon(IDR_MAINFRAME)),
      m_run(*this, services.clock, services.alarmTimer, services.timers, services.toneOutput)
{
    m_ringChoices = RememberedRingChoices(m_services.settings);
    ApplyRingChoices(m_ringChoices, m_testSettings, m_run);
    setWindowTitle(QStringLiteral("Dozemark"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    CreateControls();
    ConnectHandlers();
    // Nothing shows the countdown until the window is first shown.
    m_run.SetDisplayShown(false);
    // The keys that would end or hide the window are weighed first.
    qApp->installEventFilter(this);
    // Ctrl+Tab and Ctrl+PageDown step the day tab forward, with Shift or
    // PageUp back, from anywhere in the window.
    const struct {
        QKeyCombination keys;
        int nStep;
    } kTabKeys[] = {{Qt::CTRL | Qt::Key_Tab, 1},
                    {Qt::CTRL | Qt::Key_PageDown, 1},
                    {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1},
                    {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1},
                    {Qt::CTRL | Qt::Key_PageUp, -1}};
    for (const auto& k : kTabKeys)
        connect(new QShortcut(QKeySequence(k.keys), this), &QShortcut::activated, this,
                [this, nStep = k.nStep] { StepDayTab(nStep); });
}

CWakeDlg::~CWakeDlg()
{
    m_services.timeZone.SetChangedHandler({});
}

void CWakeDlg::ConnectHandlers()
{
    // Only signals that the user's own actions raise (clicks, activation,
    // the guarded tab and list changes, and value changes the program makes
    // with signals blocked), so the program's own settings run no handler.
    // A click on AM/PM or a media button keeps what was typed: the form is
    // stored into the entry before the handler acts.
    for (const auto& [pButton, pHandler] :
         {std::pair{m_radAm, &CWakeDlg::OnAm}, std::pair{m_radPm, &CWakeDlg::OnPm},
          std::pair{m_radLocal, &CWakeDlg::OnLocal}, std::pair{m_radCd, &CWakeDlg::OnCd},
          std::pair{m_radBeep, &CWakeDlg::OnBeep}})
        connect(pButton, &QAbstractButton::clicked, this, [this, pHandler] {
            // When the form cannot be stored the handler does not run, so it never acts on an
            // entry that lacks what was typed.
            if (m_weekForm.StoreBeforeClick())
                (this->*pHandler)();
        });
    // These run with no store beforehand. A handler that needs the typed values in the entry asks
    // for that itself, as SaveWeekAs does.
    for (const auto& [pButton, pHandler] :
         {std::pair{m_btnAbout, &CWakeDlg::OnAbout}, std::pair{m_btnTest, &CWakeDlg::OnTest},
          std::pair{m_btnBrowse, &CWakeDlg::OnBrowse}, std::pair{m_btnRun, &CWakeDlg::OnRun},
          std::pair{m_btnDefaultFreq, &CWakeDlg::OnDefaultFreq}, std::pair{m_btnUpdateTime, &CWakeDlg::OnUpdateTime},
          std::pair{m_btnCdRefresh, &CWakeDlg::OnCdRefresh}, std::pair{m_btnSaveAs, &CWakeDlg::OnSaveAs},
          std::pair{m_btnLoad, &CWakeDlg::OnLoad}, std::pair{m_btnOK, &CWakeDlg::OnOK}})
        connect(pButton, &QAbstractButton::clicked, this, pHandler);
    // A click on a box the program showed indeterminate leaves it two-state.
    connect(m_chkSkip, &QCheckBox::clicked, this, [this] { m_chkSkip->setTristate(false); });
    connect(m_tabDays, &CTabCtrl::SelChange, this, [this] {
        // A form that does not validate keeps its day: nothing invalid is stored.
        if (!OnSelchangingDayTab()) {
            // SelChange comes after the bar has already moved, so a refusal has to put the old tab
            // back. SetCurSel raises no SelChange, so this does not run the handler again.
            m_tabDays->SetCurSel(CurrentDay());
            return;
        }
        OnSelchangeDayTab();
    });
    connect(m_sldBeep, &QSlider::valueChanged, this, &CWakeDlg::OnHScroll);
    connect(m_lstDrive, &QListWidget::currentRowChanged, this, &CWakeDlg::OnSelchangeDrive);
    connect(m_cboTrack, &QComboBox::activated, this, &CWakeDlg::OnSelendokTrack);
}

void CWakeDlg::OnInitDialog()
{
    m_editor.Set24Hour(Saved24Hour());
    UpdateData(false);

    setWindowIcon(m_icon);
    m_form.strMediaFile = QString();

    for (int i = 0; i < 7; ++i)
        m_tabDays->InsertItem(i, tr(kDayTabs[i]));

    ApplyClock();
    m_spinMinute->SetRange(0, 59);
    m_spinMinute->SetDigits(2);
    m_editMinute->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")),
                                                               m_editMinute));

    m_progress->setRange(0, 100);
    SetProgressPos(0);

    m_editor.ResetToNow(m_services.clock.Now());
    m_tabDays->SetCurSel(m_editor.CurrentDay());

    m_weekForm.ShowStart();

    m_weekForm.InitCd();

    m_sldBeep->setRange(CWeekEditor::kMinBeepFreq, CWeekEditor::kMaxBeepFreq);
    m_sldBeep->setPageStep((CWeekEditor::kMaxBeepFreq - CWeekEditor::kMinBeepFreq) / 5);
    SetBeepFrequency(CWeekEditor::kDefaultBeepFreq);
    UpdateData(false);

    InitMenusAndTray();
    // A new zone of the system: the week keeps its local times.
    m_services.timeZone.SetChangedHandler([this] {
        m_weekForm.ZoneChanged(m_run, [this] { m_services.timeZone.Switch(); });
        UpdateStatus();
    });
    UpdateStatus();
    m_weekForm.MarkSaved();

    m_chkSkip->setFocus(Qt::OtherFocusReason);
}

// Takes the clock from the editor, so Set24Hour has to come first, as it does at start-up and in
// On24Hour.
void CWakeDlg::ApplyClock()
{
    const bool b24Hour = m_editor.Is24Hour();
    // Hours start at 0 on the 24-hour clock and at 1 on the 12-hour one, where midnight is written
    // as 12.
    m_spinHour->SetRange(b24Hour ? 0 : 1, m_editor.MaxHour());
    m_radAm->setVisible(!b24Hour);
    m_radPm->setVisible(!b24Hour);
}

void CWakeDlg::SetProgressPos(int nPos)
{
    // QProgressBar ignores a value outside its range and would stay where it stood. Clamped, 105
    // shows as 100.
    m_progress->setValue(std::clamp(nPos, m_progress->minimum(), m_progress->maximum()));
}

// ---------------------------------------------------------------------------
// What the run-and-ring machine asks of the window

QString CWakeDlg::RunText(const CRunText& text) const
{
    QString strWord;
    switch (text.word) {
    case ERunWord::None: return {};
    case ERunWord::Run: strWord = QCoreApplication::translate("CAlarmRun", "&Run"); break;
    case ERunWord::Stop: strWord = QCoreApplication::translate("CAlarmRun", "St&op"); break;
    case ERunWord::Test: strWord = QCoreApplication::translate("CAlarmRun", "&Test"); break;
    case ERunWord::Snooze: strWord = tr("S&nooze"); break;
    case ERunWord::RunTip: strWord = LoadResString(IDC_RUN); break;
    case ERunWord::StopTip: strWord = LoadResString(IDS_RUN_STOP); break;
    case ERunWord::SnoozedUntil: strWord = tr("Snoozed until %1"); break;
    case ERunWord::MissedAlarm: strWord = tr("Missed alarm: %1"); break;
    case ERunWord::TipNoAlarm: strWord = tr("Dozemark — no alarm set"); break;
    case ERunWord::TipAlarm: strWord = tr("Dozemark — alarm %1"); break;
    case ERunWord::TipSnoozed: strWord = tr("Dozemark — snoozed until %1"); break;
    case ERunWord::TipRinging: strWord = tr("Dozemark — ringing"); break;
    case ERunWord::TipMissed: strWord = tr("Dozemark — missed alarm %1"); break;
    }
    switch (text.form) {
    case EMomentForm::None: return strWord;
    case EMomentForm::Time: return strWord.arg(TimeText().Time(text.moment));
    case EMomentForm::DayAndTime: return strWord.arg(TimeText().DayAndTime(text.moment));
    }
    return strWord;
}

void CWakeDlg::ShowCountdown(const CCountdown& tick)
{
    // The percent text is "100%" exactly when the moment has come.
    m_form.strTimeLeft = CountdownText(tick);
    m_form.strPercent = QString::fromStdString(tick.strPercent);
    // The controls are filled from the form's fields, so both texts have to be set before this
    // call.
    UpdateData(false);
    // A due tick fills the bar whatever nPercent holds, which keeps it in step with the percent
    // text.
    SetProgressPos(tick.bDue ? 100 : tick.nPercent);
}

void CWakeDlg::ClearPercent()
{
    // A stopped run leaves no countdown standing.
    SetProgressPos(0);
    m_form.strPercent = QString();
    m_form.strTimeLeft = QString();
    UpdateData(false);
}

std::string CWakeDlg::OpenSound(const CAlarmSound& sound, bool bAlarm)
{
    // The verdict comes back from the event loop; an armed alarm whose
    // opening fails then falls back to beeping, a test only says why.
    const std::string strTarget = sound.nMediaKind == MEDIA_LOCAL
                                      ? sound.strMediaFile
                                      : CdTrackPath(ToPath(DriveText(sound.nDrive)), sound.nTrack);
    QPointer<CWakeDlg> self(this);
    m_services.opener.Open(strTarget, [self, bAlarm](const std::string& strFailure) {
        if (self)
            self->m_run.OnOpenVerdict(strFailure, bAlarm);
    });
    return FromPath(strTarget).toStdString();
}

void CWakeDlg::ShowNotice(ERunNotice notice)
{
    switch (notice) {
    case ERunNotice::NoAlarmsSet:
        m_services.messageBox.Show(QCoreApplication::translate("CAlarmRun", "No Alarms Set").toStdString());
        break;
    case ERunNotice::BeepFailed:
        m_services.messageBox.Show(
            QCoreApplication::translate("CAlarmRun", "There was an error in Beeping\nI'll be damned if I know why")
                .toStdString());
        break;
    }
}

QString CWakeDlg::OpenFailureText(const COpenFailure& failure)
{
    const QString strName = QString::fromStdString(failure.strName);
    switch (failure.eCause) {
    case COpenFailure::ECause::NoSoundChosen:
        return QCoreApplication::translate("CAlarmRun", "The alarm has no sound chosen (media kind %1).")
            .arg(failure.nValue);
    case COpenFailure::ECause::Failed:
        return QCoreApplication::translate("CAlarmRun", "The alarm could not open %1:\n%2")
            .arg(strName, QString::fromStdString(failure.strWhy));
    case COpenFailure::ECause::NoAnswer:
        return QCoreApplication::translate("CAlarmRun", "The alarm could not open %1:\n%2")
            .arg(strName,
                 QCoreApplication::translate("CAlarmRun", "The program that opens it did not start within %1 seconds.")
                     .arg(failure.nValue));
    }
    return {};
}

void CWakeDlg::ShowOpenFailure(const COpenFailure& failure)
{
    m_services.messageBox.Show(OpenFailureText(failure).toStdString());
}

bool CWakeDlg::AskDisarm(CTime nextAlarm)
{
    return m_services.messageBox.Ask(QCoreApplication::translate("CAlarmRun",
                                                                 "The next alarm is set for %1.\nDisarm it?")
                                         .arg(TimeText().Moment(nextAlarm))
                                         .toStdString());
}

void CWakeDlg::FatalTimerFailure()
{
    m_services.messageBox.Show(QCoreApplication::translate("CAlarmRun", "Can't Initialize Alarm Timer").toStdString());
    std::exit(1);
}

// ---------------------------------------------------------------------------
// Run and Test

void CWakeDlg::OnRun()
{
    m_weekForm.PressRun(m_run, m_services.clock.Now());
}

void CWakeDlg::OnTest()
{
    m_weekForm.PressTest(m_run);
}

// ---------------------------------------------------------------------------
// Keys and closing

bool CWakeDlg::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    const QEvent::Type type = pEvent->type();
    // A button's mnemonic arrives as a Shortcut event and not as a key press, so both types are
    // weighed.
    if (type != QEvent::KeyPress && type != QEvent::Shortcut)
        return false;
    // The day tab shortcuts are delivered to their QShortcut objects, which are not widgets. They
    // drop out here and work as usual.
    auto* pWidget = qobject_cast<QWidget*>(pWatched);
    // The filter is installed on the application, so it also sees the keys of message boxes and
    // other dialogs. Those have a different window and pass through.
    if (!pWidget || pWidget->window() != this)
        return false;
    // Only a KeyPress may be cast to QKeyEvent. A Shortcut event is of another class, so its key
    // stays 0 and it is told by its type below.
    const int nKey = type == QEvent::KeyPress ? static_cast<QKeyEvent*>(pEvent)->key() : 0;
    EWindowKey key = EWindowKey::Other;
    if (type == QEvent::Shortcut)
        key = EWindowKey::Mnemonic;
    else if (nKey == Qt::Key_Escape)
        key = EWindowKey::Escape;
    else if (nKey == Qt::Key_Return || nKey == Qt::Key_Enter)
        key = EWindowKey::Enter;
    // A true answer swallows the event, so neither the focused widget nor QDialog's own handling
    // of Escape and Enter gets it. The two flags tell whether the key went to a push button, and
    // whether that button is Run or Test.
    return m_weekForm.PressKey(m_run, key, qobject_cast<QPushButton*>(pWidget) != nullptr,
                               pWatched == m_btnRun || pWatched == m_btnTest);
}

void CWakeDlg::CloseWindow(bool bOK)
{
    if (bOK)
        accept();
    else
        reject();
}

void CWakeDlg::SayNoCd()
{
    m_services.messageBox.Show(tr("No CD or CDROM detected").toStdString());
}

ESaveAnswer CWakeDlg::AskSave()
{
    switch (m_services.messageBox.AskSave(tr("Save the week before quitting?").toStdString())) {
    case CMessageBox::SaveAnswer::Save: return ESaveAnswer::Save;
    case CMessageBox::SaveAnswer::Discard: return ESaveAnswer::Discard;
    default: return ESaveAnswer::Cancel;
    }
}

bool CWakeDlg::AskQuitWhileArmed()
{
    return m_services.messageBox.Ask(tr("The alarm is set for %1.\nQuit Dozemark and cancel it?")
                                         .arg(TimeText().Moment(m_run.AlarmMoment()))
                                         .toStdString());
}

void CWakeDlg::showEvent(QShowEvent* pEvent)
{
    QDialog::showEvent(pEvent);
    // Undoes what the constructor and hideEvent set, so the countdown shows again when the window
    // comes back from the tray.
    m_run.SetDisplayShown(true);
}

void CWakeDlg::hideEvent(QHideEvent* pEvent)
{
    QDialog::hideEvent(pEvent);
    // Hidden in the tray, nothing ticks: the alarm timer alone watches the moment.
    m_run.SetDisplayShown(false);
}

void CWakeDlg::closeEvent(QCloseEvent* pEvent)
{
    // The question comes before OnClose, because OnClose ends the run. An ignored event keeps the
    // window open with the run untouched.
    if (!m_weekForm.ConfirmQuit()) {
        pEvent->ignore();
        return;
    }
    OnClose();
    QDialog::closeEvent(pEvent);
}

void CWakeDlg::OnClose()
{
    m_run.End();
}

void CWakeDlg::OnOK()
{
    // Quit has the say over whether the window may go, as it has in OnTrayExit. This way ends the
    // dialog as accepted, the tray's way as rejected.
    if (m_weekForm.Quit(m_run))
        CloseWindow(true);
}

// ---------------------------------------------------------------------------
// Schedule files

void CWakeDlg::OnSaveAs()
{
    SaveWeekAs();
}

bool CWakeDlg::SaveWeekAs()
{
    if (!m_weekForm.Store())
        return false;
    if (const std::optional<int> nDay = FirstDayWithLineBreak(Week())) {
        m_services.messageBox.Show(tr("The media file of %1 holds a line break, which a schedule file cannot keep. "
                                      "Nothing was saved.")
                                       .arg(tr(kDayNames[*nDay]))
                                       .toStdString());
        return false;
    }
    const std::optional<std::string> path = m_services.fileDialog.Save(tr(kScheduleFilter).toStdString(), "myalarm.dzm",
                                                                       "dzm");
    if (!path)
        return false;
    const QString strPath = ArgumentText(*path);
    const EStoreCause cause = m_services.scheduleStore.Save(FileNameBytes(strPath), Week());
    if (cause != EStoreCause::None) {
        m_services.messageBox.Show(StoreFaultText({cause, {}}, strPath).toStdString(), CMessageBox::Icon::Stop);
        return false;
    }
    m_weekForm.MarkSaved();
    SetScheduleFile(strPath);
    return true;
}

void CWakeDlg::OnLoad()
{
    if (const std::optional<std::string> path = m_services.fileDialog.Open(tr(kScheduleFilter).toStdString()))
        LoadSchedule(ArgumentText(*path));
}

bool CWakeDlg::LoadSchedule(const QString& strPath)
{
    QString strError;
    const EStoreCause cause = LoadScheduleQuietly(strPath, &strError);
    if (cause != EStoreCause::None)
        m_services.messageBox.Show(strError.toStdString(), CMessageBox::Icon::Stop);
    return cause == EStoreCause::None;
}

EStoreCause CWakeDlg::LoadScheduleQuietly(const QString& strPath, QString* pstrError)
{
    CWeek week = Week();
    const CStoreFault fault = m_services.scheduleStore.Load(FileNameBytes(strPath), week, m_services.clock.Now());
    if (fault.cause == EStoreCause::None) {
        m_editor.Load(week, m_services.clock.Now());
        ShowLoadedWeek(strPath);
    } else if (pstrError) {
        *pstrError = StoreFaultText(fault, strPath);
    }
    return fault.cause;
}

// Takes a week already in memory and reads no file, yet strPath still becomes the schedule file,
// as after a load.
void CWakeDlg::UseKeptWeek(const CWeek& week, const QString& strPath)
{
    m_editor.Load(week, m_services.clock.Now());
    ShowLoadedWeek(strPath);
}

void CWakeDlg::ShowLoadedWeek(const QString& strPath)
{
    // SetCurSel raises no SelChange, so the day change handlers do not store the old form over the
    // new week. For the same reason the form is not refilled by itself, and ShowDay has to be
    // called next.
    m_tabDays->SetCurSel(m_editor.CurrentDay());
    m_weekForm.ShowDay();
    // The week just shown becomes the state that later edits are measured against, so quitting
    // straight after a load finds nothing to save.
    m_weekForm.MarkSaved();
    SetScheduleFile(strPath);
}
