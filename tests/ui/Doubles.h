#pragma once

#include "alarm/AlarmTimer.h"
#include "alarm/Settings.h"
#include "alarm/WeekKeeper.h"
#include "alarm/Notifier.h"
#include "alarm/CdDrives.h"
#include "alarm/Opener.h"
#include "../alarm/FakeAutostart.h"
#include "../alarm/FakeTone.h"
#include "alarm/Clock.h"
#include "alarm/FileDialog.h"
#include "alarm/MessageBox.h"
#include "alarm/NotificationArea.h"
#include "alarm/OneInstance.h"
#include "alarm/TimeZone.h"
#include "../schedule/ScopedTimeZone.h"
#include "ui/NameBytes.h"

#include <QStringList>
#include <QTimer>

#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// Stand-ins for the machine's services, recording what the window asks of them.

class CFakeClock : public CClock {
public:
    CTime m_now;
    std::int64_t m_nMs = 500;
    CTime Now() override { return m_now; }
    std::int64_t NowMs() override { return static_cast<std::int64_t>(m_now.GetTime()) * 1000 + m_nMs; }
};

class CRecordingMessageBox : public CMessageBox {
public:
    struct Shown {
        QString strText;
        Icon icon;
    };
    std::vector<Shown> m_shown;
    std::function<void()> m_onShow;
    QStringList m_asked;
    bool m_bAnswer = false;                        // the answer to every question
    SaveAnswer m_saveAnswer = SaveAnswer::Discard; // the answer to every question of saving
    bool Ask(const std::string& strQuestion) override
    {
        m_asked << QString::fromStdString(strQuestion);
        return m_bAnswer;
    }
    SaveAnswer AskSave(const std::string& strQuestion) override
    {
        m_asked << QString::fromStdString(strQuestion);
        return m_saveAnswer;
    }
    void Show(const std::string& strText, Icon icon) override
    {
        m_shown.push_back({QString::fromStdString(strText), icon});
        if (m_onShow)
            m_onShow();
    }
    QStringList Texts() const
    {
        QStringList texts;
        for (const Shown& s : m_shown)
            texts << s.strText;
        return texts;
    }
};

class CFakeFileDialog : public CFileDialog {
public:
    struct Call {
        bool bSave;
        QString strFilter;
        QString strFileName;
        QString strDefaultExt;
    };
    std::vector<Call> m_calls;
    // The paths chosen in turn, as the face shows them; none left: cancelled.
    std::deque<QString> m_answers;
    std::optional<std::string> Open(const std::string& strFilter) override
    {
        m_calls.push_back({false, QString::fromStdString(strFilter), {}, {}});
        return Next();
    }
    std::optional<std::string> Save(const std::string& strFilter, const std::string& strFileName,
                                    const std::string& strDefaultExt) override
    {
        m_calls.push_back({true, QString::fromStdString(strFilter), QString::fromStdString(strFileName),
                           QString::fromStdString(strDefaultExt)});
        return Next();
    }

private:
    // As the system names the file.
    std::optional<std::string> Next()
    {
        if (m_answers.empty())
            return std::nullopt;
        const QString strAnswer = m_answers.front();
        m_answers.pop_front();
        return FileNameBytes(strAnswer);
    }
};

// Records each tone; onTone(n) runs before the n-th tone (1-based) returns.
// The next tone is due m_nNextToneMs later, so what the test posts from
// onTone runs between two tones, as a user's action does.
class CFakeToneOutput : public CFakeTone {
public:
    std::function<void(std::size_t)> m_onTone;
    std::size_t m_nLimit = 2000; // a runaway ringing fails the test instead of hanging it
    CFakeToneOutput() { m_nNextToneMs = 5; }
    bool Tone(int nFreqHz, double dLevel) override
    {
        const bool bWorks = CFakeTone::Tone(nFreqHz, dLevel);
        if (m_tones.size() >= m_nLimit)
            std::abort();
        if (m_onTone)
            m_onTone(m_tones.size());
        return bWorks;
    }
};

class CFakeCdDrives : public CCdDrives {
public:
    std::vector<std::string> m_drives;
    std::map<std::string, int> m_tracks;
    std::vector<std::string> m_counted;
    std::vector<std::string> ScanDrives() override { return m_drives; }
    int CountTracks(const std::string& strDrive) override
    {
        m_counted.push_back(strDrive);
        const auto it = m_tracks.find(strDrive);
        return it == m_tracks.end() ? 0 : it->second;
    }
};

// Records each target; its verdict (the failure set for it, else started)
// comes from the event loop, as the desktop's opener gives it. A target in
// m_silent never gets one.
class CRecordingOpener : public COpener {
public:
    std::vector<std::string> m_opened;
    std::map<std::string, std::string> m_failures;
    std::set<std::string> m_silent;
    bool Open(const std::string& strTarget, CVerdict onVerdict) override
    {
        m_opened.push_back(strTarget);
        if (!onVerdict || m_silent.count(strTarget))
            return true;
        const auto it = m_failures.find(strTarget);
        QTimer::singleShot(0, [onVerdict, strWhy = it == m_failures.end() ? std::string() : it->second] {
            onVerdict(strWhy);
        });
        return true;
    }
};

