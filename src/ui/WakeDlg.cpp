#include "ui/WakeDlg.h"

#include "platform/Clock.h"
#include "ui/DataExchange.h"
#include "platform/DialogUnits.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/NotificationArea.h"
#include "ui/RadioButton.h"
#include "ui/ScheduleStore.h"
#include "ui/SpinButtonCtrl.h"
#include "ui/TabCtrl.h"
#include "res/Pictures.h"
#include "res/StringTable.h"
#include "res/resource.h"
#include "schedule/Countdown.h"
#include "schedule/NextAlarm.h"
#include "schedule/TwelveHour.h"
#include "schedule/Week.h"
#include "sound/CdDrives.h"
#include "sound/CdTrackPath.h"
#include "platform/Opener.h"
#include "sound/ToneOutput.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabBar>

#include <utility>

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
const char* const kOpenFailure = QT_TRANSLATE_NOOP("CWakeDlg", "The alarm could not open %1:\n%2");

QString FromPath(const std::string& str)
{
    return QFile::decodeName(QByteArray::fromStdString(str));
}

std::string ToPath(const QString& str)
{
    return QFile::encodeName(str).toStdString();
}

// The media kinds with their radio buttons and the buttons' handlers.
struct CMediaKind {
    int nKind;
    int nRadio;
    void (CWakeDlg::*pHandler)();
};
const CMediaKind kMediaKinds[] = {
    {MEDIA_LOCAL, IDC_LOCAL, &CWakeDlg::OnLocal},
    {MEDIA_CD, IDC_CD, &CWakeDlg::OnCd},
    {MEDIA_BEEP, IDC_BEEP, &CWakeDlg::OnBeep},
};

// The entry of a media kind; none for a kind outside 1..3.
const CMediaKind* FindMediaKind(int nKind)
{
    for (const CMediaKind& kind : kMediaKinds)
        if (kind.nKind == nKind)
            return &kind;
    return nullptr;
}

// Labels and frames carry the template's identifier for static controls.
constexpr int IDC_STATIC = -1;

// A control's identifier and its resource symbol, which is its object name.
#define CTRL(id) id, #id

QString Hz(int nFreq)
{
    return QStringLiteral("%1%2").arg(nFreq).arg(QStringLiteral("Hz"));
}

} // namespace

