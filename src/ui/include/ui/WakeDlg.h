#pragma once

#include "schedule/DayAlarm.h"
#include "ui/AlarmRun.h"
#include "ui/RunView.h"
#include "ui/WakeServices.h"

#include <QDialog>
#include <QIcon>

#include <cstdint>
#include <map>

class CDataExchange;
class QAction;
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

// What the form last exchanged with its controls.
struct CWakeForm {
    QString strDate;
    int nHour = 0;
    int nMinute = 0;
    int nSkip = 0; // Skip Today: 0, 1, or 2 for the third state only the program shows
    QString strMediaFile;
    QString strTimeLeft;
    QString strPercent;
    int nBeepFreq = 0;
    QString strBeepFreq;
    int nTrack = -1;
};

// The main window: one form that edits the seven day entries of the week,
// arms the alarm, counts down and sounds it.
class CWakeDlg : public QDialog, public CRunView {
    Q_OBJECT
public:
    explicit CWakeDlg(const CWakeServices& services, QWidget* pParent = nullptr);
    ~CWakeDlg() override;

    // Prepares the window once before it is first shown. The window then runs
    // on the application's event loop and emits finished() when it ends;
    // hiding it into the tray does not end it.
    bool OnInitDialog();
    // Start-up's choices: a week loaded as Load loads it (false, with the
    // Load message, when it cannot be read), and hidden in the tray.
    bool LoadSchedule(const QString& strPath);
    void StartMinimized();

    // Form <-> members: true reads and validates, false writes.
    bool UpdateData(bool bSaveAndValidate = true);

    QWidget* GetDlgItem(int nID) const;
    void CheckRadioButton(int nIDFirst, int nIDLast, int nIDCheck);
    int GetCheckedRadioButton(int nIDFirst, int nIDLast) const;
    void CheckDlgButton(int nID, int nCheck);

    // Control lock groups: true disables, false enables.
    void LockCdControls(bool bLock) override;
    void LockLocalControls(bool bLock) override;
    void LockDayOptionControls(bool bLock) override;
    void LockTimeControls(bool bLock) override;
    void LockCommandsForTest(bool bLock) override;
    void LockCommandsForRun(bool bLock) override;

    void StoreFormInDay();
    void ShowDayInForm();

    // The CD drives.
    bool ScanCdDrives();
    int CountCdTracks(const std::string& strDrive);
    void FillTrackList(int nCount);
    // The tracks of the disc in the current entry's drive.
    int CountDayDriveTracks() override;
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
    void OnSysCommand(unsigned int nID);
    void OnSize(bool bMinimized);
    void OnTrayNotify(int nReason);
    void OnTrayRestore();
    void OnTrayExit();

    // The run-and-ring machine, for the tests to read its state.
    const CAlarmRun& AlarmRun() const { return m_run; }
    // The week, the index of the entry the form shows, and the form's values.
    const CWeek& Week() const { return m_days; }
    int CurrentDay() const { return static_cast<int>(m_pDay - m_days.data()); }
    const CWakeForm& Form() const { return m_form; }

    CWeek m_days;
    CDayAlarm* m_pDay = nullptr;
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

    CWakeForm m_form;
    QIcon m_hIcon;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;

private:
    void CreateControls();
    void ConnectHandlers();
    bool DoDataExchange(CDataExchange& dx);
    void EnableDlgItem(int nID, bool bEnable);
    void SetProgressPos(int nPos);
    QString DriveText(int nIndex) const;

    // What the run-and-ring machine asks of the window.
    void LockBeepControls(bool bLock) override;
    void LockCdRefresh(bool bLock) override;
    void SetRunCaption(const QString& strCaption) override;
    void SetTestCaption(const QString& strCaption) override;
    void ShowCountdown(const CCountdown& tick) override;
    void ClearPercent() override;
    int MediaKind() override;
    int BeepFrequency() override;
    void OpenMedia(bool bAlarm) override;
    void ShowMessage(const QString& strText) override;
    void Fatal(const QString& strText) override;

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
    void InitMenusAndTray();
    // The file last saved or loaded, which Arm at login names.
    void SetScheduleFile(const QString& strPath);
    void UpdateArmAtLogin();
    void OnArmAtLogin(bool bChecked);
    void OnKeepArmed(bool bChecked);
    void OnSnooze();
    void OnRingingStarted(bool bAlarm);
    void OnRingingEnded();

    CWakeServices m_services;
    std::map<int, QWidget*> m_controls;
    QSlider* m_sldBeep = nullptr;
    QMenu* m_pSysMenu = nullptr;
    QAction* m_pArmAtLogin = nullptr;
    QAction* m_pKeepArmed = nullptr;
    QAction* m_pSnooze = nullptr;
    QString m_strScheduleFile;
    std::uint32_t m_nNotification = 0; // the ringing's notification, 0 for none
    CAlarmRun m_run;
};
