#include "platform/SessionInstance.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

// A window on a thread of its own, named as the running Dozemark's, that
// takes hand-overs while bAnswer, else hangs (pumps nothing) until it ends.
class CRunningWindow {
public:
    CRunningWindow(CSessionInstance& instance, bool bAnswer) : m_instance(instance), m_bAnswer(bAnswer)
    {
        m_hReady = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_hEnd = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_thread = std::thread([this] { Run(); });
        WaitForSingleObject(m_hReady, 10000);
        EXPECT_NE(m_hWnd, nullptr) << "no window for the test";
    }
    ~CRunningWindow()
    {
        SetEvent(m_hEnd);
        PostThreadMessageW(m_nThreadId, WM_QUIT, 0, 0);
        m_thread.join();
        CloseHandle(m_hReady);
        CloseHandle(m_hEnd);
    }

    std::wstring m_strCommandLine;
    std::wstring m_strFolder;
    int m_nHandOvers = 0;

private:
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        auto* pThis = reinterpret_cast<CRunningWindow*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        if (uMsg == WM_COPYDATA && pThis) {
            ++pThis->m_nHandOvers;
            return CSessionInstance::ReadHandOver(*reinterpret_cast<const COPYDATASTRUCT*>(lParam),
                                              pThis->m_strCommandLine, pThis->m_strFolder);
        }
        return DefWindowProcW(hWnd, uMsg, wParam, lParam);
    }

    void Run()
    {
        const WNDCLASSW windowClass{0, WindowProc, 0, 0, GetModuleHandleW(nullptr), nullptr, nullptr, nullptr, nullptr,
                                    L"SessionInstanceTest"};
        RegisterClassW(&windowClass);
        m_hWnd = CreateWindowExW(0, L"SessionInstanceTest", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        m_instance.SetWindow(m_hWnd);
        m_nThreadId = GetCurrentThreadId();
        SetEvent(m_hReady);
        if (!m_bAnswer)
            WaitForSingleObject(m_hEnd, INFINITE);
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0)
            DispatchMessageW(&msg);
        DestroyWindow(m_hWnd);
    }

    CSessionInstance& m_instance;
    bool m_bAnswer;
    HANDLE m_hReady = nullptr;
    HANDLE m_hEnd = nullptr;
    HWND m_hWnd = nullptr;
    DWORD m_nThreadId = 0;
    std::thread m_thread;
};

long long MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

TEST(SessionInstanceTest, ALaterStartHandsItsCommandLineAndFolderToTheRunningWindow)
{
    CSessionInstance first;
    ASSERT_EQ(first.Claim(L"dozemark.exe", L"C:\\", 1000), CSessionInstance::EClaim::First);
    CRunningWindow running(first, true);

    const std::wstring strCommandLine = L"\"C:\\Program Files\\dozemark.exe\" --run \"r\u00e9veil \U0001F600.dzm\"";
    CSessionInstance later;
    EXPECT_EQ(later.Claim(strCommandLine, L"Z:\\home\\me", 5000), CSessionInstance::EClaim::HandedOver);
    EXPECT_EQ(running.m_nHandOvers, 1);
    EXPECT_EQ(running.m_strCommandLine, strCommandLine);
    EXPECT_EQ(running.m_strFolder, L"Z:\\home\\me");
}

TEST(SessionInstanceTest, AHungOrMissingRunningWindowIsNotReplaced)
{
    CSessionInstance first;
    ASSERT_EQ(first.Claim(L"dozemark.exe", L"C:\\", 1000), CSessionInstance::EClaim::First);
    {
        // The first is still starting: it names no window within the wait.
        const auto start = std::chrono::steady_clock::now();
        CSessionInstance later;
        EXPECT_EQ(later.Claim(L"dozemark.exe --run", L"C:\\", 1000), CSessionInstance::EClaim::NoAnswer);
        EXPECT_GE(MsSince(start), 1000);
        EXPECT_LT(MsSince(start), 5000);
    }
    CRunningWindow hung(first, false);
    const auto start = std::chrono::steady_clock::now();
    CSessionInstance later;
    EXPECT_EQ(later.Claim(L"dozemark.exe --run", L"C:\\", 1500), CSessionInstance::EClaim::NoAnswer);
    EXPECT_LT(MsSince(start), 6000) << "the wait for a hung window has no end";
    EXPECT_EQ(hung.m_nHandOvers, 0);
}

TEST(SessionInstanceTest, OnlyAHandOverIsReadAsOne)
{
    std::wstring strData = std::wstring(L"dozemark.exe --run") + L'\0' + L"C:\\weeks";
    const COPYDATASTRUCT good{0x444D4B31, static_cast<DWORD>(strData.size() * sizeof(wchar_t)), strData.data()};
    std::wstring strCommandLine;
    std::wstring strFolder;
    ASSERT_TRUE(CSessionInstance::ReadHandOver(good, strCommandLine, strFolder));
    EXPECT_EQ(strCommandLine, L"dozemark.exe --run");
    EXPECT_EQ(strFolder, L"C:\\weeks");

    COPYDATASTRUCT otherTag = good;
    otherTag.dwData = 1;
    COPYDATASTRUCT oddSize = good;
    oddSize.cbData = 3;
    std::wstring strNoFolder = L"dozemark.exe";
    const COPYDATASTRUCT noSeparator{good.dwData, static_cast<DWORD>(strNoFolder.size() * sizeof(wchar_t)),
                                     strNoFolder.data()};
    for (const COPYDATASTRUCT& bad : {otherTag, oddSize, noSeparator})
        EXPECT_FALSE(CSessionInstance::ReadHandOver(bad, strCommandLine, strFolder));
}

} // namespace