CWakeDlg::CWakeDlg(const CWakeServices& services, QWidget* pParent)
    : QDialog(pParent),
      m_days(MakeWeek(services.clock.Now())),
      m_hIcon(LoadResIcon(IDR_MAINFRAME)),
      m_services(services),
      m_run(*this, services.clock, services.alarmTimer, services.toneOutput)
{
    setWindowTitle(QStringLiteral("Dozemark"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    CreateControls();
    ConnectHandlers();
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

// ---------------------------------------------------------------------------
// The window template

void CWakeDlg::CreateControls()
{
    const CDialogUnits du(font());
    setFixedSize(du.X(275), du.Y(156));

    auto add = [&](QWidget* p, int nID, const char* pszSymbol, const char* pszName, int x, int y, int cx, int cy) {
        p->setGeometry(du.Rect(x, y, cx, cy));
        p->setProperty("ctrlId", nID);
        p->setObjectName(QLatin1String(pszSymbol));
        if (pszName)
            p->setAccessibleName(tr(pszName));
        if (nID != IDC_STATIC)
            m_controls[nID] = p;
        return p;
    };
    auto button = [&](int nID, const char* pszSymbol, const char* pszCaption, int x, int y, int cx, int cy) {
        const QString strCaption = tr(pszCaption);
        auto* p = new QPushButton(strCaption, this);
        add(p, nID, pszSymbol, nullptr, x, y, cx, cy);
        // A button's name follows its caption ("Run", then "Stop"); a caption
        // on two lines is named on one.
        if (strCaption.contains(u'\n'))
            p->setAccessibleName(QString(strCaption).remove(u'&').replace(u'\n', u' '));
        p->setAutoDefault(true);
        return p;
    };
    auto edit = [&](int nID, const char* pszSymbol, const char* pszName, int x, int y, int cx, int cy, bool bReadOnly) {
        auto* p = new QLineEdit(this);
        add(p, nID, pszSymbol, pszName, x, y, cx, cy);
        p->setReadOnly(bReadOnly);
        if (bReadOnly) {
            // Read-only fields show what lies beneath them, as labels do.
            p->setFocusPolicy(Qt::ClickFocus);
            QPalette pal = p->palette();
            pal.setColor(QPalette::Base, Qt::transparent);
            p->setPalette(pal);
        }
        return p;
    };
    auto radio = [&](int nID, const char* pszSymbol, const char* pszCaption, int x, int y, int cx, int cy) {
        auto* p = new CRadioButton(tr(pszCaption), this);
        add(p, nID, pszSymbol, pszCaption, x, y, cx, cy);
        return p;
    };

    // In template order, which is the tab order.
    auto* pSkip = new QCheckBox(tr("Skip Today"), this);
    add(pSkip, CTRL(IDC_SKIP_TODAY), QT_TR_NOOP("Skip Today"), 17, 41, 51, 10);
    button(CTRL(IDC_UPDATE_TIME), QT_TR_NOOP("Update\nTime"), 77, 40, 34, 19);
    auto* pHour = edit(CTRL(IDC_HOUR), QT_TR_NOOP("Hour"), 125, 38, 22, 14, false);
    pHour->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), pHour));
    m_spinHour = new CSpinButtonCtrl(pHour, this);
    add(m_spinHour, CTRL(IDC_HOUR_SPIN), QT_TR_NOOP("Hour arrows"), 134, 40, 10, 10);
    auto* pMinute = edit(CTRL(IDC_MINUTE), QT_TR_NOOP("Minute"), 167, 38, 22, 14, false);
    m_spinMinute = new CSpinButtonCtrl(pMinute, this);
    add(m_spinMinute, CTRL(IDC_MINUTE_SPIN), QT_TR_NOOP("Minute arrows"), 169, 38, 10, 14);
    auto* pAm = radio(CTRL(IDC_AM), QT_TR_NOOP("AM"), 195, 36, 25, 10);
    auto* pPm = radio(CTRL(IDC_PM), QT_TR_NOOP("PM"), 195, 45, 25, 10);
    auto* pLocal = radio(CTRL(IDC_LOCAL), QT_TR_NOOP("Local"), 16, 72, 33, 10);
    m_editMediaFile = edit(CTRL(IDC_MEDIA_FILE), QT_TR_NOOP("Media file"), 50, 70, 123, 14, false);
    // A line break in a path would shift every later line of a schedule file.
    m_editMediaFile->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\\r\\n]*")), m_editMediaFile));
    m_btnBrowse = button(CTRL(IDC_BROWSE), QT_TR_NOOP("&Browse"), 184, 70, 33, 14);
    auto* pCd = radio(CTRL(IDC_CD), QT_TR_NOOP("CD"), 16, 90, 24, 12);
    m_lstDrive = new QListWidget(this);
    add(m_lstDrive, CTRL(IDC_DRIVE), QT_TR_NOOP("Drive"), 74, 89, 29, 10);
    m_lstDrive->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_lstDrive->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lstDrive->setSortingEnabled(true);
    m_cboTrack = new QComboBox(this);
    add(m_cboTrack, CTRL(IDC_TRACK), QT_TR_NOOP("Track"), 147, 88, 26, 78);
    m_cboTrack->resize(m_cboTrack->width(), std::max(du.Y(12), m_cboTrack->sizeHint().height()));
    button(CTRL(IDC_CD_REFRESH), QT_TR_NOOP("&CD\nRefresh"), 184, 87, 33, 21);
    auto* pBeep = radio(CTRL(IDC_BEEP), QT_TR_NOOP("Beep"), 15, 112, 33, 10);
    m_sldBeep = new QSlider(Qt::Horizontal, this);
    add(m_sldBeep, CTRL(IDC_BEEP_SLIDER), QT_TR_NOOP("Beep frequency"), 82, 113, 93, 10);
    m_sldBeep->setTickPosition(QSlider::NoTicks);
    button(CTRL(IDC_DEFAULT_FREQ), QT_TR_NOOP("&Default"), 184, 110, 33, 14);
    button(CTRL(IDC_SAVE_AS), QT_TR_NOOP("&Save As"), 234, 17, 36, 16);
    button(CTRL(IDC_LOAD), QT_TR_NOOP("&Load"), 234, 37, 36, 16);
    m_btnTest = button(CTRL(IDC_TEST), QT_TR_NOOP("&Test"), 234, 57, 36, 16);
    m_btnRun = button(CTRL(IDC_RUN), QT_TR_NOOP("&Run"), 234, 77, 36, 16);
    button(CTRL(IDC_ABOUT), QT_TR_NOOP("&About"), 234, 97, 36, 16);
    QPushButton* pOK = button(CTRL(IDOK), QT_TR_NOOP("&Exit"), 234, 117, 36, 16);
    pOK->setDefault(true);
    auto* pClock = new QLabel(this);
    add(pClock, CTRL(IDC_STATIC), QT_TR_NOOP("Clock"), 146, 37, 20, 20);
    pClock->setPixmap(LoadResIcon(IDI_CLOCK).pixmap(32, 32));
    pClock->resize(32, 32);
    auto* pDriveLabel = new QLabel(tr("Drive\nLetter"), this);
    add(pDriveLabel, CTRL(IDC_STATIC), QT_TR_NOOP("Drive Letter"), 50, 89, 20, 17);
    auto* pTrackLabel = new QLabel(tr("Track\nNum"), this);
    add(pTrackLabel, CTRL(IDC_STATIC), QT_TR_NOOP("Track Num"), 117, 89, 20, 17);
    for (QLabel* p : {pDriveLabel, pTrackLabel})
        p->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* pFreq = edit(CTRL(IDC_BEEP_FREQ), QT_TR_NOOP("Frequency"), 50, 111, 30, 12, true);
    pFreq->setFrame(false);
    auto* pMedia = new QGroupBox(tr("Media "), this);
    add(pMedia, CTRL(IDC_STATIC), QT_TR_NOOP("Media"), 10, 61, 212, 67);
    // The long date is wider in this font than the template allows: the
    // field reaches to the "Alarm Time" box and its font shrinks to fit the
    // longest date.
    auto* pDate = edit(CTRL(IDC_DATE), QT_TR_NOOP("Date"), 16, 25, 102, 13, true);
    pDate->setFrame(false);
    QFont dateFont = pDate->font();
    const QString strLongest = QStringLiteral("Wednesday, September 30, 2026");
    while (dateFont.pointSizeF() > 6 && QFontMetrics(dateFont).horizontalAdvance(strLongest) > pDate->width() - 6)
        dateFont.setPointSizeF(dateFont.pointSizeF() - 0.5);
    pDate->setFont(dateFont);
    m_progress = new QProgressBar(this);
    add(m_progress, CTRL(IDC_PROGRESS), QT_TR_NOOP("Progress"), 4, 139, 173, 8);
    m_progress->setTextVisible(false);
    auto* pPercent = edit(CTRL(IDC_PERCENT), QT_TR_NOOP("Percent"), 186, 138, 20, 12, true);
    pPercent->setFrame(false);
    auto* pAlarmTime = new QGroupBox(tr("Alarm Time"), this);
    add(pAlarmTime, CTRL(IDC_STATIC), QT_TR_NOOP("Alarm Time"), 119, 26, 103, 34);
    edit(CTRL(IDC_TIME_LEFT), QT_TR_NOOP("Time left"), 211, 137, 59, 13, true);
    m_tabDays = new CTabCtrl(this);
    add(m_tabDays, CTRL(IDC_DAY_TAB), QT_TR_NOOP("Days"), 4, 6, 225, 128);
    m_tabDays->TabBar()->setAccessibleName(tr("Days"));
    m_tabDays->TabBar()->setFocusPolicy(Qt::StrongFocus);
    for (QWidget* p : {static_cast<QWidget*>(pMedia), static_cast<QWidget*>(pAlarmTime)})
        p->setFocusPolicy(Qt::NoFocus);

    // The up-down controls sit inside their fields' right edge.
    m_spinHour->AttachToBuddy(du.X(10));
    m_spinMinute->AttachToBuddy(du.X(10));

    // The first control of the template lies on top, the tab control beneath all.
    const QList<QWidget*> order = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        (*it)->raise();

    CRadioButton::MakeGroup({pAm, pPm});
    CRadioButton::MakeGroup({pLocal, pCd, pBeep});
}

