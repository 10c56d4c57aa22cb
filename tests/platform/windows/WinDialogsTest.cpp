/*
 * Opens real message boxes and file choosers and answers them from a second thread, because the
 * call that opens a dialog does not return until the dialog is closed. A case creates a CAnswer
 * first and then makes the blocking call; the CAnswer's thread finds the dialog, notes what it
 * shows and posts the command that ends it. Seen() joins that thread before handing out the notes,
 * so the two threads need no lock. The file chooser cases get a temporary folder, removed after
 * each.
 */
#include "platform/WideText.h"
#include "platform/WinFileDialog.h"
#include "platform/WinMessageBox.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

using namespace std::string_literals;

namespace {

// What a dialog of the program's showed while it was up.
struct CSeen {
    bool bFound = false;
    std::wstring strTitle;
    std::wstring strText; // a box's message
    HWND hOwner = nullptr;
    HICON hIcon = nullptr; // a box's icon
};

// The box's icon: its control is 0x14 on Windows and stc1 in Wine.
HICON BoxIcon(HWND hBox)
{
    for (const int nID : {0x14, 0x440})
        if (GetDlgItem(hBox, nID))
            return reinterpret_cast<HICON>(SendDlgItemMessageW(hBox, nID, STM_GETICON, 0, 0));
    return nullptr;
}

// On a thread of its own, waits for a dialog of this process's to come up,
// notes what it shows, lets fill() type into it, then sends it nCommand.
class CAnswer {
public:
    explicit CAnswer(int nCommand, std::function<void(HWND)> fill = {})
        : m_thread([this, nCommand, fill = std::move(fill)] { Run(nCommand, fill); })
    {
    }
    // Joining here keeps the thread from outliving the members it writes; a std::thread destroyed
    // while still joinable would end the program.
    ~CAnswer() { Join(); }

    const CSeen& Seen()
    {
        Join();
        return m_seen;
    }

private:
    void Join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    void Run(int nCommand, const std::function<void(HWND)>& fill)
    {
        // 200 tries of 25 ms give the dialog about five seconds; one that comes up later gets no
        // answer, and the call that opened it goes on waiting.
        for (int nTry = 0; nTry < 200 && !m_seen.bFound; ++nTry) {
            Sleep(25);
            EnumWindows(
                [](HWND hWnd, LPARAM lParam) -> BOOL {
                    wchar_t szClass[16];
                    DWORD dwProcess = 0;
                    GetWindowThreadProcessId(hWnd, &dwProcess);
                    // #32770 is the class Windows gives its dialogs; the process check passes over
                    // those of other programs that happen to be up.
                    if (dwProcess != GetCurrentProcessId() || !GetClassNameW(hWnd, szClass, 16)
                        || lstrcmpW(szClass, L"#32770") != 0)
                        return TRUE;
                    *reinterpret_cast<HWND*>(lParam) = hWnd;
                    return FALSE;
                },
                reinterpret_cast<LPARAM>(&m_hFound));
            if (!m_hFound)
                continue;
            wchar_t szText[512] = L"";
            GetWindowTextW(m_hFound, szText, 512);
            m_seen.strTitle = szText;
            GetDlgItemTextW(m_hFound, 0xFFFF, szText, 512);
            m_seen.strText = szText;
            m_seen.hOwner = GetWindow(m_hFound, GW_OWNER);
            m_seen.hIcon = BoxIcon(m_hFound);
            m_seen.bFound = true;
            // The name has to be in the field before the command below, which makes the dialog
            // read it and close.
            if (fill)
                fill(m_hFound);
            // Posted, not sent, so this thread does not wait while the dialog closes. The high
            // word of 0 makes it look like a click on the button nCommand.
            PostMessageW(m_hFound, WM_COMMAND, static_cast<WPARAM>(nCommand), 0);
        }
    }

