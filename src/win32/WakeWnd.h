#pragma once

#include "WakeStart.h"
#include "alarm/AlarmRun.h"
#include "alarm/FormView.h"
#include "alarm/RingChoices.h"
#include "alarm/RunSnapshot.h"
#include "alarm/RunView.h"
#include "alarm/Services.h"
#include "alarm/StoreCause.h"
#include "alarm/TestSettings.h"
#include "alarm/WeekEditor.h"
#include "alarm/WeekForm.h"
#include "schedule/DayAlarm.h"

#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

// The window's messages to itself.
constexpr UINT WM_SHOWNCHANGED = WM_APP;        // its visibility has changed
constexpr UINT WM_ENDWINDOW = WM_APP + 1;       // it ends, once the caller has returned
constexpr UINT WM_SETTINGSTROUBLE = WM_APP + 2; // says why the settings could not be read
constexpr UINT WM_STARTBOX = WM_APP + 4;        // a start's message shows, once the start is done
constexpr UINT WM_TRAYNOTIFY = WM_USER + 10;    // the tray icon's mouse messages

// What the form last exchanged with its controls.
struct CWinForm {
    std::wstring strDate;
    int nHour = 0;
    int nMinute = 0;
    int nSkip = 0; // Skip Today: 0, 1, or 2 for the third state only the program shows
    std::wstring strMediaFile;
    std::wstring strTimeLeft;
    std::wstring strPercent;
    int nBeepFreq = 0;
    std::wstring strBeepFreq;
    int nTrack = -1;
};

// The main window, made from the dialog template IDD_WAKE_DIALOG: one form
// that edits the seven day entries of the week through the week editor, and
// the view that the run-and-ring machine drives. It holds no rule of the
// week or of the run: it reads its controls, asks the engine, and shows
// what the engine gives.
class CWinWakeDlg : public CRunView, public CFormView {
public:
    CWinWakeDlg(HINSTANCE hInstance, const CServices& services);
    ~CWinWakeDlg() override;
    CWinWakeDlg(const CWinWakeDlg&) = delete;
    CWinWakeDlg& operator=(const CWinWakeDlg&) = delete;

    // Creates the window from its template, hidden until Start shows it;
    // false when it cannot.
    bool Create();
    // Applies a start's request with the engine's start rules: the first
    // start (bAtStart) or one a later start handed over.
    void Start(const CStartRequest& request, bool bAtStart);
    HWND Hwnd() const { return m_hWnd; }
    // The tray icon's tip as the run last set it, in the tray or not.
    std::wstring TrayTip() const { return m_nid.szTip; }
    // A word of the run in this window's language, its moment filled in.
    std::wstring RunText(const CRunText& text) const;
    // The keys that would end or hide the window are weighed first, then
    // the dialog's own keyboard interface: true when the message was used.
    bool PreTranslateMessage(MSG& msg);

private:
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    INT_PTR OnMessage(UINT uMsg, WPARAM wParam, LPARAM lParam);
    void OnCommand(int nID, int nCode, HWND hControl);
    // A notification's result for the dialog manager.
    INT_PTR Result(LRESULT lResult);
    HWND Item(int nID) const { return GetDlgItem(m_hWnd, nID); }

    // Start-up and the window's life.
    void OnInitDialog();
    void InitTooltips();
    void InitSystemMenu();
    void ApplyClock();
    // Fields whose texts are wider than the template allows get a smaller
    // font that fits the longest of the samples.
    void FitTexts();
    void FitFont(int nID, const std::vector<std::wstring>& samples);
    void EndWindow();
    void OnSize(UINT nType);
    // A command of the system menu, or one it shares with the other menus:
    // false for any other.
    bool OnSysCommand(UINT nID);
    void OnContextMenu(POINT pt);

    // The form: the exchange (true reads and validates, false writes).
    bool UpdateData(bool bSaveAndValidate = true);
    bool ReadInt(int nID, int& nValue, int nMax, UINT nFailureID);
    void SetText(int nID, const std::wstring& strText);
    std::wstring Text(int nID) const;
    // The form as the week's steps read and write it.
    bool ReadControls() override;
    CEntryForm FormEntry() const override;
    void WriteControls() override;
    void TakeTimeAndTexts(const CEntryForm& form) override;
    void TakeMediaChoices(const CEntryForm& form) override;
    void CheckChoices(bool bPM, int nMediaKind) override;
    std::string FormMediaPath() const;
    const CDayAlarm& Day() const { return m_editor.Current(); }
    void ShowDay(int nDay);
    void StepDayTab(int nStep);
    void CheckPmButton(bool bPM);
    void CheckMediaButton(int nKind);
    void ChooseMediaKind(int nKind) override;
    void SetMediaKind(int nKind);
    void SetBeepFrequency(int nFreq);
    void SetSkipCheck(int nSkip);
    void Enable(std::initializer_list<int> ids, bool bEnable);
    int CheckedMediaKind() const;