void CWakeDlg::ConnectHandlers()
{
    // Only signals that the user's own actions raise (clicks, activation,
    // the guarded tab and list changes, and value changes the program makes
    // with signals blocked), so the program's own settings run no handler.
    auto clicked = [this](int nID, void (CWakeDlg::*pHandler)()) {
        connect(static_cast<QAbstractButton*>(GetDlgItem(nID)), &QAbstractButton::clicked, this, pHandler);
    };
    // A click on AM/PM or a media button keeps what was typed: the form is
    // stored into the entry before the handler acts.
    for (const auto& [nID, pHandler] : {std::pair{IDC_AM, &CWakeDlg::OnAm}, std::pair{IDC_PM, &CWakeDlg::OnPm},
                                        std::pair{IDC_LOCAL, &CWakeDlg::OnLocal}, std::pair{IDC_CD, &CWakeDlg::OnCd},
                                        std::pair{IDC_BEEP, &CWakeDlg::OnBeep}})
        connect(static_cast<QAbstractButton*>(GetDlgItem(nID)), &QAbstractButton::clicked, this,
                [this, pHandler] {
                    if (StoreFormBeforeClick())
                        (this->*pHandler)();
                });
    clicked(IDC_ABOUT, &CWakeDlg::OnAbout);
    clicked(IDC_TEST, &CWakeDlg::OnTest);
    clicked(IDC_BROWSE, &CWakeDlg::OnBrowse);
    clicked(IDC_RUN, &CWakeDlg::OnRun);
    clicked(IDC_DEFAULT_FREQ, &CWakeDlg::OnDefaultFreq);
    clicked(IDC_UPDATE_TIME, &CWakeDlg::OnUpdateTime);
    clicked(IDC_CD_REFRESH, &CWakeDlg::OnCdRefresh);
    clicked(IDC_SAVE_AS, &CWakeDlg::OnSaveAs);
    clicked(IDC_LOAD, &CWakeDlg::OnLoad);
    clicked(IDOK, &CWakeDlg::OnOK);
    // A click on a box the program showed indeterminate leaves it two-state.
    connect(static_cast<QCheckBox*>(GetDlgItem(IDC_SKIP_TODAY)), &QCheckBox::clicked, this,
            [this] { static_cast<QCheckBox*>(GetDlgItem(IDC_SKIP_TODAY))->setTristate(false); });
    connect(m_tabDays, &CTabCtrl::SelChange, this, [this] {
        OnSelchangingDayTab();
        OnSelchangeDayTab();
    });
    connect(m_sldBeep, &QSlider::valueChanged, this, &CWakeDlg::OnHScroll);
    connect(m_lstDrive, &QListWidget::currentRowChanged, this, &CWakeDlg::OnSelchangeDrive);
    connect(m_cboTrack, &QComboBox::activated, this, &CWakeDlg::OnSelendokTrack);
}

