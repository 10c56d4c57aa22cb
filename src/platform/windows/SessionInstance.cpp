/*
 * Lets one running program per user and session take over the command lines of later starts.
 * Whoever creates the named mutex first opens a message-only window and publishes its handle in a
 * named shared memory block. A later start polls that block, then sends its folder and arguments
 * there by WM_COPYDATA and learns from the answer whether they were taken. Received command lines
 * queue in m_pending and reach the receiver through a posted message, so the thread that calls
 * Claim() must run a message loop.
 */
#include "platform/SessionInstance.h"

#include "platform/WideText.h"

#include <shellapi.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>
#include <utility>

namespace {

// The tag of the data handed to the running one: the working folder, then
// each argument after a zero.
constexpr ULONG_PTR kHandOverTag = 0x444D4B32; // "DMK2"
const wchar_t kClassName[] = L"DozemarkHandOver";
// Posted to the hand-over window: deliver what came.
constexpr UINT kDeliverMessage = WM_APP + 1;

// The names' stem: one per user in this session.
std::wstring NameStem()
{
    wchar_t szUser[257] = L"";
    DWORD nSize = 257;
    if (!GetUserNameW(szUser, &nSize))
        szUser[0] = L'\0';
    std::wstring strName = L"Local\\Dozemark-";
    for (const wchar_t* p = szUser; *p; ++p)
        strName += *p == L'\\' ? L'_' : *p;
    return strName;
}

// Mutexes and file mappings share one namespace, so the block cannot reuse the mutex's name.
std::wstring WindowBlockName()
{
    return NameStem() + L"-window";
}

// The window named in the running one's block; none while it has named none.
HWND NamedWindow()
{
    const HANDLE hBlock = OpenFileMappingW(FILE_MAP_READ, FALSE, WindowBlockName().c_str());
    if (!hBlock)
        return nullptr;
    HWND hWnd = nullptr;
    if (const void* pView = MapViewOfFile(hBlock, FILE_MAP_READ, 0, 0, sizeof(std::uint64_t))) {
        // A new block is zero-filled, so one created but not yet written reads as no window. The
        // fixed 64 bits suit 32-bit and 64-bit processes alike.
        hWnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(*static_cast<const volatile std::uint64_t*>(pView)));
        UnmapViewOfFile(pView);
    }
    CloseHandle(hBlock);
    return hWnd && IsWindow(hWnd) ? hWnd : nullptr;
}

} // namespace

// Must run on the thread that called Claim(), since DestroyWindow works only on a window's own
// thread.
CSessionInstance::~CSessionInstance()
{
    if (m_hWnd)
        DestroyWindow(m_hWnd);
    if (m_hWindowBlock)
        CloseHandle(m_hWindowBlock);
    if (m_hMutex)
        CloseHandle(m_hMutex);
}

COneInstance::EClaim CSessionInstance::Claim(const CCommandLine& command, int nWaitMs)
{
    m_hMutex = CreateMutexW(nullptr, FALSE, NameStem().c_str());
    if (!m_hMutex)
        return EClaim::Unknown;
    // The mutex's existence decides, not its ownership, so nothing ever waits on it. The error
    // must be read before any other call can overwrite it.
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
        Listen();
        return EClaim::First;
    }

    // The running one may not have named its window yet.
    const ULONGLONG nEnd = GetTickCount64() + static_cast<ULONGLONG>(std::max(nWaitMs, 0));
    HWND hWnd = nullptr;
    while (!(hWnd = NamedWindow())) {
        if (GetTickCount64() >= nEnd)
            return EClaim::NoAnswer;
        Sleep(50);
    }
    // Folder C:\a with arguments x and y becomes C:\a, zero, x, zero, y: 8 characters, 16 bytes.
    // No zero ends it, so an empty last argument survives.
    std::wstring strData = Utf8ToWide(command.strFolder);
    for (const std::string& arg : command.args)
        strData += L'\0' + Utf8ToWide(arg);
    COPYDATASTRUCT data{kHandOverTag, static_cast<DWORD>(strData.size() * sizeof(wchar_t)), strData.data()};
    DWORD_PTR nResult = 0;
    const ULONGLONG nNow = GetTickCount64();
    // At least a second remains for the answer: with a wait of 3000 ms and the window found after
    // 2900, it is 1000, not 100.
    const UINT nLeft = static_cast<UINT>(std::max<ULONGLONG>(nEnd > nNow ? nEnd - nNow : 0, 1000));
    if (!SendMessageTimeoutW(hWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG | SMTO_BLOCK,
                             nLeft, &nResult)
        || nResult != TRUE)
        return EClaim::NoAnswer;
    return EClaim::HandedOver;
}

