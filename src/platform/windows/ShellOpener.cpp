#include "platform/ShellOpener.h"

#include "platform/WideText.h"

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cwchar>
#include <iterator>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace {

using COutcome = CShellOpener::COutcome;

// A watched opening's verdict: the first one told is posted to the loop,
// worded there; any later one is dropped.
class CVerdictOnce {
public:
    CVerdictOnce(CWinLoop::CPoster post, CShellOpener::CWording wording, COpener::CVerdict onVerdict)
        : m_post(std::move(post)), m_wording(std::move(wording)), m_onVerdict(std::move(onVerdict))
    {
    }

    void Tell(COutcome outcome)
    {
        std::lock_guard lock(m_mutex);
        if (m_bTold)
            return;
        m_bTold = true;
        m_told.notify_all();
        m_post([onVerdict = std::move(m_onVerdict), wording = m_wording, outcome = std::move(outcome)] {
            onVerdict(outcome ? wording(outcome->failure, outcome->strDetail) : std::string());
        });
    }

    // Waits until told, or nMs at most; whether told.
    bool WaitForTelling(int nMs)
    {
        std::unique_lock lock(m_mutex);
        return m_told.wait_for(lock, std::chrono::milliseconds(nMs), [this] { return m_bTold; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_told;
    bool m_bTold = false;
    CWinLoop::CPoster m_post;
    CShellOpener::CWording m_wording;
    COpener::CVerdict m_onVerdict;
};

bool IsWebAddress(const std::wstring& strTarget)
{
    return StrCmpNIW(strTarget.c_str(), L"http:", 5) == 0 || StrCmpNIW(strTarget.c_str(), L"https:", 6) == 0;
}

// The system's sentence for an error, without its final full stop.
std::string SystemMessage(DWORD nError)
{
    wchar_t* pszMessage = nullptr;
    const DWORD nLength =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, nError, 0, reinterpret_cast<wchar_t*>(&pszMessage), 0, nullptr);
    std::wstring strMessage = nLength ? std::wstring(pszMessage, nLength) : L"error " + std::to_wstring(nError);
    LocalFree(pszMessage);
    while (!strMessage.empty() && (iswspace(strMessage.back()) || strMessage.back() == L'.'))
        strMessage.pop_back();
    return WideToUtf8(strMessage);
}

// What AssocQueryString tells of a type (".txt") or a scheme ("http").
HRESULT QueryAssociation(const wchar_t* pszType, ASSOCSTR what, std::wstring& strValue)
{
    constexpr ASSOCF kFlags = ASSOCF_INIT_IGNOREUNKNOWN | ASSOCF_NOTRUNCATE;
    DWORD nLength = 0;
    const HRESULT nResult = AssocQueryStringW(kFlags, what, pszType, nullptr, nullptr, &nLength);
    if (FAILED(nResult) || nLength == 0)
        return FAILED(nResult) ? nResult : E_FAIL;
    strValue.assign(nLength, L'\0');
    if (AssocQueryStringW(kFlags, what, pszType, nullptr, strValue.data(), &nLength) != S_OK)
        return E_FAIL;
    strValue.resize(nLength - 1);
    return S_OK;
}

// The program associated with a type or a scheme: its file as its command
// names it, or empty when not known; nothing when no program is associated
// with it, neither by a command nor by a handler of its own (as apps from
// the Store have).
std::optional<std::wstring> AssociatedProgram(const wchar_t* pszType)
{
    std::wstring strCommand;
    const HRESULT nResult = QueryAssociation(pszType, ASSOCSTR_COMMAND, strCommand);
    if (nResult == HRESULT_FROM_WIN32(ERROR_NO_ASSOCIATION)) {
        std::wstring strHandler;
        if (FAILED(QueryAssociation(pszType, ASSOCSTR_DELEGATEEXECUTE, strHandler)))
            return std::nullopt;
    }
    if (FAILED(nResult))
        return std::wstring();
    // The command's first word, in quotes when it holds blanks.
    if (strCommand.starts_with(L'"'))
        return strCommand.substr(1, strCommand.find(L'"', 1) - 1);
    return strCommand.substr(0, strCommand.find(L' '));
}

// How a program the shell started came out by watchUntil: a failure when
// it ended with a status other than 0, nothing when it ended with 0 or
// runs on.
COutcome EndOf(HANDLE hProcess, CShellOpener::Clock::time_point watchUntil)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(watchUntil - CShellOpener::Clock::now());
    DWORD nStatus = 0;
    if (WaitForSingleObject(hProcess, static_cast<DWORD>(std::max<long long>(left.count(), 0))) != WAIT_OBJECT_0
        || !GetExitCodeProcess(hProcess, &nStatus) || nStatus == 0)
        return std::nullopt;
    // A crash ends with an exception code, which reads as such in hex.
    wchar_t szStatus[16];
    swprintf(szStatus, std::size(szStatus), nStatus >= 0xC0000000 ? L"0x%08lX" : L"%lu",
             static_cast<unsigned long>(nStatus));
    return CShellOpener::CFailure{CShellOpener::EFailure::FailedAtOnce, WideToUtf8(szStatus)};
}

// Runs on a thread of its own for the whole of one opening.
void RunShell(const CShellOpener::CShell& shell, const std::wstring& strTarget,
              CShellOpener::Clock::time_point watchUntil, const std::shared_ptr<CVerdictOnce>& pVerdict)
{
    // The shell wants COM on the calling thread; it works without, too.
    const HRESULT nCom = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    COutcome outcome = shell(strTarget, watchUntil);
    if (SUCCEEDED(nCom))
        CoUninitialize();
    if (pVerdict)
        pVerdict->Tell(std::move(outcome));
}

} // namespace

