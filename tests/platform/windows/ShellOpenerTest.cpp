#include "MessagePump.h"
#include "platform/ShellOpener.h"
#include "platform/WideText.h"
#include "platform/WinLoop.h"

#include <shlwapi.h>

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Watched openings; each record keeps every verdict told, with its time
// since Open(), and whether it came on the loop's thread outside Open().
class CVerdicts {
public:
    struct CRecord {
        std::vector<std::string> verdicts;
        long long nFirstMs = -1;
        bool bInsideOpen = false;
        bool bToldInsideOpen = false;
        bool bToldOffLoopThread = false;
        bool bBegun = false;
    };

    const CRecord& Open(COpener& opener, const std::string& strTarget)
    {
        CRecord& record = m_records.emplace_back();
        const Clock::time_point opened = Clock::now();
        const DWORD nLoopThread = GetCurrentThreadId();
        record.bInsideOpen = true;
        record.bBegun = opener.Open(strTarget, [&record, opened, nLoopThread](const std::string& strFailure) {
            if (record.verdicts.empty())
                record.nFirstMs = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - opened).count();
            record.bToldInsideOpen |= record.bInsideOpen;
            record.bToldOffLoopThread |= GetCurrentThreadId() != nLoopThread;
            record.verdicts.push_back(strFailure);
        });
        record.bInsideOpen = false;
        return record;
    }

    bool WaitForAll(int nTimeoutMs)
    {
        return PumpUntil(
            [this] {
                for (const CRecord& record : m_records)
                    if (record.verdicts.empty())
                        return false;
                return true;
            },
            nTimeoutMs);
    }

private:
    std::deque<CRecord> m_records;
};

// Every verdict told once, on time, from the loop.
void ExpectToldOnceFromTheLoop(const CVerdicts::CRecord& record, const std::string& strWhat)
{
    EXPECT_EQ(record.verdicts.size(), 1u) << strWhat;
    EXPECT_FALSE(record.bToldInsideOpen) << strWhat;
    EXPECT_FALSE(record.bToldOffLoopThread) << strWhat;
    EXPECT_GE(record.nFirstMs, 0) << strWhat;
    EXPECT_LT(record.nFirstMs, COpener::kVerdictMs) << strWhat;
}

// A file type registered for the test: its extension, its class and the
// command that opens it.
struct CTestType {
    const wchar_t* pszExtension;
    const wchar_t* pszClass;
    const wchar_t* pszCommand;
};

// One whose program is not there, one whose program, the command
// interpreter that Windows and Wine ship, copies the file it opens to the
// same name with ".started" added (and so ends with 0), so the test sees it
// start with that file, and one whose program ends with 3 as it starts.
constexpr CTestType kTestTypes[] = {
    {L".dzmbroken", L"DozemarkBrokenTest", L"\"C:\\no\\such\\player.exe\" \"%1\""},
    {L".dzmcopy", L"DozemarkCopyTest", L"cmd.exe /c copy \"%1\" \"%1.started\" >nul"},
    {L".dzmfails", L"DozemarkFailsTest", L"cmd.exe /c exit 3"},
};

