#include "platform/WinLoop.h"

#include <windows.h>

#include <deque>
#include <mutex>
#include <system_error>
#include <utility>

// The functions waiting for the loop. A window message is in flight only
// while some wait, one at a time, so a function that runs a modal loop of its
// own never holds up the next: that loop dispatches the next message.
struct CLoopQueue {
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_waiting;
    // Null once the loop is gone.
    HWND m_hWnd = nullptr;
    bool m_bMessageSent = false;
};

namespace {

const wchar_t kClassName[] = L"DozemarkLoop";
constexpr UINT kRunMessage = WM_APP + 1;

LRESULT CALLBACK LoopProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (nMessage != kRunMessage)
        return DefWindowProcW(hWnd, nMessage, wParam, lParam);
    auto* pQueue = reinterpret_cast<CLoopQueue*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    std::function<void()> fn;
    {
        std::lock_guard lock(pQueue->m_mutex);
        pQueue->m_bMessageSent = false;
        if (pQueue->m_waiting.empty())
            return 0;
        fn = std::move(pQueue->m_waiting.front());
        pQueue->m_waiting.pop_front();
        if (!pQueue->m_waiting.empty())
            pQueue->m_bMessageSent = PostMessageW(hWnd, kRunMessage, 0, 0) != FALSE;
    }
    fn();
    return 0;
}

void RegisterLoopClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = LoopProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClassName;
        RegisterClassExW(&windowClass);
    });
}

} // namespace

bool CWinLoop::CPoster::operator()(std::function<void()> fn) const
{
    std::lock_guard lock(m_pQueue->m_mutex);
    if (!m_pQueue->m_hWnd)
        return false;
    m_pQueue->m_waiting.push_back(std::move(fn));
    if (m_pQueue->m_bMessageSent)
        return true;
    if (PostMessageW(m_pQueue->m_hWnd, kRunMessage, 0, 0) == FALSE) {
        m_pQueue->m_waiting.pop_back();
        return false;
    }
    m_pQueue->m_bMessageSent = true;
    return true;
}

CWinLoop::CWinLoop() : m_pQueue(std::make_shared<CLoopQueue>())
{
    RegisterLoopClass();
    const HWND hWnd = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                      GetModuleHandleW(nullptr), nullptr);
    if (!hWnd)
        throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), "CreateWindowExW");
    SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(m_pQueue.get()));
    m_pQueue->m_hWnd = hWnd;
}

CWinLoop::~CWinLoop()
{
    std::deque<std::function<void()>> dropped;
    HWND hWnd;
    {
        std::lock_guard lock(m_pQueue->m_mutex);
        hWnd = std::exchange(m_pQueue->m_hWnd, nullptr);
        dropped.swap(m_pQueue->m_waiting);
    }
    // Its pending message goes with it.
    DestroyWindow(hWnd);
}
