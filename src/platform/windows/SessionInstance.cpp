#include "platform/SessionInstance.h"

#include <algorithm>
#include <cstdint>

namespace {

// The tag of the data handed to the running window.
constexpr ULONG_PTR kHandOverTag = 0x444D4B31; // "DMK1"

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
        hWnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(*static_cast<const volatile std::uint64_t*>(pView)));
        UnmapViewOfFile(pView);
    }
    CloseHandle(hBlock);
    return hWnd && IsWindow(hWnd) ? hWnd : nullptr;
}

} // namespace

CSessionInstance::~CSessionInstance()
{
    if (m_hWindowBlock)
        CloseHandle(m_hWindowBlock);
    if (m_hMutex)
        CloseHandle(m_hMutex);
}

CSessionInstance::EClaim CSessionInstance::Claim(const std::wstring& strCommandLine, const std::wstring& strFolder,
                                         DWORD nWaitMs)
{
    m_hMutex = CreateMutexW(nullptr, FALSE, NameStem().c_str());
    // Without a mutex there is no telling: this one runs.
    if (!m_hMutex || GetLastError() != ERROR_ALREADY_EXISTS)
        return EClaim::First;

    // The running one may not have named its window yet.
    const ULONGLONG nEnd = GetTickCount64() + nWaitMs;
    HWND hWnd = nullptr;
    while (!(hWnd = NamedWindow())) {
        if (GetTickCount64() >= nEnd)
            return EClaim::NoAnswer;
        Sleep(50);
    }
    std::wstring strData = strCommandLine + L'\0' + strFolder;
    COPYDATASTRUCT data{kHandOverTag, static_cast<DWORD>(strData.size() * sizeof(wchar_t)), strData.data()};
    DWORD_PTR nResult = 0;
    const ULONGLONG nNow = GetTickCount64();
    const UINT nLeft = static_cast<UINT>(std::max<ULONGLONG>(nEnd > nNow ? nEnd - nNow : 0, 1000));
    if (!SendMessageTimeoutW(hWnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG | SMTO_BLOCK,
                             nLeft, &nResult)
        || nResult != TRUE)
        return EClaim::NoAnswer;
    return EClaim::HandedOver;
}

void CSessionInstance::SetWindow(HWND hWnd)
{
    if (!m_hWindowBlock)
        m_hWindowBlock = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(std::uint64_t),
                                            WindowBlockName().c_str());
    if (!m_hWindowBlock)
        return;
    if (void* pView = MapViewOfFile(m_hWindowBlock, FILE_MAP_WRITE, 0, 0, sizeof(std::uint64_t))) {
        *static_cast<volatile std::uint64_t*>(pView) = reinterpret_cast<std::uintptr_t>(hWnd);
        UnmapViewOfFile(pView);
    }
}

bool CSessionInstance::ReadHandOver(const COPYDATASTRUCT& data, std::wstring& strCommandLine, std::wstring& strFolder)
{
    if (data.dwData != kHandOverTag || data.cbData % sizeof(wchar_t) != 0 || (!data.lpData && data.cbData))
        return false;
    const std::wstring strData(static_cast<const wchar_t*>(data.lpData), data.cbData / sizeof(wchar_t));
    const std::size_t nEnd = strData.find(L'\0');
    if (nEnd == std::wstring::npos)
        return false;
    strCommandLine = strData.substr(0, nEnd);
    strFolder = strData.substr(nEnd + 1);
    return true;
}
