// The main window: its construction and start-up, Run and Test, what its
// run-and-ring machine asks of it, schedule files, and the keys and events
// that would end or hide it.
#include "ui/WakeDlg.h"

#include "PathText.h"
#include "platform/Clock.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Opener.h"
#include "res/Pictures.h"
#include "res/StringTable.h"
#include "res/resource.h"
#include "schedule/Countdown.h"
#include "schedule/TwelveHour.h"
#include "schedule/Week.h"
#include "ui/CountdownText.h"
#include "platform/ScheduleStore.h"
#include "ui/RadioButton.h"
#include "ui/SpinButtonCtrl.h"
#include "ui/StoreFaultText.h"
#include "ui/TabCtrl.h"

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
const char* const kDayNames[] = {
    QT_TRANSLATE_NOOP("CWakeDlg", "Sunday"),   QT_TRANSLATE_NOOP("CWakeDlg", "Monday"),
    QT_TRANSLATE_NOOP("CWakeDlg", "Tuesday"),  QT_TRANSLATE_NOOP("CWakeDlg", "Wednesday"),
    QT_TRANSLATE_NOOP("CWakeDlg", "Thursday"), QT_TRANSLATE_NOOP("CWakeDlg", "Friday"),
    QT_TRANSLATE_NOOP("CWakeDlg", "Saturday")};
const char* const kScheduleFilter =
    QT_TRANSLATE_NOOP("CWakeDlg", "Dozemark Files (*.dzm)|*.dzm|All Files (*.*)|*.*||");

} // namespace

CWakeDlg::CWakeDlg(const CWakeServices& services, QWidget* pParent)
    : QDialog(pParent),
      m_services(services),
      m_days(MakeWeek(services.clock.Now())),
      m_icon(LoadResIcon(IDR_MAINFRAME)),
      m_run(*this, services.clock, services.alarmTimer, services.toneOutput)
{
    setWindowTitle(QStringLiteral("Dozemark"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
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

CWakeDlg::~CWakeDlg() = default;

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
            if (StoreFormBeforeClick())
                (this->*pHandler)();
        });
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
    m_b24Hour = Saved24Hour();
    UpdateData(false);

    setWindowIcon(m_icon);
    m_form.strMediaFile = QString();

    for (int i = 0; i < 7; ++i)
        m_tabDays->InsertItem(i, tr(kDayTabs[i]));

    ApplyClock();
    m_spinMinute->SetRange(0, 59);
    m_spinMinute->SetDigits(2);
    m_editMinute->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), m_editMinute));

    m_progress->setRange(0, 100);
    SetProgressPos(0);

    const CTime now = m_services.clock.Now();
    const int nToday = now.GetLocalFields().nDayOfWeek;
    m_tabDays->SetCurSel(nToday);
    SpreadWeekFromNow(m_days, now);

    // The start-up form: time, path, Skip Today, track and date only.
    m_pDay = &m_days[static_cast<std::size_t>(nToday)];
    ShowTimeAndTextsInForm();
    UpdateData(false);

    if (MediaButton(m_pDay->m_nMediaKind))
        ChooseMediaKind(m_pDay->m_nMediaKind);

    InitCdControls();

    m_sldBeep->setRange(37, 15000);
    m_sldBeep->setPageStep((15000 - 37) / 5);
    SetBeepFrequency(500);
    UpdateData(false);

    InitMenusAndTray();
    UpdateStatus();
    MarkWeekSaved();

    m_chkSkip->setFocus(Qt::OtherFocusReason);
}

void CWakeDlg::ApplyClock()
{
    m_spinHour->SetRange(m_b24Hour ? 0 : 1, m_b24Hour ? 23 : 12);
    m_radAm->setVisible(!m_b24Hour);
    m_radPm->setVisible(!m_b24Hour);
}

void CWakeDlg::SetProgressPos(int nPos)
{
    m_progress->setValue(std::clamp(nPos, m_progress->minimum(), m_progress->maximum()));
}

// ---------------------------------------------------------------------------
// What the run-and-ring machine asks of the window

void CWakeDlg::SetRunCaption(const QString& strCaption)
{
    m_btnRun->setText(strCaption);
    // The tip says what a press does now.
    m_btnRun->setToolTip(LoadResString(strCaption == CAlarmRun::tr("&Run") ? IDC_RUN : IDS_RUN_STOP));
}

