#pragma once

#include "schedule/DayAlarm.h"
#include "alarm/AlarmRun.h"
#include "alarm/FormView.h"
#include "alarm/RingChoices.h"
#include "alarm/WeekEditor.h"
#include "alarm/WeekForm.h"
#include "alarm/RunSnapshot.h"
#include "alarm/RunView.h"
#include "alarm/Services.h"
#include "alarm/TestSettings.h"
#include "ui/TimeText.h"

#include <QDialog>
#include <QIcon>

#include <cstdint>
#include <optional>
#include <string>

enum class EStoreCause;
class CDataExchange;
class CRadioButton;
class CSpinButtonCtrl;
class CTabCtrl;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSlider;
class CWakeTray;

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
// arms the alarm, counts down and sounds it. It is the view that its
// run-and-ring machine drives.
class CWakeDlg : public QDialog, public CRunView, public CFormView {
    Q_OBJECT
public:
    explicit CWakeDlg(const CServices& services, QWidget* pParent = nullptr);
    ~CWakeDlg() override;

    // Prepares the window once before it is first shown. The window then runs
    // on the application's event loop and emits finished() when it ends;
    // hiding it into the tray does not end it.
    void OnInitDialog();
    // Start-up's choices: a week loaded as Load loads it (false, with the
    // Load message, when it cannot be read), and hidden in the tray.
    bool LoadSchedule(const QString& strPath);
    // Loads as Load does but says nothing: None, or the cause of the failure
    // with its message in *pstrError.
    EStoreCause LoadScheduleQuietly(const QString& strPath, QString* pstrError);
    // The kept copy of the week last armed from strPath, in its place.
    void UseKeptWeek(const CWeek& week, const QString& strPath);
    void StartMinimized();
    // A word from start-up through the desktop's notifications, which no
    // modal box holds up.
    void NotifyAtStart(const QString& strText);
    // An alarm a start found missed while the program was not running.
    void ReportMissed(CTime moment) { m_run.ReportMissed(moment); }

    // Handlers of the user's actions.
    // False when the form does not validate: the tab stays.
    bool OnSelchangingDayTab();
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
    void OnClose();
    void OnOK();
    void OnSaveAs();
    void OnLoad();
    void OnAbout();
    void OnSize(bool bMinimized);
    void OnTrayRestore();
    void OnTrayExit();