QWidget* CWakeDlg::GetDlgItem(int nID) const
{
    const auto it = m_controls.find(nID);
    return it == m_controls.end() ? nullptr : it->second;
}

void CWakeDlg::EnableDlgItem(int nID, bool bEnable)
{
    GetDlgItem(nID)->setEnabled(bEnable);
}

void CWakeDlg::CheckRadioButton(int nIDFirst, int nIDLast, int nIDCheck)
{
    for (int nID = nIDFirst; nID <= nIDLast; ++nID)
        if (auto* p = qobject_cast<QRadioButton*>(GetDlgItem(nID)))
            p->setChecked(nID == nIDCheck);
}

int CWakeDlg::GetCheckedRadioButton(int nIDFirst, int nIDLast) const
{
    for (int nID = nIDFirst; nID <= nIDLast; ++nID) {
        auto* p = qobject_cast<QRadioButton*>(GetDlgItem(nID));
        if (p && p->isChecked())
            return nID;
    }
    return 0;
}

void CWakeDlg::CheckDlgButton(int nID, int nCheck)
{
    static_cast<QAbstractButton*>(GetDlgItem(nID))->setChecked(nCheck != 0);
}

// ---------------------------------------------------------------------------
// Data exchange

bool CWakeDlg::DoDataExchange(CDataExchange& dx)
{
    auto* pHour = static_cast<QLineEdit*>(GetDlgItem(IDC_HOUR));
    auto* pMinute = static_cast<QLineEdit*>(GetDlgItem(IDC_MINUTE));
    // Stops at the first control that fails.
    return dx.Text(static_cast<QLineEdit*>(GetDlgItem(IDC_DATE)), m_form.strDate) &&
        dx.Text(pHour, m_form.nHour) && dx.MinMaxInt(pHour, m_form.nHour, 0, 12) &&
        dx.Text(pMinute, m_form.nMinute) && dx.MinMaxInt(pMinute, m_form.nMinute, 0, 59) &&
        dx.Check(static_cast<QCheckBox*>(GetDlgItem(IDC_SKIP_TODAY)), m_form.nSkip) &&
        dx.Text(m_editMediaFile, m_form.strMediaFile) &&
        dx.Text(static_cast<QLineEdit*>(GetDlgItem(IDC_TIME_LEFT)), m_form.strTimeLeft) &&
        dx.Text(static_cast<QLineEdit*>(GetDlgItem(IDC_PERCENT)), m_form.strPercent) &&
        dx.Slider(m_sldBeep, m_form.nBeepFreq) &&
        dx.Text(static_cast<QLineEdit*>(GetDlgItem(IDC_BEEP_FREQ)), m_form.strBeepFreq) &&
        dx.CBIndex(m_cboTrack, m_form.nTrack);
}

bool CWakeDlg::UpdateData(bool bSaveAndValidate)
{
    CDataExchange dx(bSaveAndValidate, m_services.messageBox, this);
    // Writing the controls must not look like the user's own change.
    const QSignalBlocker blockSlider(m_sldBeep);
    return DoDataExchange(dx);
}

