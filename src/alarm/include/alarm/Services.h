#pragma once

// The services a system provides, each one small interface of the engine in
// standard C++. A face takes this list and nothing of the system itself, so
// that tests can stand in for any of them; a port to a new system is one
// folder of src/platform that implements every entry.
//
// Where each system implements each service (posix, qt and windows are the
// folders of src/platform; sound is src/sound, ALSA and libcdio):
//
//   service           Linux                             Windows
//   clock             posix  CSystemClock               windows  CWinClock
//   alarmTimer        posix  CTimerFdAlarmTimer         windows  CWaitableAlarmTimer
//   timers            qt     CQtTimerSource             windows  CWinTimerSource
//   toneOutput        sound  CAlsaToneOutput            windows  CWaveOutToneOutput
//   opener            posix  CDesktopOpener             windows  CShellOpener
//   messageBox        qt     CModalMessageBox           windows  CWinMessageBox
//   fileDialog        qt     CModalFileDialog           windows  CWinFileDialog
//   notificationArea  qt     CSystemNotificationArea    windows  CShellNotificationArea
//   notifier          posix  CDBusNotifier              windows  CBalloonNotifier
//   settings          posix  CSettingsFile              windows  CIniSettings
//   autostart         posix  CDesktopAutostart          windows  CRunKeyAutostart
//   weekKeeper        posix  CKeptWeekFile              windows  CWinKeptWeek
//   scheduleStore     posix  CScheduleFileStore         windows  CWinScheduleFile
//   instance          posix  CUserInstance              windows  CSessionInstance
//   cdDrives          sound  CCdioDrives                windows  CWinCdDrives
//   timeZone          posix  CSystemTimeZone            windows  CWinTimeZone

class CAlarmTimer;
class CAutostart;
class CCdDrives;
class CClock;
class CFileDialog;
class CMessageBox;
class CNotificationArea;
class CNotifier;
class COneInstance;
class COpener;
class CScheduleStore;
class CSettings;
class CTimeZone;
class CTimerSource;
class CToneOutput;
class CWeekKeeper;

// The list, one reference for each service, which outlive the face.
struct CServices {
    CClock& clock;
    CAlarmTimer& alarmTimer;
    CTimerSource& timers;
    CToneOutput& toneOutput;
    COpener& opener;
    CMessageBox& messageBox;
    CFileDialog& fileDialog;
    CNotificationArea& notificationArea;
    CNotifier& notifier;
    CSettings& settings;
    CAutostart& autostart;
    CWeekKeeper& weekKeeper;
    CScheduleStore& scheduleStore;
    COneInstance& instance;
    CCdDrives& cdDrives;
    CTimeZone& timeZone;
};
