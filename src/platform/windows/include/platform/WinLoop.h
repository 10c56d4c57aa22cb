#pragma once

#include <functional>
#include <memory>

struct CLoopQueue;

// Runs functions from the message loop of the thread that made it, through a
// message-only window: any loop that dispatches that thread's messages runs
// them, a modal dialog's or a message box's too. Every Windows seam reports
// through it, so their handlers always run on the window thread.
class CWinLoop {
public:
    // A handle on the loop that any thread may keep and post through. Once
    // the loop is gone, what is posted is dropped.
    class CPoster {
    public:
        // Queues fn to run from the loop, after everything posted before it.
        // False when the loop is gone or Windows refused the message; fn is
        // dropped then.
        bool operator()(std::function<void()> fn) const;

    private:
        friend class CWinLoop;
        explicit CPoster(std::shared_ptr<CLoopQueue> pQueue) : m_pQueue(std::move(pQueue)) {}

        std::shared_ptr<CLoopQueue> m_pQueue;
    };

    // Throws std::system_error when Windows makes no window.
    CWinLoop();
    // On the thread that made it. Functions not run yet are dropped.
    ~CWinLoop();
    CWinLoop(const CWinLoop&) = delete;
    CWinLoop& operator=(const CWinLoop&) = delete;

    // Thread-safe: as CPoster's.
    bool Post(std::function<void()> fn) const { return Poster()(std::move(fn)); }
    CPoster Poster() const { return CPoster(m_pQueue); }

private:
    std::shared_ptr<CLoopQueue> m_pQueue;
};
