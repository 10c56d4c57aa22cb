#pragma once

#include "alarm/OneInstance.h"

#include <windows.h>

#include <cstddef>
#include <deque>
#include <functional>

// One Dozemark per user session: a named mutex tells whether one runs
// already, a named shared block holds the running one's hand-over window,
// and a later start hands its command line to that window with WM_COPYDATA.
// The window is a message-only window of the first's, made on the thread
// that claims, whose message loop runs the receiver. Windows gives no words
// for a failure: Failure() is empty.
class CSessionInstance : public COneInstance {
public:
    CSessionInstance() = default;
    ~CSessionInstance() override;
    CSessionInstance(const CSessionInstance&) = delete;
    CSessionInstance& operator=(const CSessionInstance&) = delete;

    // Without a mutex there is no telling (Unknown). A running one that has
    // named no window within the wait, or that does not take the command
    // line in time, is NoAnswer.
    EClaim Claim(const CCommandLine& command, int nWaitMs) override;
    std::string Failure() const override { return {}; }
    void SetReceiver(std::function<void(const CCommandLine&)> receiver) override;

    // The most wide characters a hand-over holds: the longest path Windows
    // has and the longest command line (32,767 characters each), whose
    // arguments take no more than it, and the NUL between them.
    static constexpr std::size_t kMaxHandOverChars = 2 * 32768;
    // The command line a later start's WM_COPYDATA carries; false when the
    // data is not one. Data larger than a hand-over can be is refused
    // before it is read.
    static bool ReadHandOver(const COPYDATASTRUCT& data, CCommandLine& command);

private:
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
    // Makes the hand-over window and names it in the shared block.
    void Listen();
    void Deliver();

    HANDLE m_hMutex = nullptr;
    HANDLE m_hWindowBlock = nullptr;
    HWND m_hWnd = nullptr;
    std::function<void(const CCommandLine&)> m_receiver;
    std::deque<CCommandLine> m_pending;
    bool m_bDelivering = false;
};

// This process's command line as CommandLineToArgvW reads it, and the
// folder it was started in, in UTF-8.
CCommandLine CurrentCommandLine();
