#include "platform/WinTimeZone.h"

#include <cstdlib>
#include <ctime>
#include <mutex>
#include <system_error>
#include <utility>

namespace {

const wchar_t kZoneWatchClass[] = L"DozemarkZoneWatch";

} // namespace

CWinTimeZone::CWinTimeZone() : m_bFollow(!std::getenv("TZ"))
{
    static std::once_flag once;
    std::call_once(once, [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = WatchProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kZoneWatchClass;
        RegisterClassExW(&windowClass);
    });
    // Top-level, since a message-only window hears no broadcast; never shown.
    m_hWatch = CreateWindowExW(WS_EX_TOOLWINDOW, kZoneWatchClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    if (!m_hWatch)
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "CreateWindowExW");
    SetWindowLongPtrW(m_hWatch, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

CWinTimeZone::~CWinTimeZone()
{
    DestroyWindow(m_hWatch);
}

void CWinTimeZone::SetChangedHandler(std::function<void()> onChanged)
{
    m_onChanged = std::move(onChanged);
}

void CWinTimeZone::Switch()
{
    if (m_bFollow)
        _tzset();
}

LRESULT CALLBACK CWinTimeZone::WatchProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    auto* pThis = reinterpret_cast<CWinTimeZone*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    if (uMsg == WM_TIMECHANGE && pThis && pThis->m_bFollow && pThis->m_onChanged) {
        pThis->m_onChanged();
        return 0;
    }
    return DefWindowProcW(hWnd, uMsg, wParam, lParam);
}
