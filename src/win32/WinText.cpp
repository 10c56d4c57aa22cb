/*
 * Turns moments, counts, countdowns and store faults into text for the user. String-table texts
 * are read in English, passed through UiText for the user's language, and only then filled with
 * arguments, because the lookup matches the English with its placeholders still in place. Dates
 * and times go through a SYSTEMTIME to the Windows formatters, and a formatter that fails yields
 * an empty string.
 */
#include "WinText.h"

#include "WinResource.h"
#include "WinTranslate.h"
#include "schedule/Countdown.h"

#include <cwchar>

namespace {

SYSTEMTIME SystemTimeOf(CTime moment)
{
    // Seconds and milliseconds stay zero; no format used here shows them.
    const CLocalFields f = moment.GetLocalFields();
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(f.nYear);
    st.wMonth = static_cast<WORD>(f.nMonth);
    st.wDayOfWeek = static_cast<WORD>(f.nDayOfWeek);
    st.wDay = static_cast<WORD>(f.nDay);
    st.wHour = static_cast<WORD>(f.nHour);
    st.wMinute = static_cast<WORD>(f.nMinute);
    return st;
}

std::wstring FormatDate(CTime moment, DWORD dwFlags, const wchar_t* pszFormat)
{
    const SYSTEMTIME st = SystemTimeOf(moment);
    wchar_t szText[128];
    // A call passes either flags or a picture, not both: Windows wants the flags zero when a
    // picture is given.
    if (GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, dwFlags, &st, pszFormat, szText, 128, nullptr) == 0)
        return {};
    return szText;
}

// The string table's own text.
std::wstring EnglishText(UINT nID)
{
    // Without a buffer, LoadString gives the resource's own read-only text.
    const wchar_t* pszText = nullptr;
    const int nLength = LoadStringW(GetModuleHandleW(nullptr), nID, reinterpret_cast<wchar_t*>(&pszText), 0);
    // The resource text is not null-terminated, so the returned length has to bound the copy.
    return nLength > 0 ? std::wstring(pszText, static_cast<std::size_t>(nLength)) : std::wstring();
}

} // namespace

std::wstring LoadText(UINT nID)
{
    return UiText(EnglishText(nID));
}

std::wstring LoadCountText(UINT nID, int nCount)
{
    // The lookup needs the literal %n, so the number goes in afterwards, and only at the first %n.
    std::wstring strText = UiText(EnglishText(nID), nCount);
    const std::size_t nAt = strText.find(L"%n");
    if (nAt != std::wstring::npos)
        strText.replace(nAt, 2, std::to_wstring(nCount));
    return strText;
}

std::wstring Arg(std::wstring strText, std::initializer_list<std::wstring> args)
{
    std::wstring strOut;
    for (std::size_t i = 0; i < strText.size(); ++i) {
        // The character after the percent sign becomes an index: "%2" gives 1, the second
        // argument. A character below '1' wraps to a huge value and the last character gets
        // args.size(), so both fail the range test and are copied as they stand. Only one digit is
        // read.
        const std::size_t n = i + 1 < strText.size() ? static_cast<std::size_t>(strText[i + 1] - L'1') : args.size();
        if (strText[i] == L'%' && n < args.size()) {
            // Inserted text is not scanned again, so a path that contains "%1" stays whole.
            strOut += args.begin()[n];
            ++i;
        } else {
            strOut += strText[i];
        }
    }
    return strOut;
}

std::wstring CountdownText(const CCountdown& tick)
{
    wchar_t szTime[32];
    std::swprintf(szTime, 32, L" %02d:%02d:%02d", tick.nHours, tick.nMinutes, tick.nSeconds);
    return LoadCountText(tick.nDays == 1 ? IDS_ONE_DAY : IDS_DAYS, tick.nDays) + szTime;
}

bool CWinTimeText::LocaleUses24Hour()
{
    wchar_t szFormat[80];
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STIMEFORMAT, szFormat, 80) == 0)
        return false;
    // In a locale's time picture a capital H stands for the 24-hour clock, a small h for the
    // 12-hour one.
    return std::wcschr(szFormat, L'H') != nullptr;
}

std::wstring CWinTimeText::Date(CTime moment) const
{
    return FormatDate(moment, DATE_LONGDATE, nullptr);
}

std::wstring CWinTimeText::Time(CTime moment) const
{
    const SYSTEMTIME st = SystemTimeOf(moment);
    wchar_t szText[64];
    if (GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &st, m_b24Hour ? L"HH':'mm" : L"h':'mm tt", szText, 64) == 0)
        return {};
    return szText;
}

std::wstring CWinTimeText::Moment(CTime moment) const
{
    return Arg(LoadText(IDS_MOMENT), {Date(moment), Time(moment)});
}

std::wstring CWinTimeText::DayAndTime(CTime moment) const
{
    return FormatDate(moment, 0, L"dddd") + L' ' + Time(moment);
}

std::wstring StoreFaultText(EStoreCause cause, const std::wstring& strPath)
{
    // The generic text, kept for any cause without a case below. The offsets from IDS_FILE_NONE
    // are the cause numbers listed in WinScheduleFile.h.
    UINT nID = IDS_FILE_NONE + 1;
    switch (cause) {
    case EStoreCause::NotFound: nID = IDS_FILE_NONE + 2; break;
    case EStoreCause::BadPath: nID = IDS_FILE_NONE + 3; break;
    case EStoreCause::TooManyOpenFiles: nID = IDS_FILE_NONE + 4; break;
    case EStoreCause::AccessDenied: nID = IDS_FILE_NONE + 5; break;
    case EStoreCause::HardwareIo: nID = IDS_FILE_NONE + 10; break;
    case EStoreCause::InUse: nID = IDS_FILE_NONE + 11; break;
    case EStoreCause::DiskFull: nID = IDS_FILE_NONE + 13; break;
    case EStoreCause::TooLarge: nID = IDS_TOO_LARGE; break;
    case EStoreCause::IsFolder: nID = IDS_IS_FOLDER; break;
    case EStoreCause::NotRegular: nID = IDS_NOT_REGULAR; break;
    case EStoreCause::Empty: nID = IDS_IS_EMPTY; break;
    case EStoreCause::NotSchedule: nID = IDS_NOT_SCHEDULE; break;
    default: break;
    }
    return Arg(LoadText(nID), {strPath});
}
