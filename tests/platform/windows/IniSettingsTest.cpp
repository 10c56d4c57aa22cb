/*
 * Checks the settings kept in an INI file: where the file lies, how flags, numbers and choices are
 * read and written, and which fault comes back when the file cannot be used. The fixture gives
 * each test a folder of its own and reads and writes the file's raw bytes, so the text on disk is
 * compared as well as the values read back. A setter returns no value on success and a fault
 * otherwise, while a getter falls back to a default. Reading and writing treat bad values
 * differently: a number out of range reads as the default but is written as the nearer end.
 */
#include "platform/AppDataFolder.h"
#include "platform/IniSettings.h"
#include "platform/WideText.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

// A number and a choice as a face would have them.
const CNumberSetting kRing{"RingMinutes", 5, 1, 60};
// The position is the index the tests use: beep is 0, file is 1 and cd is 2.
const char* const kSounds[] = {"beep", "file", "cd"};
const CChoiceSetting kSound{"Sound", kSounds, 0};

// A folder of the test's own under the temporary folder, whose Dozemark
// folder does not exist yet; everything in it goes at the end.
class IniSettingsTest : public ::testing::Test {
protected:
    // SettingsThatCannotBeUsedSayWhy also calls this directly, to start each of its cases with a
    // new folder.
    void SetUp() override
    {
        wchar_t szTemp[MAX_PATH];
        ASSERT_NE(GetTempPathW(MAX_PATH, szTemp), 0u);
        // The process id keeps test programs that run at the same time out of each other's folder.
        m_strRoot = std::wstring(szTemp) + L"dozemark ini " + std::to_wstring(GetCurrentProcessId());
        ASSERT_TRUE(CreateDirectoryW(m_strRoot.c_str(), nullptr));
        m_strFile = m_strRoot + L"\\Dozemark\\Dozemark.ini";
    }
    void TearDown() override
    {
        // One case leaves the file read-only, which would stand in the way of deleting it. The
        // call simply fails when there is no file.
        SetFileAttributesW(m_strFile.c_str(), FILE_ATTRIBUTE_NORMAL);
        // SHFileOperationW takes a list of paths that ends with an empty one, so two nulls are
        // needed: this one and the one c_str() supplies.
        std::wstring strFrom = m_strRoot + L'\0';
        SHFILEOPSTRUCTW op{};
        op.wFunc = FO_DELETE;
        op.pFrom = strFrom.c_str();
        op.fFlags = FOF_NO_UI;
        SHFileOperationW(&op);
    }

    void WriteFile(const std::string& strData)
    {
        // The result is not looked at, because the folder may be there already.
        CreateDirectoryW((m_strRoot + L"\\Dozemark").c_str(), nullptr);
        HANDLE hFile = CreateFileW(m_strFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
        DWORD dwWritten = 0;
        ::WriteFile(hFile, strData.data(), static_cast<DWORD>(strData.size()), &dwWritten, nullptr);
        CloseHandle(hFile);
        ASSERT_EQ(dwWritten, strData.size());
    }

    // Gives at most 4096 bytes of the file. A folder in the file's place cannot be opened this way
    // either, so it also gives "(no file)".
    std::string ReadFile() const
    {
        std::string strData(4096, '\0');
        HANDLE hFile = CreateFileW(m_strFile.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                                   nullptr);
        if (hFile == INVALID_HANDLE_VALUE)
            return "(no file)";
        DWORD dwRead = 0;
        ::ReadFile(hFile, strData.data(), static_cast<DWORD>(strData.size()), &dwRead, nullptr);
        CloseHandle(hFile);
        strData.resize(dwRead);
        return strData;
    }

    std::wstring m_strRoot;
    std::wstring m_strFile;
};

TEST(AppDataFolderTest, IsDozemarkInTheRoamingApplicationData)
{
    PWSTR pszRoaming = nullptr;
    ASSERT_TRUE(SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &pszRoaming)));
    const std::wstring strRoaming = pszRoaming;
    // The shell allocated this string and the caller has to free it, hence the copy just before.
    CoTaskMemFree(pszRoaming);
    EXPECT_EQ(AppDataFolder(), strRoaming + L"\\Dozemark");
    EXPECT_EQ(CIniSettings::DefaultFile(), strRoaming + L"\\Dozemark\\Dozemark.ini");
}

