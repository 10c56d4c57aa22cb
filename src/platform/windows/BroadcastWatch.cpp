/*
 * Makes an unseen window and runs a callback when one chosen message reaches it. The constructor
 * registers the window class once, creates the window, then stores this in its user data, where
 * WatchProc finds it. The creating thread must pump messages and also destroy the object, as
 * DestroyWindow fails from another thread.
 */
#include "BroadcastWatch.h"

#include <mutex>
#include <system_error>
#include <utility>

namespace {

const wchar_t kWatchClass[] = L"DozemarkBroadcastWatch";

} // namespace

CBroadcastWatch::CBroadcastWatch(UINT uMessage, std::function<void()> onMessage)
    : m_uMessage(uMessage), m_onMessage(std::move(onMessage))
{
    static std::once_flag once;
    std::call_once(once, [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = WatchProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kWatchClass;
        RegisterClassExW(&windowClass);
    });
    m_hWnd = CreateWindowExW(WS_EX_TOOLWINDOW, kWatchClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    if (!m_hWnd)
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "CreateWindowExW");
    SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

CBroadcastWatch::~CBroadcastWatch()
{
    DestroyWindow(m_hWnd);
}

LRESULT CALLBACK CBroadcastWatch::WatchProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Null for messages sent while CreateWindowExW still runs; those get the default handling.
    auto* pThis = reinterpret_cast<CBroadcastWatch*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    if (pThis && uMsg == pThis->m_uMessage) {
        pThis->m_onMessage();
        return 0;
    }
    return DefWindowProcW(hWnd, uMsg, wParam, lParam);
}