// ---------------------------------------------------------------------------
// Lock groups

void CWakeDlg::LockCdControls(bool bLock)
{
    EnableDlgItem(IDC_CD, !bLock);
    EnableDlgItem(IDC_TRACK, !bLock);
    if (!bLock) {
        EnableDlgItem(IDC_DRIVE, true);
        EnableDlgItem(IDC_CD_REFRESH, true);
    }
}

void CWakeDlg::LockLocalControls(bool bLock)
{
    for (int nID : {IDC_LOCAL, IDC_MEDIA_FILE, IDC_BROWSE})
        EnableDlgItem(nID, !bLock);
}

void CWakeDlg::LockBeepControls(bool bLock)
{
    EnableDlgItem(IDC_BEEP, !bLock);
}

void CWakeDlg::LockDayOptionControls(bool bLock)
{
    for (int nID : {IDC_SKIP_TODAY, IDC_UPDATE_TIME})
        EnableDlgItem(nID, !bLock);
}

void CWakeDlg::LockTimeControls(bool bLock)
{
    for (int nID : {IDC_HOUR, IDC_MINUTE, IDC_AM, IDC_PM})
        EnableDlgItem(nID, !bLock);
}

void CWakeDlg::LockCommandsForTest(bool bLock)
{
    for (int nID : {IDC_SAVE_AS, IDC_LOAD, IDC_RUN, IDC_ABOUT})
        EnableDlgItem(nID, !bLock);
}

void CWakeDlg::LockCommandsForRun(bool bLock)
{
    for (int nID : {IDC_SAVE_AS, IDC_LOAD, IDC_TEST, IDC_ABOUT})
        EnableDlgItem(nID, !bLock);
}

void CWakeDlg::LockCdRefresh(bool bLock)
{
    EnableDlgItem(IDC_CD_REFRESH, !bLock);
}

// ---------------------------------------------------------------------------
// Initialisation

bool CWakeDlg::OnInitDialog()
{
    UpdateData(false);

    setWindowIcon(m_hIcon);
    m_form.strMediaFile = QString();

    for (int i = 0; i < 7; ++i)
        m_tabDays->InsertItem(i, tr(kDayTabs[i]));

    m_spinHour->SetRange(0, 12);
    m_spinMinute->SetRange(0, 59);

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

    for (const auto& [nID, pControl] : m_controls)
        pControl->setToolTip(LoadResString(nID));

    if (const CMediaKind* pKind = FindMediaKind(m_pDay->m_nMediaKind)) {
        CheckRadioButton(IDC_LOCAL, IDC_BEEP, pKind->nRadio);
        (this->*pKind->pHandler)();
    }

    InitCdControls();

    m_sldBeep->setRange(37, 15000);
    m_sldBeep->setPageStep((15000 - 37) / 5);
    m_form.nBeepFreq = 500;
    m_form.strBeepFreq = Hz(500);
    UpdateData(false);

    InitMenusAndTray();

    GetDlgItem(IDC_SKIP_TODAY)->setFocus(Qt::OtherFocusReason);
    return true;
}

void CWakeDlg::SetProgressPos(int nPos)
{
    m_progress->setValue(std::clamp(nPos, m_progress->minimum(), m_progress->maximum()));
}

// ---------------------------------------------------------------------------
// Day editing

void CWakeDlg::StoreFormInDay()
{
    UpdateData(true);
    StoreMembersInDay();
}

std::string CWakeDlg::FormMediaPath() const
{
    // The form shows the entry's bytes decoded, and a name that is not valid
    // UTF-8 does not decode back to the same bytes.
    if (m_form.strMediaFile == FromPath(m_pDay->m_strMediaFile))
        return m_pDay->m_strMediaFile;
    return ToPath(m_form.strMediaFile);
}

bool CWakeDlg::StoreFormBeforeClick()
{
    if (!UpdateData(true)) {
        CheckDlgButton(IDC_PM, m_pDay->m_bPM == 1);
        CheckDlgButton(IDC_AM, m_pDay->m_bPM != 1);
        if (const CMediaKind* pKind = FindMediaKind(m_pDay->m_nMediaKind))
            CheckRadioButton(IDC_LOCAL, IDC_BEEP, pKind->nRadio);
        return false;
    }
    StoreMembersInDay();
    return true;
}