// The folder is made at the first choice; another start reads what was
// written, and a file written by hand (other keys, comments, any case)
// keeps what it holds besides.
TEST_F(IniSettingsTest, ChoicesAreWrittenAtOnceAndReadBack)
{
    CIniSettings settings(m_strFile);
    EXPECT_FALSE(settings.ReadFault().has_value()) << "no file yet is no fault";
    // Asked with both defaults, to show that the answer without a file is the default passed in
    // and not a fixed value.
    EXPECT_TRUE(settings.Flag("KeepArmed", true));
    EXPECT_FALSE(settings.Flag("KeepArmed", false));

    EXPECT_FALSE(settings.SetFlag("KeepArmed", true).has_value());
    EXPECT_FALSE(settings.SetFlag("TwentyFourHour", false).has_value());
    EXPECT_EQ(ReadFile(), "[General]\r\nKeepArmed=true\r\nTwentyFourHour=false\r\n");
    // Each default here is the opposite of what was written, so only a value really read from the
    // file can pass.
    EXPECT_TRUE(CIniSettings(m_strFile).Flag("KeepArmed", false));
    EXPECT_FALSE(CIniSettings(m_strFile).Flag("TwentyFourHour", true));
    EXPECT_FALSE(settings.SetFlag("KeepArmed", false).has_value());
    EXPECT_FALSE(CIniSettings(m_strFile).Flag("KeepArmed", true));

    // Puts much into one file: a byte order mark, a comment, bare line feeds, the same key in
    // another section, and a section and key in other case with spaces around them.
    WriteFile("\xEF\xBB\xBF; by hand\n[Other]\nKeepArmed=true\n[general]\n  twentyfourhour = TRUE \n");
    // The same object as before the file was replaced, so values have to come from the file as it
    // is now.
    EXPECT_TRUE(settings.Flag("TwentyFourHour", false));
    EXPECT_FALSE(settings.Flag("KeepArmed", false)) << "a key of another section is not the choice";
    EXPECT_FALSE(settings.SetFlag("KeepArmed", true).has_value());
    // Writing drops the byte order mark, ends lines with CR LF and trims their outer spaces, but
    // keeps the comment, the spelling and the spaces around the equals sign. The new key goes into
    // [general]; the one of the same name in [Other] stays untouched.
    EXPECT_EQ(ReadFile(), "; by hand\r\n[Other]\r\nKeepArmed=true\r\n[general]\r\ntwentyfourhour = TRUE\r\n"
                          "KeepArmed=true\r\n");
    EXPECT_FALSE(settings.ReadFault().has_value());
}

// A number and a choice as the file holds them: read in their range and
// list, else their default.
TEST_F(IniSettingsTest, NumbersAndChoicesAreReadOnlyWhenValid)
{
    // The range is 1 to 60, so 1 and 60 are taken while 0 and 61 give the default 5 and are not
    // moved to the nearer end. A sign, trailing words or a value too big for an int also give the
    // default. Sounds match in any case: FILE is index 1.
    const struct {
        const char* pszLines;
        int nRing;
        std::size_t nSound;
    } kCases[] = {
        {"", 5, 0},
        {"RingMinutes=12\r\nSound=cd", 12, 2},
        {"ringminutes=1\r\nSound=FILE", 1, 1},
        {"RingMinutes=60", 60, 0},
        {"RingMinutes = 9 \r\n  Sound = cd ", 9, 2},
        {"RingMinutes=0\r\nSound=radio", 5, 0},
        {"RingMinutes=61\r\nSound=", 5, 0},
        {"RingMinutes=-3", 5, 0},
        {"RingMinutes=+7", 5, 0},
        {"RingMinutes=7 minutes", 5, 0},
        {"RingMinutes=99999999999", 5, 0},
        {"RingMinutes=", 5, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszLines);
        WriteFile(std::string("[General]\r\n") + c.pszLines + "\r\n");
        CIniSettings settings(m_strFile);
        EXPECT_EQ(settings.Number(kRing), c.nRing);
        EXPECT_EQ(settings.Choice(kSound), c.nSound);
        // A value that is not valid falls back quietly; it does not make the file itself faulty.
        EXPECT_FALSE(settings.ReadFault().has_value());
    }
}

