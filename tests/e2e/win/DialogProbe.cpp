// Reads Dozemark's windows from inside Wine for the end-to-end tests, which
// see only X windows from outside: one command per line on standard input,
// one answer per line on standard output.
//
//   window          "visible", "hidden" or "none": the main window
//   text ID         a control's text, line breaks as \n
//   enabled ID      1 or 0
//   visible ID      1 or 0
//   checked ID      0, 1, or 2 for indeterminate
//   rect ID         "x y width height" on the screen; ID 0 is the window
//   tab             the selected day tab, 0 = Sunday
//   focus           the identifier of the control with the keyboard focus, 0 for none
//   box [TITLE]     the text of a message box titled TITLE ("Dozemark" when
//                   not given, any title for *), or nothing when none shows
//   answer ID       presses the button of Dozemark's message box (1 OK, 6 Yes, 7 No): 1 done, 0 none
//   shown TITLE     1 when a window with that title is visible, else 0
//   menu            1 when a pop-up menu shows, else 0
//   menukey C       types the character C into the pop-up menu that shows,
//                   choosing the item it underlines: 1 done, 0 no menu
//   copydata N      hands the hand-over window a later start's WM_COPYDATA
//                   of N wide characters (an empty folder and a program
//                   named with N - 1 "x"), as any program of the session
//                   can: the window's answer, or "none" when there is no
//                   such window or it gave none within 20 s
//
// The probe only reads, but for answer, menukey and copydata: the tests click and type
// as a user does, through the X server. A pop-up menu under Wine takes no
// keys from the X server, so its keys go to it from here.
#include <windows.h>

#include <iostream>
#include <sstream>
#include <string>

