#pragma once

class CAlarmTimer;
class CAutostart;
class CCdDrives;
class CClock;
class CFileDialog;
class CMessageBox;
class CNotificationArea;
class CNotifier;
class COpener;
class CScheduleStore;
class CSettings;
class CToneOutput;
class CWeekKeeper;

// The services of the machine that the main window uses, each behind its
// own interface so that tests can stand in for it.
struct CWakeServices {
    CClock& clock;
    CMessageBox& messageBox;
    CFileDialog& fileDialog;
    CToneOutput& toneOutput;
    CCdDrives& cdDrives;
    COpener& opener;
    CNotificationArea& notificationArea;
    CAlarmTimer& alarmTimer;
    CNotifier& notifier;
    CSettings& settings;
    CAutostart& autostart;
    CWeekKeeper& weekKeeper;
    CScheduleStore& scheduleStore;
};