void CWakeDlg::StoreMembersInDay()
{
    m_pDay->m_time = MakeAlarmMoment(*m_pDay, m_form.nHour, m_form.nMinute);
    m_pDay->m_bSkip = m_form.nSkip;
    m_pDay->m_strMediaFile = FormMediaPath();
    const int nRadio = GetCheckedRadioButton(IDC_LOCAL, IDC_BEEP);
    for (const CMediaKind& kind : kMediaKinds)
        if (kind.nRadio == nRadio)
            m_pDay->m_nMediaKind = kind.nKind;
    m_pDay->m_nDrive = m_lstDrive->currentRow();
    m_pDay->m_nBeepFreq = m_form.nBeepFreq;
}

void CWakeDlg::ShowTimeAndTextsInForm()
{
    const CLocalFields f = m_pDay->m_time.GetLocalFields();
    const CTwelveHour t = ToTwelveHour(f.nHour);
    m_form.nHour = t.nHour;
    CheckDlgButton(IDC_PM, t.bPM);
    CheckDlgButton(IDC_AM, !t.bPM);
    m_pDay->m_bPM = t.bPM;
    m_form.nMinute = f.nMinute;
    m_form.strMediaFile = FromPath(m_pDay->m_strMediaFile);
    m_form.nSkip = m_pDay->m_bSkip;
    m_form.nTrack = m_pDay->m_nTrack;
    m_form.strDate = QString::fromStdString(m_pDay->m_time.Format("%A, %B %d, %Y"));
}

void CWakeDlg::ShowDayInForm()
{
    ShowTimeAndTextsInForm();
    if (const CMediaKind* pKind = FindMediaKind(m_pDay->m_nMediaKind))
        CheckRadioButton(IDC_LOCAL, IDC_BEEP, pKind->nRadio);
    {
        const QSignalBlocker block(m_lstDrive);
        const int nDrive = m_pDay->m_nDrive;
        m_lstDrive->setCurrentRow(nDrive >= 0 && nDrive < m_lstDrive->count() ? nDrive : -1);
    }
    m_form.nBeepFreq = m_pDay->m_nBeepFreq;
    m_form.strBeepFreq = Hz(m_form.nBeepFreq);
    UpdateData(false);
}

void CWakeDlg::OnSelchangingDayTab()
{
    StoreFormInDay();
}

void CWakeDlg::OnSelchangeDayTab()
{
    m_pDay = &m_days[static_cast<std::size_t>(m_tabDays->GetCurSel())];
    ShowDayInForm();
}

void CWakeDlg::StepDayTab(int nStep)
{
    if (!m_tabDays->isEnabled())
        return;
    // Selected as the user's own change, so the store-then-show runs.
    QTabBar* pTabs = m_tabDays->TabBar();
    pTabs->setCurrentIndex(((pTabs->currentIndex() + nStep) % 7 + 7) % 7);
}

void CWakeDlg::OnAm()
{
    m_pDay->m_bPM = 0;
}

void CWakeDlg::OnPm()
{
    m_pDay->m_bPM = 1;
}

void CWakeDlg::OnLocal()
{
    m_pDay->m_nMediaKind = MEDIA_LOCAL;
    UpdateData(false);
}

void CWakeDlg::OnCd()
{
    m_pDay->m_nMediaKind = MEDIA_CD;
    UpdateData(false);
}

void CWakeDlg::OnBeep()
{
    m_pDay->m_nMediaKind = MEDIA_BEEP;
    UpdateData(false);
}

void CWakeDlg::OnBrowse()
{
    UpdateData(true);
    const std::optional<QString> path = m_services.fileDialog.Open(this, QString());
    if (!path)
        return;
    CheckRadioButton(IDC_LOCAL, IDC_BEEP, IDC_LOCAL);
    OnLocal();
    m_form.strMediaFile = *path;
    m_pDay->m_strMediaFile = ToPath(m_form.strMediaFile);
    UpdateData(false);
}

void CWakeDlg::OnHScroll()
{
    UpdateData(true);
    m_form.strBeepFreq = Hz(m_form.nBeepFreq);
    UpdateData(false);
}

void CWakeDlg::OnDefaultFreq()
{
    m_form.nBeepFreq = 500;
    m_form.strBeepFreq = Hz(500);
    if (!m_run.IsRunning()) {
        CheckRadioButton(IDC_LOCAL, IDC_BEEP, IDC_BEEP);
        OnBeep();
    }
    UpdateData(false);
}

void CWakeDlg::OnUpdateTime()
{
    const CTime now = m_services.clock.Now();
    for (CDayAlarm& day : m_days)
        day.m_time = now;
    const int nToday = now.GetLocalFields().nDayOfWeek;
    m_tabDays->SetCurSel(nToday);
    SpreadWeekFromNow(m_days, now);
    m_pDay = &m_days[static_cast<std::size_t>(nToday)];
    ShowDayInForm();
}

