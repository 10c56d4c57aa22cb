#include "platform/RunKeyAutostart.h"
#include "platform/WideText.h"

#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The Run value as it is in the registry; empty when there is none.
std::wstring RunValue()
{
    wchar_t szData[2048];
    DWORD cbData = sizeof szData;
    if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, L"Dozemark", RRF_RT_REG_SZ, nullptr, szData, &cbData) != ERROR_SUCCESS)
        return {};
    return szData;
}

// The command split as a started program's command line is.
std::vector<std::wstring> Arguments(const std::wstring& strCommand)
{
    int nCount = 0;
    LPWSTR* ppszArgs = CommandLineToArgvW(strCommand.c_str(), &nCount);
    std::vector<std::wstring> args(ppszArgs, ppszArgs + nCount);
    LocalFree(ppszArgs);
    return args;
}

// No entry before or after each test: the prefix's login runs what is left.
class RunKeyAutostartTest : public ::testing::Test {
protected:
    void SetUp() override { RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, L"Dozemark"); }
    void TearDown() override { RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, L"Dozemark"); }

    const std::wstring m_strProgram = L"C:\\Program Files\\Doze Mark\\dozemark.exe";
    CRunKeyAutostart m_autostart{m_strProgram};
};

TEST_F(RunKeyAutostartTest, TheEntryGivesBackTheProgramAndTheFileExactly)
{
    const wchar_t* kFiles[] = {
        L"C:\\My Weeks\\week one.dzm",
        L"C:\\Users\\J\u00FCrgen\\\u76EE\u899A\u3057 \U0001F514.dzm",
        L"C:\\odd\\trailing backslash\\",         // the closing quote must not be escaped
        L"C:\\odd\\a \"quote\" and \\\"both\\\"", // not a name Windows allows, quoted all the same
        L"C:\\nospace.dzm",
    };
    for (const wchar_t* pszFile : kFiles) {
        SCOPED_TRACE(WideToUtf8(pszFile));
        ASSERT_TRUE(m_autostart.Write(WideToUtf8(pszFile)));
        EXPECT_TRUE(m_autostart.Exists());
        const std::wstring strValue = RunValue();
        EXPECT_EQ(strValue, CRunKeyAutostart::CommandLine(m_strProgram, pszFile));
        EXPECT_EQ(Arguments(strValue), (std::vector<std::wstring>{m_strProgram, L"--run", L"--minimized", pszFile}))
            << WideToUtf8(strValue);
    }
    EXPECT_EQ(RunValue(), L"\"C:\\Program Files\\Doze Mark\\dozemark.exe\" --run --minimized \"C:\\nospace.dzm\"");
}

TEST_F(RunKeyAutostartTest, ARelativeFileIsMadeAbsolute)
{
    wchar_t szCurrent[MAX_PATH];
    ASSERT_NE(GetCurrentDirectoryW(MAX_PATH, szCurrent), 0u);
    ASSERT_TRUE(m_autostart.Write("my week.dzm"));
    std::wstring strExpected = szCurrent;
    if (strExpected.back() != L'\\')
        strExpected += L'\\';
    EXPECT_EQ(Arguments(RunValue()).back(), strExpected + L"my week.dzm");
}

// A name that is not UTF-8 text is refused, leaving the entry as it was.
TEST_F(RunKeyAutostartTest, ANameThatIsNotTextIsRefused)
{
    ASSERT_TRUE(m_autostart.Write("C:\\before.dzm"));
    const std::wstring strBefore = RunValue();
    EXPECT_FALSE(m_autostart.Write("C:\\caf\xE9.dzm"));
    EXPECT_FALSE(m_autostart.Write(""));
    EXPECT_EQ(RunValue(), strBefore);
}

TEST_F(RunKeyAutostartTest, AnEntryAnotherWroteExistsAndIsRemoved)
{
    EXPECT_FALSE(m_autostart.Exists());
    EXPECT_TRUE(m_autostart.Remove()) << "nothing to remove is no failure";
    const std::wstring strOther = L"C:\\elsewhere\\dozemark.exe";
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kRunKey, L"Dozemark", REG_SZ, strOther.c_str(),
                              static_cast<DWORD>((strOther.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    EXPECT_TRUE(m_autostart.Exists());
    EXPECT_TRUE(m_autostart.Remove());
    EXPECT_FALSE(m_autostart.Exists());
    EXPECT_EQ(RunValue(), L"");
    EXPECT_EQ(m_autostart.Path(), "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\Dozemark");
}

} // namespace