void CWakeDlg::SetTestCaption(const QString& strCaption)
{
    m_btnTest->setText(strCaption);
}

void CWakeDlg::ShowCountdown(const CCountdown& tick)
{
    // The percent text is "100%" exactly when the moment has come.
    m_form.strTimeLeft = CountdownText(tick);
    m_form.strPercent = QString::fromStdString(tick.strPercent);
    UpdateData(false);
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

int CWakeDlg::MediaKind()
{
    return m_pDay->m_nMediaKind;
}

int CWakeDlg::BeepFrequency()
{
    return m_form.nBeepFreq;
}

QString CWakeDlg::OpenMedia(bool bAlarm)
{
    // The verdict comes back from the event loop; an armed alarm whose
    // opening fails then falls back to beeping, a test only says why.
    const std::string strTarget = m_pDay->m_nMediaKind == MEDIA_LOCAL ? FormMediaPath() : CdTrackTarget();
    QPointer<CWakeDlg> self(this);
    m_services.opener.Open(strTarget, [self, bAlarm](const std::string& strFailure) {
        if (self)
            self->m_run.OnOpenVerdict(QString::fromStdString(strFailure), bAlarm);
    });
    return FromPath(strTarget);
}

bool CWakeDlg::Ask(const QString& strQuestion)
{
    return m_services.messageBox.Ask(this, strQuestion);
}

void CWakeDlg::ShowMessage(const QString& strText)
{
    m_services.messageBox.Show(this, strText);
}

void CWakeDlg::Fatal(const QString& strText)
{
    m_services.messageBox.Show(this, strText);
    std::exit(1);
}

// ---------------------------------------------------------------------------
// Run and Test

void CWakeDlg::OnRun()
{
    // Stop needs no valid form; arming stores it first, and a form that does
    // not validate arms nothing.
    if (!m_run.IsRunning()) {
        if (!UpdateData(true))
            return;
        StoreMembersInDay();
    }
    const CTime now = m_services.clock.Now();

    if (m_pDay->m_nMediaKind == MEDIA_CD && !m_radCd->isEnabled() && !m_run.IsRunning()) {
        m_services.messageBox.Show(this, tr("No CD or CDROM detected"));
        ChooseMediaKind(MEDIA_BEEP);
        return;
    }
    m_run.Run(m_days, now);
    UpdateStatus();
}

void CWakeDlg::OnTest()
{
    // While an armed alarm rings, Test (locked then) offers Snooze instead.
    if (m_run.CanSnooze()) {
        OnSnooze();
        return;
    }
    if (!m_run.IsTesting() && !UpdateData(true))
        return;
    m_run.Test();
}

void CWakeDlg::OnTimer()
{
    m_run.Tick();
}

// ---------------------------------------------------------------------------
// Keys and closing

bool CWakeDlg::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    const QEvent::Type type = pEvent->type();
    if (type != QEvent::KeyPress && type != QEvent::Shortcut)
        return false;
    auto* pWidget = qobject_cast<QWidget*>(pWatched);
    if (!pWidget || pWidget->window() != this)
        return false;
    const int nKey = type == QEvent::KeyPress ? static_cast<QKeyEvent*>(pEvent)->key() : 0;
    const bool bEnter = nKey == Qt::Key_Return || nKey == Qt::Key_Enter;
    if (m_run.IsRinging()) {
        // While it beeps, the window's keyboard interface rests: Escape,
        // Enter and the mnemonics do nothing, so no key hides or ends it,
        // but for Stop's and Snooze's own (Alt+O, Alt+N). Space still
        // presses the focused button.
        if (type == QEvent::Shortcut)
            return pWatched != m_btnRun && pWatched != m_btnTest;
        return nKey == Qt::Key_Escape || bEnter;
    }
    // While armed, Escape and Enter on anything but a button would end the
    // program and the alarm with it: ask first.
    if (m_run.State() == CAlarmRun::EState::Armed &&
        (nKey == Qt::Key_Escape || (bEnter && !qobject_cast<QPushButton*>(pWidget)))) {
        if (AskQuitWhileArmed())
            OnOK();
        return true;
    }
    // Escape would end the program at once, and the week with it.
    if (nKey == Qt::Key_Escape) {
        if (ConfirmQuit())
            reject();
        return true;
    }
    return false;
}