    // The run-and-ring machine, the week, the index of the entry the form
    // shows, and what the form last exchanged: to read, not to change.
    const CAlarmRun& AlarmRun() const { return m_run; }
    const CWeek& Week() const { return m_editor.Week(); }
    int CurrentDay() const { return m_editor.CurrentDay(); }
    const CWakeForm& Form() const { return m_form; }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;
    void closeEvent(QCloseEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;
    void contextMenuEvent(QContextMenuEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;

private:
    // The layout: the controls of the window template.
    void CreateControls();
    void ConnectHandlers();

    // The form: the exchange (true reads and validates, false writes).
    bool DoDataExchange(CDataExchange& dx);
    bool UpdateData(bool bSaveAndValidate = true);
    // The form as the week's steps read and write it.
    bool ReadControls() override;
    CEntryForm FormEntry() const override;
    void WriteControls() override;
    void TakeTimeAndTexts(const CEntryForm& form) override;
    void TakeMediaChoices(const CEntryForm& form) override;
    void CheckChoices(bool bPM, int nMediaKind) override;
    const CDayAlarm& Day() const { return m_editor.Current(); }
    // Shows the entry of that day, as a click on its tab does.
    void ShowDay(int nDay);
    // A week just read from strPath: spread from now and shown.
    void ShowLoadedWeek(const QString& strPath);
    // The path for the entry: the entry's own bytes unless the form's text
    // was edited.
    std::string FormMediaPath() const;
    // The user moves the day tab by nStep, wrapping, as a click on it does.
    void StepDayTab(int nStep);
    void CheckPmButton(bool bPM);
    // The radio button of a media kind; none for a kind outside 1..3.
    CRadioButton* MediaButton(int nKind) const;
    // Checks the kind's button and clears the others; a kind outside 1..3
    // leaves them as they are.
    void CheckMediaButton(int nKind);
    // The kind's button checked and its handler run, as a click does.
    void ChooseMediaKind(int nKind) override;
    void SetMediaKind(int nKind);
    void SetBeepFrequency(int nFreq);

    // The CD drives and the tracks of the disc in the current entry's drive.
    bool ScanCdDrives() override;
    void ShowTracks(int nCount) override;
    void SayCd(ECdNotice notice) override;
    QString DriveText(int nIndex) const;

    void SetProgressPos(int nPos);
    bool AskQuitWhileArmed() override;
    void CloseWindow(bool bOK) override;
    // The week's questions and messages.
    void SayNoCd() override;
    ESaveAnswer AskSave() override;
    bool SaveWeekAs() override;

    // The tray, the menus and the notification.
    void InitMenusAndTray();
    // The file last saved or loaded, which Arm at login names.
    void SetScheduleFile(const QString& strPath);
    void UpdateArmAtLogin();
    void OnArmAtLogin(bool bChecked);
    void OnKeepArmed(bool bChecked);
    // Keeps a copy of the week just armed, with the file it came from.
    void KeepArmedCopy(std::optional<CTime> armedFor);
    void On24Hour(bool bChecked);
    // The ringing's choices from the menus.
    void OnRingFor(int nMinutes);
    void OnSnoozeFor(int nMinutes);
    void OnGentleStart(bool bChecked);
    // The choices just changed: applied to the run and shown, and fault
    // said when they could not be remembered.
    void TakeRingChoices(const std::optional<CSettingsFault>& fault);
    // The clock the user chose, else the locale's.
    bool Saved24Hour();
    // The hour's range and AM/PM for the clock in use.
    void ApplyClock();
    CTimeText TimeText() const { return CTimeText(m_editor.Is24Hour()); }
    // The run's snapshot shown again, as the clock in use words it.
    void UpdateStatus();
    // Settings that cannot be read or written are told once per run.
    void SayOnceAboutSettings(const QString& strText);
    void OnSnooze();
    // The tray's or the notification's Stop.
    void OnStopAlarm();

    // What the run-and-ring machine asks of the window.
    void LockCdControls(bool bLock) override;
    void ShowRun(const CRunSnapshot& shot) override;
    // A word of the run in this window's language, its moment filled in.
    QString RunText(const CRunText& text) const;
    void ShowCountdown(const CCountdown& tick) override;
    void ClearPercent() override;
    int CountDayDriveTracks() override;
    std::string OpenSound(const CAlarmSound& sound, bool bAlarm) override;
    void ShowNotice(ERunNotice notice) override;
    void ShowOpenFailure(const COpenFailure& failure) override;
    bool AskDisarm(CTime nextAlarm) override;
    void FatalTimerFailure() override;
    void OnRingingStarted(bool bAlarm) override;
    void OnRingingEnded() override;
    void OnMediaAlarmOpened(const std::string& strName) override;
    void OnSoundNotAnswering() override;
    void OnArmed() override;
    void OnMissed(CTime moment) override;
    // The moment of the alarm that rings, and how late it rang.
    QString RangText() const;
    // Why a file or CD track did not open, in a sentence or two.
    static QString OpenFailureText(const COpenFailure& failure);

    CServices m_services;
    CWeekEditor m_editor;
    CWeekForm m_weekForm{m_editor, *this};
    CWakeForm m_form;
    QIcon m_icon;

    // The controls, in template order.
    QCheckBox* m_chkSkip = nullptr;
    QPushButton* m_btnUpdateTime = nullptr;
    QLineEdit* m_editHour = nullptr;
    CSpinButtonCtrl* m_spinHour = nullptr;
    QLineEdit* m_editMinute = nullptr;
    CSpinButtonCtrl* m_spinMinute = nullptr;
    CRadioButton* m_radAm = nullptr;
    CRadioButton* m_radPm = nullptr;
    CRadioButton* m_radLocal = nullptr;
    QLineEdit* m_editMediaFile = nullptr;
    QPushButton* m_btnBrowse = nullptr;
    CRadioButton* m_radCd = nullptr;
    QListWidget* m_lstDrive = nullptr;
    QComboBox* m_cboTrack = nullptr;
    QPushButton* m_btnCdRefresh = nullptr;
    CRadioButton* m_radBeep = nullptr;
    QSlider* m_sldBeep = nullptr;
    QPushButton* m_btnDefaultFreq = nullptr;
    QPushButton* m_btnSaveAs = nullptr;
    QPushButton* m_btnLoad = nullptr;
    QPushButton* m_btnTest = nullptr;
    QPushButton* m_btnRun = nullptr;
    QPushButton* m_btnAbout = nullptr;
    QPushButton* m_btnOK = nullptr;
    QLineEdit* m_editBeepFreq = nullptr;
    QLineEdit* m_editDate = nullptr;
    QProgressBar* m_progress = nullptr;
    QLineEdit* m_editPercent = nullptr;
    QLineEdit* m_editTimeLeft = nullptr;
    CTabCtrl* m_tabDays = nullptr;

    CWakeTray* m_pTray = nullptr;
    CRingChoices m_ringChoices; // as chosen this run, saved or not
    const CTestSettings m_testSettings = TestSettingsFromEnvironment();
    QString m_strScheduleFile;
    bool m_bSettingsTroubleSaid = false;
    bool m_bKeepTroubleSaid = false;
    // What the kept copy last said it is armed for; none before the first arming.
    std::optional<std::optional<CTime>> m_keptFor;
    CAlarmRun m_run;
};