namespace {

constexpr int kDayTab = 1005;
constexpr int kMessageBoxText = 0xFFFF;
// The tag and window class of a later start's hand-over
// (platform/SessionInstance.cpp).
constexpr ULONG_PTR kHandOverTag = 0x444D4B32;
const wchar_t kHandOverClass[] = L"DozemarkHandOver";

std::string Utf8(const std::wstring& str)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, str.data(), static_cast<int>(str.size()), nullptr, 0, nullptr,
                                      nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, str.data(), static_cast<int>(str.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring Wide(const std::string& str)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, str.data(), static_cast<int>(str.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, str.data(), static_cast<int>(str.size()), out.data(), n);
    return out;
}

// Asked of the window itself: GetWindowText gives another process only a
// window's caption, not an edit control's text.
std::wstring TextOf(HWND hWnd)
{
    std::wstring str(static_cast<std::size_t>(SendMessageW(hWnd, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    str.resize(static_cast<std::size_t>(SendMessageW(hWnd, WM_GETTEXT, str.size(),
                                                     reinterpret_cast<LPARAM>(str.data()))));
    return str;
}

// The main window: a top-level dialog titled "Dozemark" with the day tabs.
HWND FindMain()
{
    HWND hWnd = nullptr;
    while ((hWnd = FindWindowExW(nullptr, hWnd, L"#32770", L"Dozemark")))
        if (GetDlgItem(hWnd, kDayTab))
            return hWnd;
    return nullptr;
}

// A visible message box with the title: a dialog with a message box's text.
HWND FindMessageBox(const std::wstring& strTitle)
{
    HWND hWnd = nullptr;
    while ((hWnd = FindWindowExW(nullptr, hWnd, L"#32770", strTitle == L"*" ? nullptr : strTitle.c_str())))
        if (IsWindowVisible(hWnd) && GetDlgItem(hWnd, kMessageBoxText))
            return hWnd;
    return nullptr;
}

std::string Escaped(const std::wstring& str)
{
    std::string out;
    for (char c : Utf8(str)) {
        if (c == '\n')
            out += "\\n";
        else if (c != '\r')
            out += c;
    }
    return out;
}

std::string Answer(const std::string& strCommand, std::istringstream& args)
{
    HWND hMain = FindMain();
    int nID = 0;
    if (strCommand == "window")
        return !hMain ? "none" : (IsWindowVisible(hMain) ? "visible" : "hidden");
    if (strCommand == "box") {
        std::string strTitle;
        std::getline(args >> std::ws, strTitle);
        HWND hBox = FindMessageBox(strTitle.empty() ? L"Dozemark" : Wide(strTitle));
        return hBox ? Escaped(TextOf(GetDlgItem(hBox, kMessageBoxText))) : "";
    }
    if (strCommand == "answer" && args >> nID) {
        HWND hButton = GetDlgItem(FindMessageBox(L"Dozemark"), nID);
        if (!hButton)
            return "0";
        SendMessageW(hButton, BM_CLICK, 0, 0);
        return "1";
    }
    if (strCommand == "menu") {
        HWND hMenu = FindWindowW(L"#32768", nullptr);
        return hMenu && IsWindowVisible(hMenu) ? "1" : "0";
    }
    if (strCommand == "menukey") {
        std::string strKey;
        HWND hMenu = FindWindowW(L"#32768", nullptr);
        if (!(args >> strKey) || !hMenu || !IsWindowVisible(hMenu))
            return "0";
        PostMessageW(hMenu, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(strKey[0])), 0);
        return "1";
    }
    if (strCommand == "shown") {
        std::string strTitle;
        std::getline(args >> std::ws, strTitle);
        HWND hWnd = FindWindowW(nullptr, Wide(strTitle).c_str());
        return hWnd && IsWindowVisible(hWnd) ? "1" : "0";
    }
    if (!hMain)
        return "none";
    if (strCommand == "copydata" && args >> nID && nID > 0) {
        HWND hHandOver = FindWindowExW(HWND_MESSAGE, nullptr, kHandOverClass, nullptr);
        if (!hHandOver)
            return "none";
        std::wstring strData(static_cast<std::size_t>(nID), L'x');
        strData.front() = L'\0';
        COPYDATASTRUCT data{kHandOverTag, static_cast<DWORD>(strData.size() * sizeof(wchar_t)), strData.data()};
        DWORD_PTR nResult = 0;
        if (!SendMessageTimeoutW(hHandOver, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_BLOCK, 20000,
                                 &nResult))
            return "none";
        return std::to_string(nResult);
    }
    if (strCommand == "focus") {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        if (!GetGUIThreadInfo(GetWindowThreadProcessId(hMain, nullptr), &info) || !info.hwndFocus
            || !IsChild(hMain, info.hwndFocus))
            return "0";
        return std::to_string(GetDlgCtrlID(info.hwndFocus));
    }
    if (strCommand == "tab")
        return std::to_string(SendMessageW(GetDlgItem(hMain, kDayTab), 0x130B /* TCM_GETCURSEL */, 0, 0));
    if (!(args >> nID))
        return "?";
    HWND hControl = nID == 0 ? hMain : GetDlgItem(hMain, nID);
    if (!hControl)
        return "none";
    if (strCommand == "text")
        return Escaped(TextOf(hControl));
    if (strCommand == "enabled")
        return IsWindowEnabled(hControl) ? "1" : "0";
    if (strCommand == "visible")
        return IsWindowVisible(hControl) ? "1" : "0";
    if (strCommand == "checked")
        return std::to_string(SendMessageW(hControl, BM_GETCHECK, 0, 0));
    if (strCommand == "rect") {
        RECT rc;
        GetWindowRect(hControl, &rc);
        return std::to_string(rc.left) + " " + std::to_string(rc.top) + " " + std::to_string(rc.right - rc.left) + " "
               + std::to_string(rc.bottom - rc.top);
    }
    return "?";
}

} // namespace

int main()
{
    std::string strLine;
    while (std::getline(std::cin, strLine)) {
        std::istringstream args(strLine);
        std::string strCommand;
        args >> strCommand;
        std::cout << Answer(strCommand, args) << std::endl;
    }
    return 0;
}