void CSessionInstance::SetReceiver(std::function<void(const CCommandLine&)> receiver)
{
    m_receiver = std::move(receiver);
    // Command lines that came before there was a receiver are still waiting; posting keeps the
    // receiver from being called inside this method.
    if (m_receiver && !m_pending.empty() && m_hWnd)
        PostMessageW(m_hWnd, kDeliverMessage, 0, 0);
}

// Leaves command untouched unless the whole data is accepted.
bool CSessionInstance::ReadHandOver(const COPYDATASTRUCT& data, CCommandLine& command)
{
    if (data.dwData != kHandOverTag || data.cbData % sizeof(wchar_t) != 0 || (!data.lpData && data.cbData)
        || data.cbData > kMaxHandOverChars * sizeof(wchar_t))
        return false;
    const std::wstring strData(static_cast<const wchar_t*>(data.lpData), data.cbData / sizeof(wchar_t));
    std::size_t nEnd = strData.find(L'\0');
    // At least the program.
    if (nEnd == std::wstring::npos)
        return false;
    CCommandLine read{{}, WideToUtf8(strData.substr(0, nEnd))};
    // In the 8-character example the zeros are at 4 and 6: the first round takes x from 5, the
    // second finds no more zeros and takes the rest from 7.
    while (nEnd != std::wstring::npos) {
        const std::size_t nStart = nEnd + 1;
        nEnd = strData.find(L'\0', nStart);
        read.args.push_back(WideToUtf8(strData.substr(nStart, nEnd == std::wstring::npos ? nEnd : nEnd - nStart)));
    }
    command = std::move(read);
    return true;
}

LRESULT CALLBACK CSessionInstance::WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Null until Listen() has stored the object, so messages sent during creation get default
    // handling.
    auto* pThis = reinterpret_cast<CSessionInstance*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    if (pThis && uMsg == WM_COPYDATA) {
        CCommandLine command;
        if (!ReadHandOver(*reinterpret_cast<const COPYDATASTRUCT*>(lParam), command))
            return FALSE;
        // Delivered once the sender has its answer: the start may show messages.
        pThis->m_pending.push_back(std::move(command));
        PostMessageW(hWnd, kDeliverMessage, 0, 0);
        return TRUE;
    }
    if (pThis && uMsg == kDeliverMessage) {
        pThis->Deliver();
        return 0;
    }
    return DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

void CSessionInstance::Listen()
{
    static std::once_flag once;
    std::call_once(once, [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = WindowProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClassName;
        RegisterClassExW(&windowClass);
    });
    // Without a window later starts find none to hand to: they say so.
    m_hWnd = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                             nullptr);
    if (!m_hWnd)
        return;
    // Stored before the handle is published, so a start that finds the window also finds it ready
    // to answer.
    SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // The handle stays open in the member because the block's name vanishes with its last handle;
    // the view is needed just for writing.
    m_hWindowBlock = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(std::uint64_t),
                                        WindowBlockName().c_str());
    if (!m_hWindowBlock)
        return;
    if (void* pView = MapViewOfFile(m_hWindowBlock, FILE_MAP_WRITE, 0, 0, sizeof(std::uint64_t))) {
        *static_cast<volatile std::uint64_t*>(pView) = reinterpret_cast<std::uintptr_t>(m_hWnd);
        UnmapViewOfFile(pView);
    }
}

void CSessionInstance::Deliver()
{
    // A receiver that runs a loop of its own (a message box, say) gets the
    // command lines that come meanwhile after it returns.
    if (std::exchange(m_bDelivering, true))
        return;
    while (m_receiver && !m_pending.empty()) {
        // Taken off the queue before the call, as the receiver's own message loop may append to
        // it.
        const CCommandLine command = std::move(m_pending.front());
        m_pending.pop_front();
        m_receiver(command);
    }
    m_bDelivering = false;
}

CCommandLine CurrentCommandLine()
{
    CCommandLine command;
    int nArgs = 0;
    LPWSTR* ppszArgs = CommandLineToArgvW(GetCommandLineW(), &nArgs);
    for (int i = 0; ppszArgs && i < nArgs; ++i)
        command.args.push_back(WideToUtf8(ppszArgs[i]));
    LocalFree(ppszArgs);
    // The first call counts the closing zero, the second does not: for C:\a they return 5 and 4.
    std::wstring strFolder(GetCurrentDirectoryW(0, nullptr), L'\0');
    strFolder.resize(GetCurrentDirectoryW(static_cast<DWORD>(strFolder.size()), strFolder.data()));
    command.strFolder = WideToUtf8(strFolder);
    return command;
}
