#pragma once

#include "../alarm/TextSettings.h"
#include "alarm/CdDrives.h"
#include "alarm/FileDialog.h"
#include "alarm/MessageBox.h"
#include "alarm/NotificationArea.h"
#include "alarm/Notifier.h"
#include "alarm/OneInstance.h"
#include "alarm/Opener.h"
#include "alarm/ScheduleStore.h"
#include "alarm/Settings.h"
#include "alarm/TimeZone.h"
#include "alarm/WeekKeeper.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Stand-ins for the services the Win32 window takes, in standard C++: they
// record what the tests read and answer as the tests set.

// Records every message and question; answers No, and Cancel to saving.
class CRecordingMessageBox : public CMessageBox {
public:
    std::vector<std::string> m_shown; // messages and questions, in turn
    void Show(const std::string& strText, Icon) override { m_shown.push_back(strText); }
    bool Ask(const std::string& strQuestion) override
    {
        m_shown.push_back(strQuestion);
        return false;
    }
    SaveAnswer AskSave(const std::string& strQuestion) override
    {
        m_shown.push_back(strQuestion);
        return SaveAnswer::Cancel;
    }
};

// The user cancels every chooser.
class CCancelledFileDialog : public CFileDialog {
public:
    std::optional<std::string> Open(const std::string&) override { return std::nullopt; }
    std::optional<std::string> Save(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
};

// Opens nothing: the opening is begun, and no verdict ever comes.
class CSilentOpener : public COpener {
public:
    bool Open(const std::string&, CVerdict) override { return true; }
};

class CFakeNotificationArea : public CNotificationArea {
public:
    bool IsAvailable() override { return true; }
};

// Shows nothing: every notification is known not to show.
class CSilentNotifier : public CNotifier {
public:
    std::uint32_t Show(const std::string&, const std::string&, const std::vector<CAction>&, std::uint32_t) override
    {
        return 0;
    }
    void Withdraw(std::uint32_t) override {}
    void SetActionHandler(CActionHandler) override {}
    void SetClosedHandler(CClosedHandler) override {}
};

// The kept copy of the armed week in memory.
class CMemoryWeekKeeper : public CWeekKeeper {
public:
    std::optional<CKeptWeek> m_kept;
    std::string m_strSourceFile;
    EStoreCause Keep(const CWeek& week, const std::string& strSourceFile, CTime keptAt,
                     std::optional<CTime> armedFor) override
    {
        m_kept = CKeptWeek{week, keptAt, armedFor};
        m_strSourceFile = strSourceFile;
        return EStoreCause::None;
    }
    std::optional<CKeptWeek> Load(const std::string& strSourceFile) override
    {
        return strSourceFile == m_strSourceFile ? m_kept : std::nullopt;
    }
    std::string Path() override { return "C:\\users\\me\\AppData\\Local\\Dozemark\\armed-week.dzm"; }
};

// No schedule files: none is read, none can be written.
class CNoScheduleStore : public CScheduleStore {
public:
    EStoreCause WriteFile(const std::string&, const std::string&) override { return EStoreCause::AccessDenied; }
    EStoreCause ReadFile(const std::string&, std::string&) override { return EStoreCause::NotFound; }
};

// The drives and their discs' audio tracks, by drive text.
class CFakeCdDrives : public CCdDrives {
public:
    std::map<std::string, int> m_tracks;
    std::vector<std::string> ScanDrives() override
    {
        std::vector<std::string> drives;
        for (const auto& [strDrive, nTracks] : m_tracks)
            drives.push_back(strDrive);
        return drives;
    }
    int CountTracks(const std::string& strDrive) override
    {
        const auto it = m_tracks.find(strDrive);
        return it == m_tracks.end() ? 0 : it->second;
    }
};

// One instance is the start's business, not the window's: a window that
// claims or listens ends the test.
class CUnusedInstance : public COneInstance {
public:
    EClaim Claim(const CCommandLine&, int) override { std::abort(); }
    std::string Failure() const override { return {}; }
    void SetReceiver(std::function<void(const CCommandLine&)>) override { std::abort(); }
};

// The system's zone, which no test here changes.
class CFixedTimeZone : public CTimeZone {
public:
    void SetChangedHandler(std::function<void()>) override {}
    void Switch() override {}
};
