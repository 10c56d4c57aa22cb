#include "MessagePump.h"
#include "platform/WinLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

// Functions posted from other threads run on the loop's thread, in the order
// posted, and only once its messages are dispatched.
TEST(WinLoopTest, RunsWhatOtherThreadsPostInOrderOnItsThread)
{
    CWinLoop loop;
    const DWORD nLoopThread = GetCurrentThreadId();
    std::vector<int> ran;
    bool bAllOnLoopThread = true;
    std::thread poster([&loop, &ran, &bAllOnLoopThread, nLoopThread] {
        for (int n = 0; n < 100; ++n)
            EXPECT_TRUE(loop.Post([&ran, &bAllOnLoopThread, nLoopThread, n] {
                bAllOnLoopThread = bAllOnLoopThread && GetCurrentThreadId() == nLoopThread;
                ran.push_back(n);
            }));
    });
    poster.join();
    EXPECT_TRUE(ran.empty());
    ASSERT_TRUE(PumpUntil([&] { return ran.size() == 100; }, 2000));
    for (int n = 0; n < 100; ++n)
        EXPECT_EQ(ran[n], n);
    EXPECT_TRUE(bAllOnLoopThread);
}

// A posted function that runs a loop of its own, as a modal dialog does,
// does not hold up the next: that loop runs it.
TEST(WinLoopTest, NestedLoopRunsWhatIsPostedMeanwhile)
{
    CWinLoop loop;
    std::string strOrder;
    loop.Post([&] {
        strOrder += "[";
        loop.Post([&] { strOrder += "inner"; });
        PumpUntil([&] { return strOrder.find("inner") != std::string::npos; }, 2000);
        strOrder += "]";
    });
    loop.Post([&] { strOrder += "next"; });
    ASSERT_TRUE(PumpUntil([&] { return strOrder.find(']') != std::string::npos; }, 2000));
    PumpFor(50);
    EXPECT_EQ(strOrder, "[nextinner]");
}

// Once the loop is gone, a poster kept by a thread posts nothing, and what
// was still waiting is dropped, not run.
TEST(WinLoopTest, DropsWhatIsPostedOnceGone)
{
    int nRan = 0;
    CWinLoop::CPoster post = [&] {
        CWinLoop loop;
        EXPECT_TRUE(loop.Post([&] { ++nRan; }));
        return loop.Poster();
    }();
    EXPECT_FALSE(post([&] { ++nRan; }));
    PumpFor(50);
    EXPECT_EQ(nRan, 0);
}
