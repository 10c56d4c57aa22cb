// The main window's template: its controls in template order (which is the
// tab order), where they sit, their names for a screen reader, their object
// names (their resource symbols), their tips and how they stack.
#include "ui/WakeDlg.h"

#include "dialogkit/DialogUnits.h"
#include "res/Pictures.h"
#include "res/StringTable.h"
#include "res/resource.h"
#include "dialogkit/EditCtrl.h"
#include "dialogkit/RadioButton.h"
#include "dialogkit/SpinButtonCtrl.h"
#include "dialogkit/TabCtrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QTabBar>

#include <algorithm>

namespace {

// Labels and frames carry the template's identifier for static controls.
constexpr int IDC_STATIC = -1;

} // namespace

// A control's identifier and its resource symbol.
#define CTRL(id) id, #id

void CWakeDlg::CreateControls()
{
    const CDialogUnits du(font());
    setFixedSize(du.X(275), du.Y(156));

    // Places a control, names it, and gives it its tip from the string table.
    auto place = [&](auto* p, int nID, const char* pszSymbol, const char* pszName, int x, int y, int cx, int cy) {
        p->setGeometry(du.Rect(x, y, cx, cy));
        p->setObjectName(QLatin1String(pszSymbol));
        if (pszName)
            p->setAccessibleName(tr(pszName));
        if (nID != IDC_STATIC)
            p->setToolTip(LoadResString(nID));
        return p;
    };
    auto button = [&](int nID, const char* pszSymbol, const char* pszCaption, int x, int y, int cx, int cy) {
        const QString strCaption = tr(pszCaption);
        auto* p = place(new QPushButton(strCaption, this), nID, pszSymbol, nullptr, x, y, cx, cy);
        // A button's name follows its caption ("Run", then "Stop"); a caption
        // on two lines is named on one.
        if (strCaption.contains(u'\n'))
            p->setAccessibleName(QString(strCaption).remove(u'&').replace(u'\n', u' '));
        p->setAutoDefault(true);
        return p;
    };
    auto edit = [&](int nID, const char* pszSymbol, const char* pszName, int x, int y, int cx, int cy, bool bReadOnly) {
        auto* p = place(new CEditCtrl(this), nID, pszSymbol, pszName, x, y, cx, cy);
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
        return place(new CRadioButton(tr(pszCaption), this), nID, pszSymbol, pszCaption, x, y, cx, cy);
    };

    m_chkSkip = place(new QCheckBox(tr("Skip Today"), this), CTRL(IDC_SKIP_TODAY), QT_TR_NOOP("Skip Today"), 17, 41, 51,
                      10);
    m_btnUpdateTime = button(CTRL(IDC_UPDATE_TIME), QT_TR_NOOP("Update\nTime"), 77, 40, 34, 19);
    m_editHour = edit(CTRL(IDC_HOUR), QT_TR_NOOP("Hour"), 125, 38, 22, 14, false);
    m_editHour->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_editHour));
    m_spinHour = place(new CSpinButtonCtrl(m_editHour, this), CTRL(IDC_HOUR_SPIN), QT_TR_NOOP("Hour arrows"), 134, 40,
                       10, 10);
    m_editMinute = edit(CTRL(IDC_MINUTE), QT_TR_NOOP("Minute"), 167, 38, 22, 14, false);
    m_spinMinute = place(new CSpinButtonCtrl(m_editMinute, this), CTRL(IDC_MINUTE_SPIN), QT_TR_NOOP("Minute arrows"),
                         169, 38, 10, 14);
    m_radAm = radio(CTRL(IDC_AM), QT_TR_NOOP("AM"), 195, 36, 25, 10);
    m_radPm = radio(CTRL(IDC_PM), QT_TR_NOOP("PM"), 195, 45, 25, 10);
    m_radLocal = radio(CTRL(IDC_LOCAL), QT_TR_NOOP("Local"), 16, 72, 33, 10);
    m_editMediaFile = edit(CTRL(IDC_MEDIA_FILE), QT_TR_NOOP("Media file"), 50, 70, 123, 14, false);
    // A line break in a path would shift every later line of a schedule file.
    m_editMediaFile->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\\r\\n]*")),
                                                                  m_editMediaFile));
    m_btnBrowse = button(CTRL(IDC_BROWSE), QT_TR_NOOP("&Browse"), 184, 70, 33, 14);
    m_radCd = radio(CTRL(IDC_CD), QT_TR_NOOP("CD"), 16, 90, 24, 12);
    m_lstDrive = place(new QListWidget(this), CTRL(IDC_DRIVE), QT_TR_NOOP("Drive"), 74, 89, 29, 10);
    m_lstDrive->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_lstDrive->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_lstDrive->setSortingEnabled(true);
    m_cboTrack = place(new QComboBox(this), CTRL(IDC_TRACK), QT_TR_NOOP("Track"), 147, 88, 26, 78);
    m_cboTrack->resize(m_cboTrack->width(), std::max(du.Y(12), m_cboTrack->sizeHint().height()));
    m_btnCdRefresh = button(CTRL(IDC_CD_REFRESH), QT_TR_NOOP("&CD\nRefresh"), 184, 87, 33, 21);
    m_radBeep = radio(CTRL(IDC_BEEP), QT_TR_NOOP("Beep"), 15, 112, 33, 10);
    m_sldBeep = place(new QSlider(Qt::Horizontal, this), CTRL(IDC_BEEP_SLIDER), QT_TR_NOOP("Beep frequency"), 82, 113,
                      93, 10);
    m_sldBeep->setTickPosition(QSlider::NoTicks);
    m_btnDefaultFreq = button(CTRL(IDC_DEFAULT_FREQ), QT_TR_NOOP("&Default"), 184, 110, 33, 14);
    m_btnSaveAs = button(CTRL(IDC_SAVE_AS), QT_TR_NOOP("&Save As"), 234, 17, 36, 16);
    m_btnLoad = button(CTRL(IDC_LOAD), QT_TR_NOOP("&Load"), 234, 37, 36, 16);
    m_btnTest = button(CTRL(IDC_TEST), QT_TR_NOOP("&Test"), 234, 57, 36, 16);
    m_btnRun = button(CTRL(IDC_RUN), QT_TR_NOOP("&Run"), 234, 77, 36, 16);
    m_btnAbout = button(CTRL(IDC_ABOUT), QT_TR_NOOP("&About"), 234, 97, 36, 16);
    m_btnOK = button(CTRL(IDOK), QT_TR_NOOP("&Exit"), 234, 117, 36, 16);
    m_btnOK->setDefault(true);
    auto* pClock = place(new QLabel(this), CTRL(IDC_STATIC), QT_TR_NOOP("Clock"), 146, 37, 20, 20);
    pClock->setPixmap(LoadResIcon(IDI_CLOCK).pixmap(32, 32));
    pClock->resize(32, 32);
    for (QLabel* p :
         {place(new QLabel(tr("Drive\nLetter"), this), CTRL(IDC_STATIC), QT_TR_NOOP("Drive Letter"), 50, 89, 20, 17),
          place(new QLabel(tr("Track\nNum"), this), CTRL(IDC_STATIC), QT_TR_NOOP("Track Num"), 117, 89, 20, 17)})
        p->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_editBeepFreq = edit(CTRL(IDC_BEEP_FREQ), QT_TR_NOOP("Frequency"), 50, 111, 30, 12, true);
    m_editBeepFreq->setFrame(false);
    auto* pMedia = place(new QGroupBox(tr("Media "), this), CTRL(IDC_STATIC), QT_TR_NOOP("Media"), 10, 61, 212, 67);
    // The long date is wider in this font than the template allows: the
    // field reaches to the "Alarm Time" box and its font shrinks to fit the
    // longest date.
    m_editDate = edit(CTRL(IDC_DATE), QT_TR_NOOP("Date"), 16, 25, 102, 13, true);
    m_editDate->setFrame(false);
    QFont dateFont = m_editDate->font();
    const QString strLongest = QStringLiteral("Wednesday, September 30, 2026");
    while (dateFont.pointSizeF() > 6 && QFontMetrics(dateFont).horizontalAdvance(strLongest) > m_editDate->width() - 6)
        dateFont.setPointSizeF(dateFont.pointSizeF() - 0.5);
    m_editDate->setFont(dateFont);
    m_progress = place(new QProgressBar(this), CTRL(IDC_PROGRESS), QT_TR_NOOP("Progress"), 4, 139, 173, 8);
    m_progress->setTextVisible(false);
    m_editPercent = edit(CTRL(IDC_PERCENT), QT_TR_NOOP("Percent"), 186, 138, 20, 12, true);
    m_editPercent->setFrame(false);
    auto* pAlarmTime = place(new QGroupBox(tr("Alarm Time"), this), CTRL(IDC_STATIC), QT_TR_NOOP("Alarm Time"), 119, 26,
                             103, 34);
    m_editTimeLeft = edit(CTRL(IDC_TIME_LEFT), QT_TR_NOOP("Time left"), 211, 137, 59, 13, true);
    m_tabDays = place(new CTabCtrl(this), CTRL(IDC_DAY_TAB), QT_TR_NOOP("Days"), 4, 6, 225, 128);
    m_tabDays->TabBar()->setAccessibleName(tr("Days"));
    // The tabs show short captions ("T", "Th"); a screen reader says the days.
    static const char* const kDayNames[] = {QT_TR_NOOP("Sunday"),    QT_TR_NOOP("Monday"),   QT_TR_NOOP("Tuesday"),
                                            QT_TR_NOOP("Wednesday"), QT_TR_NOOP("Thursday"), QT_TR_NOOP("Friday"),
                                            QT_TR_NOOP("Saturday")};
    QStringList dayNames;
    for (const char* pszDay : kDayNames)
        dayNames << tr(pszDay);
    m_tabDays->SetItemNames(dayNames);
    m_tabDays->TabBar()->setFocusPolicy(Qt::StrongFocus);
    for (QGroupBox* p : {pMedia, pAlarmTime})
        p->setFocusPolicy(Qt::NoFocus);

    // The up-down controls sit inside their fields' right edge.
    m_spinHour->AttachToBuddy(du.X(10));
    m_spinMinute->AttachToBuddy(du.X(10));

    // The first control of the template lies on top, the tab control beneath all.
    const QList<QWidget*> order = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        (*it)->raise();

    CRadioButton::MakeGroup({m_radAm, m_radPm});
    CRadioButton::MakeGroup({m_radLocal, m_radCd, m_radBeep});
}