// A folder of the test's own, with files of a few kinds, and the test's
// file types, registered for the user (and for all, where the user's
// classes are not seen, as under Wine).
class ShellOpenerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t szTemp[MAX_PATH];
        GetTempPathW(MAX_PATH, szTemp);
        m_strDir = WideToUtf8(szTemp) + "dozemark-opener-" + std::to_string(GetCurrentProcessId()) + "\\";
        ASSERT_TRUE(CreateDirectoryW(Utf8ToWide(m_strDir).c_str(), nullptr));
        for (const CTestType& type : kTestTypes) {
            Register(type, HKEY_CURRENT_USER, L"Software\\Classes\\");
            if (!IsSeen(type))
                Register(type, HKEY_CLASSES_ROOT, L"");
            ASSERT_TRUE(IsSeen(type));
        }
    }

    void TearDown() override
    {
        for (const CTestType& type : kTestTypes) {
            for (const auto& [hRoot, pszPrefix] :
                 {std::pair{HKEY_CURRENT_USER, L"Software\\Classes\\"}, std::pair{HKEY_CLASSES_ROOT, L""}}) {
                RegDeleteTreeW(hRoot, (pszPrefix + std::wstring(type.pszExtension)).c_str());
                RegDeleteTreeW(hRoot, (pszPrefix + std::wstring(type.pszClass)).c_str());
            }
        }
        for (const std::string& strFile : m_files)
            DeleteFileW(Utf8ToWide(strFile).c_str());
        RemoveDirectoryW(Utf8ToWide(m_strDir).c_str());
    }

    static void Register(const CTestType& type, HKEY hRoot, const std::wstring& strPrefix)
    {
        RegSetValueW(hRoot, (strPrefix + type.pszExtension).c_str(), REG_SZ, type.pszClass, 0);
        RegSetValueW(hRoot, (strPrefix + type.pszClass + L"\\shell\\open\\command").c_str(), REG_SZ, type.pszCommand,
                     0);
    }

    static bool IsSeen(const CTestType& type)
    {
        wchar_t szCommand[MAX_PATH];
        DWORD nLength = MAX_PATH;
        return AssocQueryStringW(ASSOCF_INIT_IGNOREUNKNOWN, ASSOCSTR_COMMAND, type.pszExtension, nullptr, szCommand,
                                 &nLength)
               == S_OK;
    }

    std::string MakeFile(const std::string& strName)
    {
        const std::string strPath = m_strDir + strName;
        std::ofstream(Utf8ToWide(strPath).c_str()) << "Dozemark\n";
        m_files.push_back(strPath);
        return strPath;
    }

    CWinLoop m_loop;
    std::string m_strDir;
    std::vector<std::string> m_files;
};

// Opens with a shell of the test's own.
class CTestShellOpener : public CShellOpener {
public:
    CTestShellOpener(CWinLoop& loop, CWording wording, CShell shell)
        : CShellOpener(loop, std::move(wording), std::move(shell))
    {
    }
};

} // namespace

// Windows' shell: each verdict comes once, from the loop, in time, for a
// missing file, types with no program, a program that is not there, one
// that ends with a failure as it starts, and a program that starts with its
// file; names hold characters beyond ASCII on the way.
TEST_F(ShellOpenerTest, VerdictsOfTheShell)
{
    const std::string strCopied = MakeFile("Notiz \xC3\xA4\xE7\x9B\xAE.dzmcopy");
    m_files.push_back(strCopied + ".started");
    const struct {
        std::string strTarget;
        std::string strVerdict;
    } kCases[] = {
        {m_strDir + "fehlt \xC3\xA4.txt", "The file does not exist."},
        {m_strDir + "no-folder\\wake.txt", "The file does not exist."},
        {MakeFile("week.dzmnone"), "No program is associated with this kind of file."},
        {MakeFile("no-extension"), "No program is associated with this kind of file."},
        {MakeFile("song.dzmbroken"), "The program C:\\no\\such\\player.exe could not be started."},
        {MakeFile("song.dzmfails"), "The program that opens it failed right after it started (exit status 3)."},
        {strCopied, ""},
    };
    CShellOpener opener(m_loop);
    CVerdicts verdicts;
    std::vector<const CVerdicts::CRecord*> records;
    for (const auto& c : kCases)
        records.push_back(&verdicts.Open(opener, c.strTarget));
    EXPECT_TRUE(verdicts.WaitForAll(COpener::kVerdictMs));
    PumpFor(200);
    for (std::size_t n = 0; n < std::size(kCases); ++n) {
        EXPECT_TRUE(records[n]->bBegun) << kCases[n].strTarget;
        ExpectToldOnceFromTheLoop(*records[n], kCases[n].strTarget);
        ASSERT_FALSE(records[n]->verdicts.empty()) << kCases[n].strTarget;
        EXPECT_EQ(records[n]->verdicts.front(), kCases[n].strVerdict) << kCases[n].strTarget;
    }

    // The program started with the file, whose name came through whole.
    EXPECT_TRUE(PumpUntil(
        [&] { return GetFileAttributesW(Utf8ToWide(strCopied + ".started").c_str()) != INVALID_FILE_ATTRIBUTES; },
        5000));
}

