#pragma once

#include <windows.h>

#include <string>

// One Dozemark per user session: a named mutex tells whether one runs
// already, a named shared block holds its window, and a later start hands
// its command line and working folder to that window with WM_COPYDATA.
class CSessionInstance {
public:
    enum class EClaim {
        First,      // this is the one: it names its window with SetWindow
        HandedOver, // the running one took the command line
        NoAnswer,   // one runs but did not take it within the wait
    };

    CSessionInstance() = default;
    ~CSessionInstance();
    CSessionInstance(const CSessionInstance&) = delete;
    CSessionInstance& operator=(const CSessionInstance&) = delete;

    // Claims the session, or hands the command line to the running window,
    // waiting at most nWaitMs for that window to be named and to answer.
    EClaim Claim(const std::wstring& strCommandLine, const std::wstring& strFolder, DWORD nWaitMs);
    // The first names the window that later starts hand their command lines to.
    void SetWindow(HWND hWnd);
    // The command line and working folder a later start's WM_COPYDATA
    // carries; false when the data is not one.
    static bool ReadHandOver(const COPYDATASTRUCT& data, std::wstring& strCommandLine, std::wstring& strFolder);

private:
    HANDLE m_hMutex = nullptr;
    HANDLE m_hWindowBlock = nullptr;
};
