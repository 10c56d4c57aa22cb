/*
 * Checks how a second start finds the running instance and hands its command line over, what
 * happens when the running one hangs, and which hand-over data is accepted. Claims are made on
 * different threads of this one process: CRunningFirst holds the first claim on its own thread,
 * while the test makes the later one. A hand-over is answered only while the first claimant's
 * thread runs its message loop, and the command then reaches the receiver from that loop. The last
 * tests read hand-over data and this process's own command line directly.
 */
#include "platform/SessionInstance.h"

#include "MessagePump.h"
#include "platform/WideText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// The running Dozemark on a thread of its own: it claims there, and takes
// hand-overs from that thread's loop while bAnswer, else hangs (pumps
// nothing) until it ends.
class CRunningFirst {
public:
    // Returns once the thread has claimed, so a test can make its later claim straight away.
    explicit CRunningFirst(bool bAnswer) : m_bAnswer(bAnswer)
    {
        m_hReady = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_hEnd = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_thread = std::thread([this] { Run(); });
        // The thread stores its claim and its id before it sets this event, so both are there to
        // use afterwards.
        WaitForSingleObject(m_hReady, 10000);
        EXPECT_EQ(m_claim, COneInstance::EClaim::First);
    }
    // The event frees a hung thread and the quit message ends the loop it then enters. The handles
    // are closed only after the join, since the thread may wait on one of them.
    ~CRunningFirst()
    {
        SetEvent(m_hEnd);
        PostThreadMessageW(m_nThreadId, WM_QUIT, 0, 0);
        m_thread.join();
        CloseHandle(m_hReady);
        CloseHandle(m_hEnd);
    }

    // The command lines received so far.
    std::vector<CCommandLine> Received()
    {
        // The receiver adds to the list on the other thread, so a copy is handed out under the
        // lock.
        const std::lock_guard lock(m_mutex);
        return m_received;
    }

private:
    // The instance is made, used and destroyed on this one thread, because hand-overs come through
    // the loop of the thread that claimed.
    void Run()
    {
        CSessionInstance instance;
        m_claim = instance.Claim({{"dozemark.exe"}, "C:\\"}, 1000);
        instance.SetReceiver([this](const CCommandLine& command) {
            const std::lock_guard lock(m_mutex);
            m_received.push_back(command);
        });
        m_nThreadId = GetCurrentThreadId();
        SetEvent(m_hReady);
        if (!m_bAnswer)
            WaitForSingleObject(m_hEnd, INFINITE);
        MSG msg;
        // Stops at 0, which is WM_QUIT, and also at -1, which GetMessageW returns on an error.
        while (GetMessageW(&msg, nullptr, 0, 0) > 0)
            DispatchMessageW(&msg);
        // What came meanwhile stays undelivered once the instance goes.
        instance.SetReceiver({});
    }

    bool m_bAnswer;
    HANDLE m_hReady = nullptr;
    HANDLE m_hEnd = nullptr;
    // Written by the thread and read by the test's thread, as is the id below; the list has a
    // mutex instead.
    std::atomic<COneInstance::EClaim> m_claim{COneInstance::EClaim::Unknown};
    std::atomic<DWORD> m_nThreadId{0};
    std::mutex m_mutex;
    std::vector<CCommandLine> m_received;
    std::thread m_thread;
};

long long MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

TEST(SessionInstanceTest, ALaterStartHandsItsCommandLineAndFolderToTheRunningOne)
{
    CRunningFirst running(true);
    // Carries an accented letter, a character that takes two UTF-16 units and an empty last
    // argument, all of which must arrive unchanged.
    const CCommandLine command{{"C:\\Program Files\\dozemark.exe", "--run", "r\xc3\xa9veil \xf0\x9f\x98\x80.dzm", ""},
                               "Z:\\home\\me"};
    CSessionInstance later;
    EXPECT_EQ(later.Claim(command, 5000), COneInstance::EClaim::HandedOver);
    // Delivered from the running one's loop, after the answer.
    std::vector<CCommandLine> received;
    EXPECT_TRUE(PumpUntil([&] { return !(received = running.Received()).empty(); }, 5000));
    EXPECT_EQ(received, std::vector<CCommandLine>{command});
    EXPECT_EQ(later.Failure(), "");
}

TEST(SessionInstanceTest, AHungRunningOneIsNotReplaced)
{
    CRunningFirst hung(false);
    const auto start = std::chrono::steady_clock::now();
    CSessionInstance later;
    EXPECT_EQ(later.Claim({{"dozemark.exe", "--run"}, "C:\\"}, 1500), COneInstance::EClaim::NoAnswer);
    // Looser than the 1500 ms asked for: it is enough to show that the claim did wait before it
    // gave up.
    EXPECT_GE(MsSince(start), 1000);
    EXPECT_LT(MsSince(start), 6000) << "the wait for a hung one has no end";
    EXPECT_TRUE(hung.Received().empty());
}