TEST_F(ShellOpenerTest, EmptyTargetFailsAtOnceButToldFromTheLoop)
{
    CShellOpener opener(m_loop);
    CVerdicts verdicts;
    const CVerdicts::CRecord& record = verdicts.Open(opener, "");
    EXPECT_FALSE(record.bBegun);
    EXPECT_TRUE(verdicts.WaitForAll(1000));
    ExpectToldOnceFromTheLoop(record, "empty");
    EXPECT_EQ(record.verdicts, std::vector<std::string>{"No media file has been chosen."});
}

// A shell that does not answer holds neither the caller nor the loop: the
// verdict comes when the opener gives up, worded by the face on the loop's
// thread, and what the shell says later is not told.
TEST_F(ShellOpenerTest, ShellThatDoesNotAnswerFailsInTimeWithoutHoldingTheLoop)
{
    const HANDLE hRelease = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::vector<std::wstring> shellTargets;
    const DWORD nLoopThread = GetCurrentThreadId();
    bool bWordedOffLoopThread = false;
    CTestShellOpener opener(
        m_loop,
        [&](CShellOpener::EFailure failure, const std::string&) {
            bWordedOffLoopThread |= GetCurrentThreadId() != nLoopThread;
            return failure == CShellOpener::EFailure::NoAnswer ? std::string("keine Antwort") : std::string("?");
        },
        [hRelease](const std::wstring&, CShellOpener::Clock::time_point) -> CShellOpener::COutcome {
            WaitForSingleObject(hRelease, INFINITE);
            return std::nullopt;
        });
    CVerdicts verdicts;
    const Clock::time_point opened = Clock::now();
    const CVerdicts::CRecord& record = verdicts.Open(opener, "C:\\slow.wav");
    EXPECT_LT(Clock::now() - opened, std::chrono::milliseconds(100));
    EXPECT_TRUE(record.bBegun);

    // The loop goes on meanwhile.
    int nPosted = 0;
    m_loop.Post([&] { ++nPosted; });
    EXPECT_TRUE(PumpUntil([&] { return nPosted == 1; }, 1000));

    EXPECT_TRUE(verdicts.WaitForAll(COpener::kVerdictMs));
    ExpectToldOnceFromTheLoop(record, "hung");
    EXPECT_GE(record.nFirstMs, CShellOpener::kGiveUpMs);
    EXPECT_EQ(record.verdicts, std::vector<std::string>{"keine Antwort"});
    EXPECT_FALSE(bWordedOffLoopThread);

    SetEvent(hRelease);
    PumpFor(200);
    EXPECT_EQ(record.verdicts.size(), 1u);
    CloseHandle(hRelease);
}

// Unwatched, the target is handed to the shell all the same, in UTF-16,
// and nothing is told.
TEST_F(ShellOpenerTest, UnwatchedOpeningReachesTheShellInUtf16)
{
    std::wstring strSeen;
    const HANDLE hSeen = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    CTestShellOpener opener(
        m_loop, CShellOpener::EnglishWording,
        [&strSeen, hSeen](const std::wstring& strTarget, CShellOpener::Clock::time_point) {
            strSeen = strTarget;
            SetEvent(hSeen);
            return CShellOpener::COutcome(CShellOpener::CFailure{CShellOpener::EFailure::Missing, {}});
        });
    EXPECT_TRUE(opener.Open("C:\\Wecker\\Gr\xC3\xBC\xC3\x9F"
                            "e \xF0\x9F\x94\x94.wav"));
    ASSERT_EQ(WaitForSingleObject(hSeen, 2000), WAIT_OBJECT_0);
    EXPECT_EQ(strSeen, L"C:\\Wecker\\Gr\u00FC\u00DF"
                       L"e \U0001F514.wav");
    CloseHandle(hSeen);
}