std::string CShellOpener::EnglishWording(EFailure failure, const std::string& strDetail)
{
    switch (failure) {
    case EFailure::NoTarget: return "No media file has been chosen.";
    case EFailure::Missing: return "The file does not exist.";
    case EFailure::Unreachable: return "The file cannot be reached: " + strDetail + ".";
    case EFailure::NoProgram: return "No program is associated with this kind of file.";
    case EFailure::CannotStart:
        return strDetail.empty() ? "The program that opens it could not be started."
                                 : "The program " + strDetail + " could not be started.";
    case EFailure::FailedAtOnce:
        return "The program that opens it failed right after it started (exit status " + strDetail + ").";
    case EFailure::NoAnswer: return "Windows did not answer in time.";
    }
    return {};
}

CShellOpener::CShellOpener(CWinLoop& loop, CWording wording) : CShellOpener(loop, std::move(wording), OpenInShell) {}

CShellOpener::CShellOpener(CWinLoop& loop, CWording wording, CShell shell)
    : m_post(loop.Poster()), m_wording(std::move(wording)), m_shell(std::move(shell))
{
}

bool CShellOpener::Open(const std::string& strTarget, CVerdict onVerdict)
{
    const auto pVerdict = onVerdict ? std::make_shared<CVerdictOnce>(m_post, m_wording, std::move(onVerdict)) : nullptr;
    const auto fail = [&](EFailure failure) {
        if (pVerdict)
            pVerdict->Tell(CFailure{failure, {}});
        return false;
    };
    if (strTarget.empty())
        return fail(EFailure::NoTarget);
    try {
        const Clock::time_point watchUntil = Clock::now() + std::chrono::milliseconds(kWatchMs);
        std::thread(RunShell, m_shell, Utf8ToWide(strTarget), watchUntil, pVerdict).detach();
        if (pVerdict)
            std::thread([pVerdict] {
                if (!pVerdict->WaitForTelling(kGiveUpMs))
                    pVerdict->Tell(CFailure{EFailure::NoAnswer, {}});
            }).detach();
    } catch (const std::system_error&) {
        return fail(EFailure::CannotStart);
    }
    return true;
}

CShellOpener::COutcome CShellOpener::OpenInShell(const std::wstring& strTarget, Clock::time_point watchUntil)
{
    std::optional<std::wstring> program;
    if (IsWebAddress(strTarget)) {
        program = AssociatedProgram(StrCmpNIW(strTarget.c_str(), L"https:", 6) == 0 ? L"https" : L"http");
    } else {
        const DWORD nAttributes = GetFileAttributesW(strTarget.c_str());
        if (nAttributes == INVALID_FILE_ATTRIBUTES) {
            const DWORD nError = GetLastError();
            if (nError == ERROR_FILE_NOT_FOUND || nError == ERROR_PATH_NOT_FOUND || nError == ERROR_INVALID_NAME)
                return CFailure{EFailure::Missing, {}};
            return CFailure{EFailure::Unreachable, SystemMessage(nError)};
        }
        if (!(nAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
            const wchar_t* pszExtension = PathFindExtensionW(strTarget.c_str());
            program = *pszExtension ? AssociatedProgram(pszExtension) : std::nullopt;
            if (!program)
                return CFailure{EFailure::NoProgram, {}};
        }
    }

    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    // The thread ends once this returns, so nothing may be left to finish later.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    info.lpFile = strTarget.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (ShellExecuteExW(&info)) {
        COutcome outcome;
        if (info.hProcess) {
            outcome = EndOf(info.hProcess, watchUntil);
            CloseHandle(info.hProcess);
        }
        return outcome;
    }
    if (GetLastError() == ERROR_NO_ASSOCIATION || reinterpret_cast<INT_PTR>(info.hInstApp) == SE_ERR_NOASSOC)
        return CFailure{EFailure::NoProgram, {}};
    // The file was there, so whatever is missing now is the program's.
    return CFailure{EFailure::CannotStart, program ? WideToUtf8(*program) : std::string()};
}