bool CWakeDlg::ConfirmQuit()
{
    if (!StoreFormInDay())
        return false;
    if (WeekText() == m_strSavedWeek)
        return true;
    switch (m_services.messageBox.AskSave(this, tr("Save the week before quitting?"))) {
    case CMessageBox::SaveAnswer::Save: return SaveWeekAs();
    case CMessageBox::SaveAnswer::Discard: return true;
    default: return false;
    }
}

void CWakeDlg::MarkWeekSaved()
{
    // As the form holds it: the controls may show an entry's values
    // slightly otherwise (a drive that is not there, say).
    const CWeek week = m_days;
    if (UpdateData(true))
        StoreMembersInDay();
    m_strSavedWeek = WeekText();
    m_days = week;
}

std::string CWakeDlg::WeekText() const
{
    std::string strText;
    ScheduleStore::WeekText(m_days, strText);
    return strText;
}

bool CWakeDlg::AskQuitWhileArmed()
{
    return m_services.messageBox.Ask(
        this, tr("The alarm is set for %1.\nQuit Dozemark and cancel it?").arg(TimeText().Moment(m_run.AlarmMoment())));
}

QString CWakeDlg::MomentText(CTime moment)
{
    return TimeText().Moment(moment);
}

void CWakeDlg::showEvent(QShowEvent* pEvent)
{
    QDialog::showEvent(pEvent);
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
    if (!ConfirmQuit()) {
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
    if (!ConfirmQuit())
        return;
    m_run.End();
    if (UpdateData(true))
        accept();
}

// ---------------------------------------------------------------------------
// Schedule files

void CWakeDlg::OnSaveAs()
{
    SaveWeekAs();
}

bool CWakeDlg::SaveWeekAs()
{
    if (!StoreFormInDay())
        return false;
    if (const std::optional<int> nDay = ScheduleStore::FirstDayWithLineBreak(m_days)) {
        m_services.messageBox.Show(
            this, tr("The media file of %1 holds a line break, which a schedule file cannot keep. "
                     "Nothing was saved.")
                      .arg(tr(kDayNames[*nDay])));
        return false;
    }
    const std::optional<QString> path =
        m_services.fileDialog.Save(nullptr, tr(kScheduleFilter), QStringLiteral("myalarm.dzm"),
                                   QStringLiteral("dzm"));
    if (!path)
        return false;
    const EStoreCause cause = ScheduleStore::Save(*path, m_days);
    if (cause != EStoreCause::None) {
        m_services.messageBox.Show(this, StoreFaultText({cause, {}}, *path), CMessageBox::Icon::Stop);
        return false;
    }
    MarkWeekSaved();
    SetScheduleFile(*path);
    return true;
}

void CWakeDlg::OnLoad()
{
    if (const std::optional<QString> path = m_services.fileDialog.Open(nullptr, tr(kScheduleFilter)))
        LoadSchedule(*path);
}

bool CWakeDlg::LoadSchedule(const QString& strPath)
{
    QString strError;
    const EStoreCause cause = LoadScheduleQuietly(strPath, &strError);
    if (cause != EStoreCause::None)
        m_services.messageBox.Show(this, strError, CMessageBox::Icon::Stop);
    return cause == EStoreCause::None;
}

EStoreCause CWakeDlg::LoadScheduleQuietly(const QString& strPath, QString* pstrError)
{
    const CStoreFault fault = ScheduleStore::Load(strPath, m_days, m_services.clock.Now());
    if (fault.cause == EStoreCause::None)
        ShowLoadedWeek(strPath);
    else if (pstrError)
        *pstrError = StoreFaultText(fault, strPath);
    return fault.cause;
}

void CWakeDlg::UseKeptWeek(const CWeek& week, const QString& strPath)
{
    m_days = week;
    ShowLoadedWeek(strPath);
}

void CWakeDlg::ShowLoadedWeek(const QString& strPath)
{
    // Each entry goes to its own next date, today included, as at start-up.
    const int nToday = SpreadWeekFromNow(m_days, m_services.clock.Now());
    m_tabDays->SetCurSel(nToday);
    m_pDay = &m_days[static_cast<std::size_t>(nToday)];
    ShowDayInForm();
    MarkWeekSaved();
    SetScheduleFile(strPath);
}