    // Handlers of the user's actions.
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
    void OnSnooze();
    void OnKeepArmed();
    void On24Hour();
    void OnArmAtLogin();
    // A command of the ringing's menus: false for any other.
    bool OnRingCommand(UINT nID);
    // The ringing's choices just changed: applied to the run, checked in the
    // system menu, and fault said when they could not be remembered.
    void TakeRingChoices(const std::optional<CSettingsFault>& fault);
    // The remembered choices at start-up.
    void LoadSettings();
    // Settings that cannot be read or written are told once per run.
    void SayOnceAboutSettings(const std::wstring& strText);

    // The CD drives and the tracks of the disc in the current entry's drive.
    bool ScanCdDrives() override;
    void ShowTracks(int nCount) override;
    void SayCd(ECdNotice notice) override;
    std::string DriveText(int nIndex) const;

    // Quitting and the week's file.
    bool AskQuitWhileArmed() override;
    void CloseWindow(bool bOK) override;
    void SayNoCd() override;
    ESaveAnswer AskSave() override;
    bool SaveWeekAs() override;
    void LoadSchedule(const std::wstring& strPath);
    // Loads the file with no message: empty, else the error's text and its
    // cause (BadValue for a value out of range).
    std::wstring LoadScheduleQuietly(const std::wstring& strPath, EStoreCause& cause);

    // The start (WakeStart.cpp).
    friend class CWinStartWindow;
    void UseKeptWeek(const CWeek& week, const std::wstring& strPath);
    void StartMinimized();
    void NotifyAtStart(const std::wstring& strText);
    void PostMessageBox(const std::wstring& strText);
    void OnStartBox();
    void KeepArmedCopy(std::optional<CTime> armedFor);

    // The tray, the balloon and the status.
    void ShowTrayIcon();
    // The tray icon tried again while a minimised start waits for the shell.
    void RetryTrayIcon();
    void HideTrayIcon();
    void OnTrayNotify(LPARAM lParam);
    void OnTrayRestore();
    void OnTrayExit();
    void ShowTrayMenu();
    void Balloon(const std::wstring& strTitle, const std::wstring& strText);
    // The run's snapshot shown again, as the clock in use words it.
    void UpdateStatus();
    // The tray's tip, and the status written across the progress bar.
    void ShowStatus(const std::wstring& strTip, const std::wstring& strStatus);
    void SetProgressPos(int nPos);
    static LRESULT CALLBACK ProgressProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, UINT_PTR uId,
                                         DWORD_PTR pData);
    void SetDisplayShown();

    // Modal messages captioned "Dozemark".
    void Show(const std::wstring& strText, UINT uIcon = MB_ICONEXCLAMATION);
    bool Ask(const std::wstring& strQuestion);

    // What the run-and-ring machine asks of the window.
    void LockCdControls(bool bLock) override;
    void ShowRun(const CRunSnapshot& shot) override;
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
    std::wstring RangText() const;
    // Why a file or CD track did not open, in a sentence or two.
    static std::wstring OpenFailureText(const COpenFailure& failure);

    HINSTANCE m_hInstance;
    CServices m_services;
    CWeekEditor m_editor;
    CWeekForm m_weekForm{m_editor, *this};
    CWinForm m_form;
    HWND m_hWnd = nullptr;
    HWND m_hTip = nullptr;
    HICON m_hIcon = nullptr;
    HICON m_hSmallIcon = nullptr;
    std::vector<HFONT> m_fonts; // the fitted fields' fonts
    NOTIFYICONDATAW m_nid{};
    bool m_bInTray = false;
    UINT m_nTaskbarCreated = 0;
    static constexpr UINT_PTR kTrayRetryTimer = 1;
    static constexpr int kTrayTries = 10;
    int m_nTrayTries = 0;          // tries left before a minimised start shows on the task bar
    std::wstring m_strStatus;      // said over the progress bar: snoozed until
    bool m_bAlarmCommands = false; // the tray menu offers Stop and Snooze
    // What the kept copy last said it is armed for; none before the first arming.
    std::optional<std::optional<CTime>> m_keptFor;
    std::wstring m_strBalloonTitle; // the ringing's balloon, while it rings
    std::wstring m_strBalloon;
    std::uint32_t m_nBalloon = 0; // the notification the balloon is, to withdraw
    bool m_bKeepArmed = false;
    CRingChoices m_ringChoices; // as chosen this run, saved or not
    const CTestSettings m_testSettings = TestSettingsFromEnvironment();
    bool m_bSettingTroubleSaid = false;
    std::wstring m_strSettingsTrouble; // why the settings could not be read, until it is said
    std::wstring m_strScheduleFile;    // the week's file once saved or loaded, which Arm at login names
    bool m_bKeepTroubleSaid = false;
    std::vector<std::wstring> m_pendingBoxes; // posted by WM_STARTBOX
    bool m_bStartBoxShown = false;
    CAlarmRun m_run;
};