TEST(SessionInstanceTest, CommandLinesWaitForTheReceiver)
{
    CSessionInstance first;
    ASSERT_EQ(first.Claim({{"dozemark.exe"}, "C:\\"}, 1000), COneInstance::EClaim::First);
    // A later start on another thread, while this one's loop runs.
    std::atomic<bool> bDone = false;
    // On its own thread because Claim() blocks until it is answered, and the answer has to come
    // from the loop this thread runs below.
    std::thread later([&] {
        CSessionInstance instance;
        EXPECT_EQ(instance.Claim({{"dozemark.exe", "a.dzm"}, "C:\\weeks"}, 5000), COneInstance::EClaim::HandedOver);
        bDone = true;
    });
    PumpUntil([&] { return bDone.load(); }, 6000);
    later.join();
    // Gives the command time to be delivered while there is no receiver yet; it must be kept and
    // not lost.
    PumpFor(100);
    std::vector<CCommandLine> received;
    first.SetReceiver([&](const CCommandLine& command) { received.push_back(command); });
    PumpUntil([&] { return !received.empty(); }, 2000);
    EXPECT_EQ(received, (std::vector<CCommandLine>{{{"dozemark.exe", "a.dzm"}, "C:\\weeks"}}));
}

TEST(SessionInstanceTest, OnlyAHandOverIsReadAsOne)
{
    // The folder comes first, then each argument, with a null between the parts and none at the
    // end.
    std::wstring strData = std::wstring(L"C:\\weeks") + L'\0' + L"dozemark.exe" + L'\0' + L"--run";
    // The size counts bytes, not characters.
    const COPYDATASTRUCT good{0x444D4B32, static_cast<DWORD>(strData.size() * sizeof(wchar_t)), strData.data()};
    CCommandLine command;
    ASSERT_TRUE(CSessionInstance::ReadHandOver(good, command));
    EXPECT_EQ(command, (CCommandLine{{"dozemark.exe", "--run"}, "C:\\weeks"}));

    COPYDATASTRUCT otherTag = good;
    otherTag.dwData = 0x444D4B31;
    COPYDATASTRUCT oddSize = good;
    // Three bytes are not a whole number of two-byte characters.
    oddSize.cbData = 3;
    // A folder alone, with no null after it, names no program.
    std::wstring strNoProgram = L"C:\\weeks";
    const COPYDATASTRUCT noProgram{good.dwData, static_cast<DWORD>(strNoProgram.size() * sizeof(wchar_t)),
                                   strNoProgram.data()};
    for (const COPYDATASTRUCT& bad : {otherTag, oddSize, noProgram})
        EXPECT_FALSE(CSessionInstance::ReadHandOver(bad, command));

    // As long as a hand-over can be, and one character more; a size far
    // beyond the data given would fault if it were read.
    std::wstring strLongest(CSessionInstance::kMaxHandOverChars, L'x');
    // Splits the longest data into a folder of 32767 characters and one argument of 32768; with
    // the null between them that makes 65536.
    strLongest[32767] = L'\0';
    const COPYDATASTRUCT longest{good.dwData, static_cast<DWORD>(strLongest.size() * sizeof(wchar_t)),
                                 strLongest.data()};
    EXPECT_TRUE(CSessionInstance::ReadHandOver(longest, command));
    EXPECT_EQ(command.strFolder.size(), 32767u);
    ASSERT_EQ(command.args.size(), 1u);
    EXPECT_EQ(command.args[0].size(), 32768u);
    strLongest.push_back(L'x');
    const COPYDATASTRUCT tooLong{good.dwData, static_cast<DWORD>(strLongest.size() * sizeof(wchar_t)),
                                 strLongest.data()};
    // The size is even, so it is not refused as an odd one; it has to be refused for its length
    // before the data is touched.
    const COPYDATASTRUCT claimsMore{good.dwData, 0x7FFFFFFE, strData.data()};
    for (const COPYDATASTRUCT& bad : {tooLong, claimsMore})
        EXPECT_FALSE(CSessionInstance::ReadHandOver(bad, command));
}

TEST(SessionInstanceTest, ThisProcesssCommandLineIsReadAsArguments)
{
    const CCommandLine command = CurrentCommandLine();
    // Stops the test here, because front() below needs at least one argument.
    ASSERT_FALSE(command.args.empty());
    EXPECT_NE(command.args.front().find("platform_win_tests"), std::string::npos) << command.args.front();
    wchar_t szFolder[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, szFolder);
    EXPECT_EQ(command.strFolder, WideToUtf8(szFolder));
}

} // namespace