// ---------------------------------------------------------------------------
// CD drives and tracks

QString CWakeDlg::DriveText(int nIndex) const
{
    const QListWidgetItem* pItem = nIndex >= 0 ? m_lstDrive->item(nIndex) : nullptr;
    return pItem ? pItem->text() : QString();
}

bool CWakeDlg::ScanCdDrives()
{
    const QSignalBlocker block(m_lstDrive);
    m_lstDrive->clear();
    bool bFound = false;
    for (const std::string& strDrive : m_services.cdDrives.ScanDrives()) {
        m_lstDrive->addItem(FromPath(strDrive));
        // Device paths are longer than the list is wide.
        m_lstDrive->item(m_lstDrive->count() - 1)->setToolTip(FromPath(strDrive));
        if (!bFound)
            m_lstDrive->setCurrentRow(0);
        bFound = true;
    }
    return bFound;
}

int CWakeDlg::CountCdTracks(const std::string& strDrive)
{
    return m_services.cdDrives.CountTracks(strDrive);
}

int CWakeDlg::CountDayDriveTracks()
{
    return CountCdTracks(ToPath(DriveText(m_pDay->m_nDrive)));
}

void CWakeDlg::FillTrackList(int nCount)
{
    for (int n = 1; n <= nCount; ++n)
        m_cboTrack->addItem(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
}

void CWakeDlg::InitCdControls()
{
    if (!ScanCdDrives()) {
        LockCdControls(true);
        return;
    }
    const int nCount = CountDayDriveTracks();
    if (nCount > 0) {
        FillTrackList(nCount);
        m_form.nTrack = 0;
        m_pDay->m_nTrack = 0;
        m_cboTrack->setCurrentIndex(0);
        return;
    }
    m_services.messageBox.Show(this, tr("Can't Detect Audio CD"));
    CheckRadioButton(IDC_LOCAL, IDC_BEEP, IDC_BEEP);
    LockCdControls(true);
}

void CWakeDlg::OnCdRefresh()
{
    const int nCount = CountDayDriveTracks();
    if (nCount == 0) {
        m_services.messageBox.Show(this, tr("No Audio CD Detected"));
        CheckRadioButton(IDC_LOCAL, IDC_BEEP, IDC_BEEP);
        OnBeep();
        m_cboTrack->clear();
        LockCdControls(true);
        return;
    }
    m_cboTrack->clear();
    FillTrackList(nCount);
    m_form.nTrack = 0;
    m_pDay->m_nTrack = 0;
    m_cboTrack->setCurrentIndex(0);
    LockCdControls(false);
    CheckRadioButton(IDC_LOCAL, IDC_BEEP, IDC_CD);
    OnCd();
}

void CWakeDlg::OnSelchangeDrive()
{
    m_pDay->m_nDrive = m_lstDrive->currentRow();
}

void CWakeDlg::OnSelendokTrack()
{
    m_form.nTrack = m_cboTrack->currentIndex();
    m_pDay->m_nTrack = m_form.nTrack;
    CheckRadioButton(IDC_LOCAL, IDC_BEEP, IDC_CD);
    OnCd();
}

// ---------------------------------------------------------------------------
// Sounding

void CWakeDlg::OpenMedia(bool bAlarm)
{
    // What cannot be opened comes back from the event loop; an armed alarm
    // then falls back to beeping, a test only says why.
    std::string strTarget;
    if (m_pDay->m_nMediaKind == MEDIA_LOCAL) {
        strTarget = FormMediaPath();
    } else {
        m_pDay->m_nDrive = m_lstDrive->currentRow();
        strTarget = CdTrackPath(ToPath(DriveText(m_pDay->m_nDrive)), m_form.nTrack);
    }
    QPointer<CWakeDlg> self(this);
    m_services.opener.Open(strTarget, [self, strName = FromPath(strTarget), bAlarm](const std::string& strWhy) {
        if (self)
            self->m_run.OnOpenFailed(
                CWakeDlg::tr(kOpenFailure).arg(strName, QString::fromStdString(strWhy)), bAlarm);
    });
}

// ---------------------------------------------------------------------------
// Run and Test

void CWakeDlg::SetRunCaption(const QString& strCaption)
{
    m_btnRun->setText(strCaption);
}

void CWakeDlg::SetTestCaption(const QString& strCaption)
{
    m_btnTest->setText(strCaption);
}

void CWakeDlg::ShowCountdown(const CCountdown& tick)
{
    // The percent text is "100%" exactly when the moment has come.
    m_form.strTimeLeft = QString::fromStdString(tick.strTimeLeft);
    m_form.strPercent = QString::fromStdString(tick.strPercent);
    UpdateData(false);
    SetProgressPos(tick.bDue ? 100 : tick.nPercent);
}

void CWakeDlg::ClearPercent()
{
    SetProgressPos(0);
    m_form.strPercent = QString();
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

void CWakeDlg::ShowMessage(const QString& strText)
{
    m_services.messageBox.Show(this, strText);
}

void CWakeDlg::Fatal(const QString& strText)
{
    m_services.messageBox.Show(this, strText);
    std::exit(1);
}

void CWakeDlg::OnRun()
{
    UpdateData(true);
    const CTime now = m_services.clock.Now();
    m_pDay->m_time = MakeAlarmMoment(*m_pDay, m_form.nHour, m_form.nMinute);
    m_pDay->m_bSkip = m_form.nSkip;
    m_pDay->m_strMediaFile = FormMediaPath();

    if (m_pDay->m_nMediaKind == MEDIA_CD && !GetDlgItem(IDC_CD)->isEnabled() && !m_run.IsRunning()) {
        m_services.messageBox.Show(this, tr("No CD or CDROM detected"));
        CheckRadioButton(IDC_LOCAL, IDC_BEEP, IDC_BEEP);
        OnBeep();
        return;
    }
    m_pDay->m_nDrive = m_lstDrive->currentRow();
    m_run.Run(m_days, now);
}

void CWakeDlg::OnTest()
{
    UpdateData(true);
    m_run.Test();
}

void CWakeDlg::OnTimer()
{
    m_run.Tick();
}

void CWakeDlg::OnClose()
{
    m_run.End();
}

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
        // Enter and the mnemonics do nothing, so no key hides or ends it.
        // Space still presses the focused button, Stop included.
        return type == QEvent::Shortcut || nKey == Qt::Key_Escape || bEnter;
    }
    // While armed, Escape and Enter on anything but a button would end the
    // program and the alarm with it: ask first.
    if (m_run.State() == CAlarmRun::EState::Armed && (nKey == Qt::Key_Escape || (bEnter && !qobject_cast<QPushButton*>(pWidget)))) {
        if (AskQuitWhileArmed())
            OnOK();
        return true;
    }
    return false;
}

