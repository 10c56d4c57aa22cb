/*
 * Runs the schedule file store against real files in a temporary folder that is made before each
 * test and removed after it. Files are prepared through the store or, where it should have no part
 * in that, by WriteRaw. Outcomes are judged by the returned EStoreCause, by ReadBack, and by
 * Names, whose listing shows leftover files. The last test goes through Save and Load, which carry
 * a whole week instead of plain bytes.
 */
#include "platform/WinScheduleFile.h"

#include "platform/WideText.h"
#include "schedule/Week.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A folder of the test's own in the temporary folder, removed with all it holds.
class WinScheduleFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t szTemp[MAX_PATH];
        GetTempPathW(MAX_PATH, szTemp);
        m_strFolder = std::wstring(szTemp) + L"dozemark-test-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
        ASSERT_TRUE(CreateDirectoryW(m_strFolder.c_str(), nullptr));
    }

    void TearDown() override
    {
        // Names() has finished its listing before the first deletion, so removing entries can't
        // disturb the search.
        for (const std::wstring& strName : Names()) {
            const std::wstring strPath = m_strFolder + strName;
            // DeleteFileW refuses a read-only file, which one of the tests leaves behind.
            SetFileAttributesW(strPath.c_str(), FILE_ATTRIBUTE_NORMAL);
            // DeleteFileW also fails on a folder, which RemoveDirectoryW then takes, provided it
            // is empty.
            if (!DeleteFileW(strPath.c_str()))
                RemoveDirectoryW(strPath.c_str());
        }
        RemoveDirectoryW(m_strFolder.c_str());
    }

    std::wstring Path(const wchar_t* pszName) const { return m_strFolder + pszName; }

    // What the folder holds, by name.
    std::vector<std::wstring> Names() const
    {
        std::vector<std::wstring> names;
        WIN32_FIND_DATAW found;
        HANDLE hFind = FindFirstFileW((m_strFolder + L"*").c_str(), &found);
        if (hFind == INVALID_HANDLE_VALUE)
            return names;
        do {
            if (std::wstring(found.cFileName) != L"." && std::wstring(found.cFileName) != L"..")
                names.emplace_back(found.cFileName);
        } while (FindNextFileW(hFind, &found));
        FindClose(hFind);
        return names;
    }

    void WriteRaw(const wchar_t* pszName, const std::string& data) const
    {
        HANDLE hFile = CreateFileW(Path(pszName).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        // A failed assertion returns from this helper only; the calling test goes on.
        ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
        DWORD dwWritten = 0;
        WriteFile(hFile, data.data(), static_cast<DWORD>(data.size()), &dwWritten, nullptr);
        CloseHandle(hFile);
    }

    std::string ReadBack(const wchar_t* pszName)
    {
        std::string data;
        // A helper that returns a value can't use ASSERT_EQ, so a failed read is recorded and data
        // is returned as it stands.
        EXPECT_EQ(m_store.ReadFile(WideToUtf8(Path(pszName)), data), EStoreCause::None);
        return data;
    }

    std::wstring m_strFolder;
    CWinScheduleFile m_store;
};

// The tests only compare these bytes; the CR LF line ends and the UTF-8 path would show up any
// translation on the way.
const std::string kWeek = "07 05 00\r\nC:\\Music\\\xc3\xa9t\xc3\xa9.mp3\r\n0\r\n1\r\n-1\r\n0\r\n0\r\n500\r\n";

TEST_F(WinScheduleFileTest, WriteCreatesOrReplacesAndLeavesNoTemporaryFile)
{
    ASSERT_EQ(m_store.WriteFile(WideToUtf8(Path(L"week.dzm")), kWeek), EStoreCause::None);
    EXPECT_EQ(ReadBack(L"week.dzm"), kWeek);
    // Shorter than what it replaces, so a tail of the old content would show.
    ASSERT_EQ(m_store.WriteFile(WideToUtf8(Path(L"week.dzm")), "shorter"), EStoreCause::None);
    EXPECT_EQ(ReadBack(L"week.dzm"), "shorter");
    EXPECT_EQ(Names(), std::vector<std::wstring>{L"week.dzm"});
}