    CSeen m_seen;
    HWND m_hFound = nullptr;
    // Declared last, so that m_seen and m_hFound are initialized before the thread that writes
    // them starts.
    std::thread m_thread;
};

// A window of the test's own, the owner the program's window would be.
class COwnerWindow {
public:
    // STATIC is a class Windows registers itself, and without WS_VISIBLE the window never appears.
    COwnerWindow()
        : m_hWnd(CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"Owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr))
    {
        EXPECT_NE(m_hWnd, nullptr) << "no window for the test";
    }
    ~COwnerWindow() { DestroyWindow(m_hWnd); }
    HWND Get() const { return m_hWnd; }

private:
    HWND m_hWnd;
};

HICON SystemIcon(int nID)
{
    // With no module given, these are the system's shared icons: the same ID gives the same
    // handle, so a box's icon can be compared by handle and none has to be destroyed.
    return LoadIconW(nullptr, MAKEINTRESOURCEW(nID));
}

TEST(WinMessageBoxTest, BoxesAreCaptionedOwnedAndAnswered)
{
    CWinMessageBox messageBox;
    const COwnerWindow owner;
    messageBox.SetOwner([&owner] { return owner.Get(); });
    const std::string strText = "The disc is gone.\nR\xc3\xa9veil \xe6\x97\xa5\xe6\x9c\xac";
    const struct {
        const char* pszName;
        int nCommand;
        std::function<std::string()> ask;
        std::string strAnswer;
        int nIcon; // IDI_EXCLAMATION, IDI_HAND, IDI_QUESTION
    } cases[] = {
        {"warning", IDOK,
         [&] {
             messageBox.Show(strText, CMessageBox::Icon::Exclamation);
             return "ok"s;
         },
         "ok", 32515},
        {"stop", IDOK,
         [&] {
             messageBox.Show(strText, CMessageBox::Icon::Stop);
             return "ok"s;
         },
         "ok", 32513},
        {"yes", IDYES, [&] { return messageBox.Ask(strText) ? "yes"s : "no"s; }, "yes", 32514},
        {"no", IDNO, [&] { return messageBox.Ask(strText) ? "yes"s : "no"s; }, "no", 32514},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        CAnswer answer(c.nCommand);
        EXPECT_EQ(c.ask(), c.strAnswer);
        const CSeen& seen = answer.Seen();
        ASSERT_TRUE(seen.bFound);
        EXPECT_EQ(seen.strTitle, L"Dozemark");
        EXPECT_EQ(seen.strText, Utf8ToWide(strText));
        EXPECT_EQ(seen.hOwner, owner.Get());
        EXPECT_EQ(seen.hIcon, SystemIcon(c.nIcon));
    }

    const struct {
        int nCommand;
        CMessageBox::SaveAnswer answer;
    } saves[] = {
        {IDYES, CMessageBox::SaveAnswer::Save},
        {IDNO, CMessageBox::SaveAnswer::Discard},
        {IDCANCEL, CMessageBox::SaveAnswer::Cancel},
    };
    for (const auto& c : saves) {
        CAnswer answer(c.nCommand);
        EXPECT_EQ(messageBox.AskSave("Save the week?"), c.answer) << c.nCommand;
        EXPECT_TRUE(answer.Seen().bFound);
    }
}

TEST(WinMessageBoxTest, TheOwnerIsAskedAtEachBox)
{
    CWinMessageBox messageBox;
    {
        CAnswer answer(IDOK);
        messageBox.Show("Before the window.", CMessageBox::Icon::Exclamation);
        EXPECT_EQ(answer.Seen().hOwner, nullptr);
    }
    // The callback is set while it would still give null, so the owner seen below has to come from
    // a call made after hOwner was filled in.
    HWND hOwner = nullptr;
    messageBox.SetOwner([&hOwner] { return hOwner; });
    const COwnerWindow owner;
    hOwner = owner.Get();
    CAnswer answer(IDOK);
    messageBox.Show("Over the window.", CMessageBox::Icon::Exclamation);
    EXPECT_EQ(answer.Seen().hOwner, owner.Get());
}

TEST(WinFileDialogFilterTest, FiltersHaveZerosForBars)
{
    // The s suffix keeps the whole literal; as a plain pointer it would end at the first zero.
    EXPECT_EQ(CWinFileDialog::FilterText("Dozemark Files (*.dzm)|*.dzm|All Files (*.*)|*.*||"),
              L"Dozemark Files (*.dzm)\0*.dzm\0All Files (*.*)\0*.*\0\0"s);
    EXPECT_EQ(CWinFileDialog::FilterText(""), L"");
}

// A folder of the test's own in the temporary folder.
class WinFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t szTemp[MAX_PATH];
        GetTempPathW(MAX_PATH, szTemp);
        m_strFolder = std::wstring(szTemp) + L"dozemark-dialogs-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
        ASSERT_TRUE(CreateDirectoryW(m_strFolder.c_str(), nullptr));
        m_files.SetOwner([this] { return m_owner.Get(); });
    }
    void TearDown() override
    {
        // The file goes first, since only an empty folder can be removed; where a case made no
        // file, the call just fails.
        DeleteFileW((m_strFolder + kName + L".dzm").c_str());
        RemoveDirectoryW(m_strFolder.c_str());
    }

