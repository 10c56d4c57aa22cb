#pragma once

#include "alarm/Opener.h"
#include "platform/WinLoop.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

// Opens targets with the program Windows associates with them: a file (a CD
// track entry such as "D:\Track01.cda" among them) or an http: or https:
// address, through ShellExecuteEx with no user interface of its own, on a
// thread of each opening's own, so that a slow shell never holds the window.
//
// Watched, the verdict is about starting the program only:
// - a file must be there;
// - a file's type (its extension) must have a program associated with it,
//   not the "Open with" choice, as AssocQueryString tells; a folder opens in
//   Windows' own way;
// - the program must start and, where the shell gives its process, must not
//   end with a status other than 0 within kWatchMs of Open() (a crash
//   ends with a status too); ending with 0 (the target handed to one
//   running already) or running on is success. Then its handle is let go,
//   and what it does later is its own business.
// Whatever has no verdict kGiveUpMs after Open() fails then; what the shell
// does after that is not told.
//
// Failures are worded on the loop's thread by the face's wording, in the
// user's language; the English one by default.
class CShellOpener : public COpener {
public:
    enum class EFailure {
        NoTarget,     // an empty target
        Missing,      // no such file
        Unreachable,  // strDetail: the system's reason
        NoProgram,    // no program is associated with the type
        CannotStart,  // strDetail: the program's file, or empty when not known
        FailedAtOnce, // strDetail: the status the program ended with, as "3" or "0xC0000005"
        NoAnswer,     // no verdict in time
    };
    // Why an opening failed; nothing when the program has started.
    struct CFailure {
        EFailure failure;
        std::string strDetail;
    };
    using COutcome = std::optional<CFailure>;
    using CWording = std::function<std::string(EFailure failure, const std::string& strDetail)>;
    static std::string EnglishWording(EFailure failure, const std::string& strDetail);

    // Early enough that the verdict is in before kVerdictMs.
    static constexpr int kGiveUpMs = kVerdictMs - 500;
    // How long after Open() a started program is watched, told before kGiveUpMs.
    static constexpr int kWatchMs = kGiveUpMs - 250;

    explicit CShellOpener(CWinLoop& loop, CWording wording = EnglishWording);
    // False for an empty target, or when no thread could be started for it.
    bool Open(const std::string& strTarget, CVerdict onVerdict = {}) override;

    using Clock = std::chrono::steady_clock;
    // What opening strTarget came to, on the opening's thread, a started
    // program watched until watchUntil.
    using CShell = std::function<COutcome(const std::wstring& strTarget, Clock::time_point watchUntil)>;

protected:
    // Windows' shell, as Open() uses it.
    static COutcome OpenInShell(const std::wstring& strTarget, Clock::time_point watchUntil);
    // For tests, with a shell of their own in place of Windows'.
    CShellOpener(CWinLoop& loop, CWording wording, CShell shell);

private:
    CWinLoop::CPoster m_post;
    CWording m_wording;
    CShell m_shell;
};