bool CWakeDlg::AskQuitWhileArmed()
{
    const CTime alarm = m_run.AlarmMoment();
    return m_services.messageBox.Ask(
        this, tr("The alarm is set for %1.\nQuit Dozemark and cancel it?")
                  .arg(QString::fromStdString(alarm.Format("%A, %B %d, %Y at %H:%M"))));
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
    OnClose();
    QDialog::closeEvent(pEvent);
}

void CWakeDlg::OnOK()
{
    m_run.End();
    if (UpdateData(true))
        accept();
}

// ---------------------------------------------------------------------------
// Schedule files

void CWakeDlg::OnSaveAs()
{
    StoreFormInDay();
    if (const std::optional<int> nDay = ScheduleStore::FirstDayWithLineBreak(m_days)) {
        m_services.messageBox.Show(
            this, tr("The media file of %1 holds a line break, which a schedule file cannot keep. "
                     "Nothing was saved.")
                      .arg(tr(kDayNames[*nDay])));
        return;
    }
    const std::optional<QString> path =
        m_services.fileDialog.Save(nullptr, tr(kScheduleFilter), QStringLiteral("myalarm.dzm"),
                                   QStringLiteral("dzm"));
    if (!path)
        return;
    const int nCause = ScheduleStore::Save(*path, m_days);
    if (nCause != 0) {
        m_services.messageBox.Show(this, ScheduleStore::ErrorText(nCause, *path), CMessageBox::Icon::Stop);
        return;
    }
    SetScheduleFile(*path);
}

void CWakeDlg::OnLoad()
{
    if (const std::optional<QString> path = m_services.fileDialog.Open(nullptr, tr(kScheduleFilter)))
        LoadSchedule(*path);
}

bool CWakeDlg::LoadSchedule(const QString& strPath)
{
    const CTime now = m_services.clock.Now();
    const int nCause = ScheduleStore::Load(strPath, m_days, now);
    if (nCause != 0) {
        m_services.messageBox.Show(this, ScheduleStore::ErrorText(nCause, strPath), CMessageBox::Icon::Stop);
        return false;
    }
    // Each entry goes to its own next date, today included, as at start-up.
    const int nToday = SpreadWeekFromNow(m_days, now);
    m_tabDays->SetCurSel(nToday);
    m_pDay = &m_days[static_cast<std::size_t>(nToday)];
    ShowDayInForm();
    SetScheduleFile(strPath);
    return true;
}