    // Types the name into the chooser's file name field.
    std::function<void(HWND)> Type(const std::wstring& strName) const
    {
        // Holds its own copy of the name, as it runs later on the CAnswer's thread, when the
        // argument may be gone.
        return [strName](HWND hDialog) {
            // The name field: cmb13 in the explorer-style chooser, else edt1.
            HWND hName = GetDlgItem(hDialog, 0x47c);
            SetWindowTextW(hName ? hName : GetDlgItem(hDialog, 0x480), strName.c_str());
        };
    }

    // A file chooser can change the process's current folder, which would alter what relative
    // paths mean; the save and open case compares it before and after.
    static std::wstring WorkingFolder()
    {
        wchar_t szFolder[MAX_PATH];
        GetCurrentDirectoryW(MAX_PATH, szFolder);
        return szFolder;
    }

    const std::wstring kName = L"r\u00e9veil \u65e5\u672c";
    const std::string kFilter = "Dozemark Files (*.dzm)|*.dzm|All Files (*.*)|*.*||";
    std::wstring m_strFolder;
    COwnerWindow m_owner;
    CWinFileDialog m_files;
};

TEST_F(WinFileDialogTest, SaveAddsTheExtensionAndOpenFindsTheFileInUtf8)
{
    const std::wstring strBefore = WorkingFolder();
    std::optional<std::string> saved;
    {
        // The full path is typed without an extension, which Save has to add from its last
        // argument.
        CAnswer answer(IDOK, Type(m_strFolder + kName));
        saved = m_files.Save(kFilter, "myalarm.dzm", "dzm");
        EXPECT_EQ(answer.Seen().hOwner, m_owner.Get());
    }
    EXPECT_EQ(saved, WideToUtf8(m_strFolder + kName + L".dzm"));
    EXPECT_EQ(WorkingFolder(), strBefore);

    // Open wants a file that is there.
    const HANDLE hFile = CreateFileW((m_strFolder + kName + L".dzm").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0,
                                     nullptr);
    // CREATE_NEW fails on an existing file, so this also shows that Save only chose a name and
    // created nothing.
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    CloseHandle(hFile);
    CAnswer answer(IDOK, Type(m_strFolder + kName + L".dzm"));
    EXPECT_EQ(m_files.Open(kFilter), WideToUtf8(m_strFolder + kName + L".dzm"));
    EXPECT_EQ(WorkingFolder(), strBefore);
}

TEST_F(WinFileDialogTest, CancelledChoosesNothing)
{
    {
        CAnswer answer(IDCANCEL);
        EXPECT_EQ(m_files.Open(""), std::nullopt);
        // Tells a cancelled chooser from one that never opened.
        EXPECT_TRUE(answer.Seen().bFound);
    }
    CAnswer answer(IDCANCEL);
    EXPECT_EQ(m_files.Save(kFilter, "myalarm.dzm", "dzm"), std::nullopt);
    EXPECT_TRUE(answer.Seen().bFound);
}

} // namespace
