#pragma once

#include "ui/WakeServices.h"
#include "schedule/DayAlarm.h"

#include <QDialog>
#include <QIcon>
#include <QTimer>

#include <map>

class CDataExchange;
class CSpinButtonCtrl;
class CTabCtrl;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QSystemTrayIcon;

using BOOL = int;
using UINT = unsigned int;
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// The main window: one form that edits the seven day entries of the week,
// arms the alarm, counts down and sounds it.
class CWakeDlg : public QDialog {
    Q_OBJECT
public:
    explicit CWakeDlg(const CWakeServices& services, QWidget* pParent = nullptr);
    ~CWakeDlg() override;

    // Prepares the window once before it is first shown. The window then runs
    // on the application's event loop and emits finished() when it ends;
    // hiding it into the tray does not end it.
    BOOL OnInitDialog();

    // Form <-> members: TRUE reads and validates, FALSE writes.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    QWidget* GetDlgItem(int nID) const;
    void CheckRadioButton(int nIDFirst, int nIDLast, int nIDCheck);
    int GetCheckedRadioButton(int nIDFirst, int nIDLast) const;
    void CheckDlgButton(int nID, int nCheck);

    // Control lock groups: TRUE disables, FALSE enables.
    void LockCdControls(BOOL bLock);
    void LockLocalControls(BOOL bLock);
    void LockBeepControls(BOOL bLock, BOOL bWithSlider);
    void LockDayOptionControls(BOOL bLock);
    void LockTimeControls(BOOL bLock);
    void LockCommandsForTest(BOOL bLock);
    void LockCommandsForRun(BOOL bLock);

    void StoreFormInDay();
    void ShowDayInForm();

    // Sounding the alarm and the CD drives.
    void SoundAlarm();
    bool ScanCdDrives();
    int CountCdTracks(const std::string& strDrive);
    void FillTrackList(int nCount);
    // The tracks of the disc in the current entry's drive.
    int CountDayDriveTracks();
    void InitCdControls();

    // Handlers of the user's actions.
    void OnSelchangingDayTab();
    void OnSelchangeDayTab();
    void OnAm();
    void OnPm();
    void OnLocal();
    void OnCd();
    void OnBeep();
    void OnBrowse();
    void OnHScroll();
    void OnDefaultFreq();
    void OnUpdateTime();
    void OnCdRefresh();
    void OnSelchangeDrive();
    void OnSelendokTrack();
    void OnRun();
    void OnTest();
    void OnTimer();
    void OnClose();
    void OnOK();
    void OnSaveAs();
    void OnLoad();
    void OnAbout();
    void OnSysCommand(UINT nID);
    void OnSize(bool bMinimized);
    void OnTrayNotify(int nReason);
    void OnTrayRestore();
    void OnTrayExit();

    // State, read by the tests as the form's members are.
    BOOL m_bTesting = FALSE;
    int m_nAlarmDay = 0;
    int m_nTotalSeconds = 0;
    BOOL m_bRunning = FALSE;
    UINT m_nTimerID = 0;
    CWeek m_days;
    CDayAlarm* m_pDay = nullptr;
    BOOL m_bUseMessageBeep = FALSE;
    QSystemTrayIcon* m_pTrayIcon = nullptr;

    QComboBox* m_cboTrack = nullptr;
    QPushButton* m_btnRun = nullptr;
    QPushButton* m_btnTest = nullptr;
    QListWidget* m_lstDrive = nullptr;
    QProgressBar* m_progress = nullptr;
    CSpinButtonCtrl* m_spinMinute = nullptr;
    CSpinButtonCtrl* m_spinHour = nullptr;
    QPushButton* m_btnBrowse = nullptr;
    QLineEdit* m_editMediaFile = nullptr;
    CTabCtrl* m_tabDays = nullptr;

    QString m_strDate;
    int m_nHour = 0;
    int m_nMinute = 0;
    BOOL m_bSkip = 0;
    QString m_strMediaFile;
    QString m_strTimeLeft;
    QString m_strPercent;
    int m_nBeepFreq = 0;
    QString m_strBeepFreq;
    int m_nTrack = -1;
    QIcon m_hIcon;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;

private:
    void CreateControls();
    void ConnectHandlers();
    bool DoDataExchange(CDataExchange& dx);
    void EnableDlgItem(int nID, BOOL bEnable);
    void SetProgressPos(int nPos);
    QString DriveText(int nIndex) const;
    bool Beep();
    UINT SetTimer(UINT nIDEvent);
    void KillTimer();
    void StopRun();
    void LockForRun();
    void UnlockAfterRun();
    // The beep loop: tones until both m_bTesting and m_bRunning are clear.
    void RingBeeps();
    // An alarm's media could not be opened: an armed alarm that has gone
    // idle falls back to beeping; the message shows once no beep sounds.
    void OnOpenFailed(const QString& strMessage, bool bAlarm);
    void ShowOpenFailure();
    // Escape or Enter while armed: true when the user chose to quit.
    bool AskQuitWhileArmed();
    // The path for the entry: the entry's own bytes unless the form's text
    // was edited.
    std::string FormMediaPath() const;
    // StoreFormInDay after its exchange.
    void StoreMembersInDay();
    // A click on AM/PM or a media button: store the form first; when it does
    // not validate, the radio buttons show the entry again and the click
    // does nothing more.
    bool StoreFormBeforeClick();
    // The user moves the day tab by nStep, wrapping, as a click on it does.
    void StepDayTab(int nStep);
    // The first steps of showing the current entry: time, path, Skip Today, track, date.
    void ShowTimeAndTextsInForm();
    void InitTrayIcon();

    CWakeServices m_services;
    std::map<int, QWidget*> m_controls;
    QSlider* m_sldBeep = nullptr;
    QMenu* m_pSysMenu = nullptr;
    int m_nBeepLoops = 0; // beep loops running, one inside the other
    QString m_strOpenFailure; // shown when the beep loop ends
    QTimer m_timer;
};