// Written at once beside the flags; a number outside its range as the
// nearer end, an index outside the list as the default.
TEST_F(IniSettingsTest, NumbersAndChoicesAreWrittenAtOnceAsTheyReadBack)
{
    CIniSettings settings(m_strFile);
    // Written first so that its line heads the file and has to survive each of the writes below.
    ASSERT_FALSE(settings.SetFlag("KeepArmed", true).has_value());
    // 0 and -5 are kept as 1 and 61 as 60, while index 7, past the list of three, becomes 0, beep.
    const struct {
        int nSet;
        int nKept;
        std::size_t nChoose;
        std::size_t nChosen;
        const char* pszFile;
    } kCases[] = {
        {12, 12, 2, 2, "[General]\r\nKeepArmed=true\r\nRingMinutes=12\r\nSound=cd\r\n"},
        {0, 1, 1, 1, "[General]\r\nKeepArmed=true\r\nRingMinutes=1\r\nSound=file\r\n"},
        {61, 60, 7, 0, "[General]\r\nKeepArmed=true\r\nRingMinutes=60\r\nSound=beep\r\n"},
        {-5, 1, 0, 0, "[General]\r\nKeepArmed=true\r\nRingMinutes=1\r\nSound=beep\r\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nSet);
        EXPECT_FALSE(settings.SetNumber(kRing, c.nSet).has_value());
        EXPECT_FALSE(settings.SetChoice(kSound, c.nChoose).has_value());
        EXPECT_EQ(CIniSettings(m_strFile).Number(kRing), c.nKept);
        EXPECT_EQ(CIniSettings(m_strFile).Choice(kSound), c.nChosen);
        // The cases share one file, so the exact text also shows that a second write replaces the
        // key's line instead of adding another.
        EXPECT_EQ(ReadFile(), c.pszFile);
    }
}

// Each case says why on reading and on writing, or writes anew.
TEST_F(IniSettingsTest, SettingsThatCannotBeUsedSayWhy)
{
    using ECause = CSettingsFault::ECause;
    const std::string strFile = WideToUtf8(m_strFile);
    const struct {
        const char* pszWhat;
        std::function<void()> make;
        // No value here, or in the field below, means that no fault is expected.
        std::optional<ECause> readCause;
        std::optional<ECause> writeCause;
        std::string strAfter; // the file after the write
    } kCases[] = {
        {"a folder where the file should be",
         [&] {
             ASSERT_TRUE(CreateDirectoryW((m_strRoot + L"\\Dozemark").c_str(), nullptr));
             ASSERT_TRUE(CreateDirectoryW(m_strFile.c_str(), nullptr));
         },
         ECause::Folder, ECause::Folder, "(no file)"},
        {"a file where the folder should be",
         [&] {
             // Reading merely finds no file, which is no fault; it is the write that needs the
             // folder and fails.
             const std::wstring strBlock = m_strRoot + L"\\Dozemark";
             HANDLE hFile = CreateFileW(strBlock.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
             ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
             CloseHandle(hFile);
         },
         std::nullopt, ECause::AccessDenied, "(no file)"},
        {"a read-only file",
         [&] {
             // The file can still be read, so only the write reports a fault and the text stays as
             // it was.
             WriteFile("[General]\r\nKeepArmed=true\r\n");
             ASSERT_TRUE(SetFileAttributesW(m_strFile.c_str(), FILE_ATTRIBUTE_READONLY));
         },
         std::nullopt, ECause::AccessDenied, "[General]\r\nKeepArmed=true\r\n"},
        {"garbage", [&] { WriteFile(std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)); }, ECause::NotSettings,
         std::nullopt, "[General]\r\nTwentyFourHour=true\r\n"},
        {"damaged after a key", [&] { WriteFile("[General]\nKeepArmed=true\n[Gen\n"); }, ECause::NotSettings,
         std::nullopt, "[General]\r\nKeepArmed=true\r\nTwentyFourHour=true\r\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        // The fixture's own SetUp() has already run, so the old folder goes first, and each case
        // begins without a Dozemark folder. The last case is cleared by the fixture's TearDown().
        TearDown();
        SetUp();
        c.make();
        CIniSettings settings(m_strFile);
        const std::optional<CSettingsFault> readFault = settings.ReadFault();
        // Has to stop the test on a mismatch, since the expected cause is dereferenced below.
        ASSERT_EQ(readFault.has_value(), c.readCause.has_value());
        if (readFault) {
            EXPECT_EQ(readFault->cause, *c.readCause);
            EXPECT_EQ(readFault->strFile, strFile);
        }
        // In the garbage case the write starts an empty file. In the damaged one it keeps the
        // KeepArmed line that could be read and drops the broken [Gen line.
        const std::optional<CSettingsFault> writeFault = settings.SetFlag("TwentyFourHour", true);
        ASSERT_EQ(writeFault.has_value(), c.writeCause.has_value());
        if (writeFault) {
            EXPECT_EQ(writeFault->cause, *c.writeCause);
            EXPECT_EQ(writeFault->strFile, strFile);
        }
        // No case has this key beforehand, so it reads true only if the write reached the file,
        // and otherwise gives the default false.
        EXPECT_EQ(settings.Flag("TwentyFourHour", false), !writeFault.has_value());
        // Compared before the number and the choice are set, as those add lines of their own.
        EXPECT_EQ(ReadFile(), c.strAfter);
        // Numbers and choices the same; a file that took the flag takes them too.
        const std::optional<CSettingsFault> numberFault = settings.SetNumber(kRing, 12);
        const std::optional<CSettingsFault> choiceFault = settings.SetChoice(kSound, 2);
        ASSERT_EQ(numberFault.has_value(), c.writeCause.has_value());
        // Together with the check above this makes both faults present or both absent, so testing
        // numberFault alone is enough before choiceFault is used.
        ASSERT_EQ(choiceFault.has_value(), c.writeCause.has_value());
        if (numberFault) {
            EXPECT_EQ(numberFault->cause, *c.writeCause);
            EXPECT_EQ(choiceFault->cause, *c.writeCause);
        }
        // After a failed write the defaults come back: 5 minutes and index 0.
        EXPECT_EQ(settings.Number(kRing), numberFault ? 5 : 12);
        EXPECT_EQ(settings.Choice(kSound), choiceFault ? 0u : 2u);
    }
}

// A file another program holds without sharing is said in the system's
// words, and is not written over.
TEST_F(IniSettingsTest, AFileThatCannotBeOpenedSaysWhyInTheSystemsWords)
{
    WriteFile("[General]\r\nKeepArmed=true\r\n");
    // A share mode of 0 makes other attempts to open the file fail until this handle is closed.
    HANDLE hHeld = CreateFileW(m_strFile.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hHeld, INVALID_HANDLE_VALUE);
    CIniSettings settings(m_strFile);
    const std::optional<CSettingsFault> fault = settings.ReadFault();
    const std::optional<CSettingsFault> writeFault = settings.SetFlag("KeepArmed", false);
    const std::optional<CSettingsFault> numberFault = settings.SetNumber(kRing, 12);
    const bool bKeepArmed = settings.Flag("KeepArmed", false);
    const int nRing = settings.Number(kRing);
    // All calls are made while the file is held and checked only after it is let go, so an ASSERT
    // that ends the test early cannot leave it locked against TearDown().
    CloseHandle(hHeld);
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->cause, CSettingsFault::ECause::Unreadable);
    EXPECT_FALSE(fault->strSystemText.empty());
    // The system's text comes without a closing full stop.
    EXPECT_NE(fault->strSystemText.back(), '.');
    ASSERT_TRUE(writeFault.has_value());
    EXPECT_EQ(writeFault->cause, CSettingsFault::ECause::Unreadable);
    ASSERT_TRUE(numberFault.has_value());
    EXPECT_EQ(numberFault->cause, CSettingsFault::ECause::Unreadable);
    // The file says true, but it could not be read, so the default false was given.
    EXPECT_FALSE(bKeepArmed);
    EXPECT_EQ(nRing, 5);
    EXPECT_EQ(ReadFile(), "[General]\r\nKeepArmed=true\r\n");
}

} // namespace