TEST_F(WinScheduleFileTest, WriteRefusesWhatItMustNotReplaceAndChangesNothing)
{
    WriteRaw(L"locked.dzm", kWeek);
    ASSERT_TRUE(SetFileAttributesW(Path(L"locked.dzm").c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(m_store.WriteFile(WideToUtf8(Path(L"locked.dzm")), "new"), EStoreCause::AccessDenied);
    ASSERT_TRUE(CreateDirectoryW(Path(L"folder.dzm").c_str(), nullptr));
    EXPECT_EQ(m_store.WriteFile(WideToUtf8(Path(L"folder.dzm")), "new"), EStoreCause::AccessDenied);
    // Here the folder in the path is missing, hence BadPath; a missing file in an existing folder
    // is NotFound when read.
    EXPECT_EQ(m_store.WriteFile(WideToUtf8(Path(L"missing\\week.dzm")), "new"), EStoreCause::BadPath);

    EXPECT_EQ(ReadBack(L"locked.dzm"), kWeek);
    std::vector<std::wstring> names = Names();
    // The order of a listing depends on the file system, so it is sorted before comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"folder.dzm", L"locked.dzm"}));
}

TEST_F(WinScheduleFileTest, ReadRefusesWhatIsNoScheduleFile)
{
    std::string data = "kept";
    EXPECT_EQ(m_store.ReadFile(WideToUtf8(Path(L"missing.dzm")), data), EStoreCause::NotFound);
    EXPECT_EQ(m_store.ReadFile(WideToUtf8(Path(L"missing\\week.dzm")), data), EStoreCause::BadPath);
    ASSERT_TRUE(CreateDirectoryW(Path(L"folder.dzm").c_str(), nullptr));
    EXPECT_EQ(m_store.ReadFile(WideToUtf8(Path(L"folder.dzm")), data), EStoreCause::IsFolder);
    // A device never blocks the read, nor is taken for a file.
    EXPECT_EQ(m_store.ReadFile(WideToUtf8(L"NUL"), data), EStoreCause::NotRegular);

    // The limit itself can still be read; one byte more is TooLarge.
    WriteRaw(L"largest.dzm", std::string(CScheduleStore::kMaxFileSize, 'x'));
    EXPECT_EQ(ReadBack(L"largest.dzm").size(), CScheduleStore::kMaxFileSize);
    WriteRaw(L"large.dzm", std::string(CScheduleStore::kMaxFileSize + 1, 'x'));
    EXPECT_EQ(m_store.ReadFile(WideToUtf8(Path(L"large.dzm")), data), EStoreCause::TooLarge);
}

TEST_F(WinScheduleFileTest, AFileAnotherProgramHoldsIsSaidToBeInUse)
{
    WriteRaw(L"held.dzm", kWeek);
    // Opened with no sharing, as an editor that locks its files does.
    HANDLE hHeld = CreateFileW(Path(L"held.dzm").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hHeld, INVALID_HANDLE_VALUE);
    std::string data;
    EXPECT_EQ(m_store.ReadFile(WideToUtf8(Path(L"held.dzm")), data), EStoreCause::InUse);
    EXPECT_EQ(m_store.WriteFile(WideToUtf8(Path(L"held.dzm")), "new"), EStoreCause::InUse);
    // Closed before ReadBack, which would otherwise be told InUse too, and before TearDown, which
    // could not delete the file while it is held.
    CloseHandle(hHeld);
    EXPECT_EQ(ReadBack(L"held.dzm"), kWeek);
}

// A week saved and loaded as the window does, under a name of any language.
TEST_F(WinScheduleFileTest, AWeekComesBackUnderANameOfAnyLanguage)
{
    CWeek week = MakeWeek(CTime(2026, 12, 16, 7, 15, 0));
    week[3].m_strMediaFile = "C:\\Music\\\xc3\xa9t\xc3\xa9.mp3";
    // The last character before the extension lies beyond the first 65536: two units in UTF-16,
    // four bytes in the UTF-8 path given to the store.
    const std::wstring strName = L"r\u00e9veil \u65e5\u672c \U0001F600.dzm";
    ASSERT_EQ(m_store.Save(WideToUtf8(Path(strName.c_str())), week), EStoreCause::None);
    EXPECT_EQ(Names(), std::vector<std::wstring>{strName});
    const CTime loadMoment(2026, 12, 19, 8, 0, 0);
    // A fresh week, so the path compared below can only have come from the file.
    CWeek loaded = MakeWeek(loadMoment);
    ASSERT_EQ(m_store.Load(WideToUtf8(Path(strName.c_str())), loaded, loadMoment).cause, EStoreCause::None);
    EXPECT_EQ(loaded[3].m_strMediaFile, week[3].m_strMediaFile);
}

} // namespace