// An alarm timer that fires when the test says the moment has come.
class CFakeAlarmTimer : public CAlarmTimer {
public:
    std::optional<CTime> m_armed;
    bool m_bWorks = true;
    void Arm(CTime moment) override
    {
        if (m_bWorks)
            m_armed = moment;
    }
    void Disarm() override { m_armed.reset(); }
    bool IsArmed() const override { return m_armed.has_value(); }
    void Fire()
    {
        m_armed.reset();
        ReportFired();
    }
    void ClockChanged() { ReportClockChanged(); }
};

// Records the notifications; the test presses their buttons.
class CFakeNotifier : public CNotifier {
public:
    struct Shown {
        QString strTitle;
        QString strBody;
        QStringList actions; // "key=label"
    };
    std::vector<Shown> m_shown;
    std::vector<std::uint32_t> m_withdrawn;
    std::vector<std::uint32_t> m_replaced; // the id each Show replaced, 0 for none
    std::uint32_t Show(const std::string& strTitle, const std::string& strBody, const std::vector<CAction>& actions,
                       std::uint32_t nReplaces) override
    {
        QStringList list;
        for (const CAction& a : actions)
            list << QString::fromStdString(a.strKey + '=' + a.strLabel);
        m_shown.push_back({QString::fromStdString(strTitle), QString::fromStdString(strBody), list});
        m_replaced.push_back(nReplaces);
        m_nLastId = nReplaces != 0 ? nReplaces : ++m_nIds;
        return m_nLastId;
    }
    void Withdraw(std::uint32_t nId) override { m_withdrawn.push_back(nId); }
    void SetActionHandler(CActionHandler onAction) override { m_onAction = std::move(onAction); }
    void SetClosedHandler(CClosedHandler onClosed) override { m_onClosed = std::move(onClosed); }
    // The button of the last notification, as the desktop reports it.
    void Press(const std::string& strKey) { m_onAction(m_nLastId, strKey); }

private:
    std::uint32_t m_nIds = 0;
    std::uint32_t m_nLastId = 0;
    CActionHandler m_onAction;
    CClosedHandler m_onClosed;
};

class CFakeNotificationArea : public CNotificationArea {
public:
    bool m_bAvailable = true;
    bool IsAvailable() override { return m_bAvailable; }
};

// Settings in memory, which outlive a window as the file does; with a fault
// set they can be neither read nor written.
class CFakeSettings : public CSettings {
public:
    std::map<std::string, bool> m_flags;
    std::map<std::string, std::string> m_values;
    std::optional<CSettingsFault> m_fault;
    bool Flag(const std::string& strKey, bool bDefault) override
    {
        const auto it = m_flags.find(strKey);
        return m_fault || it == m_flags.end() ? bDefault : it->second;
    }
    std::optional<CSettingsFault> SetFlag(const std::string& strKey, bool bValue) override
    {
        if (!m_fault)
            m_flags[strKey] = bValue;
        return m_fault;
    }
    std::optional<CSettingsFault> ReadFault() override { return m_fault; }

protected:
    std::optional<std::string> Value(const std::string& strKey) override
    {
        const auto it = m_values.find(strKey);
        return m_fault || it == m_values.end() ? std::nullopt : std::optional(it->second);
    }
    std::optional<CSettingsFault> SetValue(const std::string& strKey, const std::string& strValue) override
    {
        if (!m_fault)
            m_values[strKey] = strValue;
        return m_fault;
    }
};

// The kept copy of the armed week in memory; Keep fails with m_failure when set.
class CFakeWeekKeeper : public CWeekKeeper {
public:
    struct Kept {
        CWeek week;
        QString strSourceFile;
        CTime keptAt;
        std::optional<CTime> armedFor;
    };
    std::optional<Kept> m_kept;
    EStoreCause m_failure = EStoreCause::None;
    int m_nKeeps = 0;
    EStoreCause Keep(const CWeek& week, const std::string& strSourceFile, CTime keptAt,
                     std::optional<CTime> armedFor) override
    {
        ++m_nKeeps;
        if (m_failure == EStoreCause::None)
            m_kept = Kept{week, QString::fromStdString(strSourceFile), keptAt, armedFor};
        return m_failure;
    }
    std::optional<CKeptWeek> Load(const std::string& strSourceFile) override
    {
        if (!m_kept || m_kept->strSourceFile != QString::fromStdString(strSourceFile))
            return std::nullopt;
        return CKeptWeek{m_kept->week, m_kept->keptAt, m_kept->armedFor};
    }
    std::string Path() override { return "/home/me/.local/state/dozemark/armed-week.dzm"; }
};

// One instance is the start's business, not the window's: a window that
// claims or listens ends the test.
class CUnusedInstance : public COneInstance {
public:
    EClaim Claim(const CCommandLine&, int) override { std::abort(); }
    std::string Failure() const override { return {}; }
    void SetReceiver(std::function<void(const CCommandLine&)>) override { std::abort(); }
};

// The system's zone as the test changes it: ChangeTo tells of a new zone,
// which Switch then takes.
class CFakeTimeZone : public CTimeZone {
public:
    int m_nSwitches = 0;
    void SetChangedHandler(std::function<void()> onChanged) override { m_onChanged = std::move(onChanged); }
    void Switch() override
    {
        ++m_nSwitches;
        if (!m_strNext.empty())
            m_zone.emplace(m_strNext.c_str());
    }
    void ChangeTo(const char* pszZone)
    {
        m_strNext = pszZone;
        if (m_onChanged)
            m_onChanged();
    }

private:
    std::function<void()> m_onChanged;
    std::string m_strNext;
    std::optional<ScopedTimeZone> m_zone;
};
