#include "schedule/ScheduleFile.h"

#include "FormatCodes.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <istream>
#include <limits>
#include <locale>
#include <optional>
#include <ostream>
#include <sstream>
#include <utility>

namespace {

const char kSeparator[] = "===============================";

// Line 1 of an entry: its own time of day as "%H %M %S".
std::string TimeOfDayLine(const CTimeOfDay& time)
{
    std::string line;
    AppendNumber(line, time.nHour, 2);
    line += ' ';
    AppendNumber(line, time.nMinute, 2);
    line += ' ';
    AppendNumber(line, time.nSecond, 2);
    return line;
}

// Reads one decimal integer from line at pos as "%d" does: leading white
// space, an optional sign, at least one digit. Values beyond int saturate.
// pstrText, when given, gets the number as written, sign and digits.
bool ScanInt(const std::string& line, std::size_t& pos, int& value, std::string* pstrText = nullptr)
{
    std::size_t p = pos;
    while (p < line.size() && std::isspace(static_cast<unsigned char>(line[p])))
        ++p;
    const std::size_t nStart = p;
    bool negative = false;
    if (p < line.size() && (line[p] == '+' || line[p] == '-'))
        negative = line[p++] == '-';
    if (p >= line.size() || !std::isdigit(static_cast<unsigned char>(line[p])))
        return false;
    constexpr std::int64_t kLimit = static_cast<std::int64_t>(std::numeric_limits<int>::max()) + 1;
    std::int64_t n = 0;
    while (p < line.size() && std::isdigit(static_cast<unsigned char>(line[p]))) {
        n = n * 10 + (line[p++] - '0');
        if (n > kLimit)
            n = kLimit;
    }
    n = negative ? -n : n;
    if (n > std::numeric_limits<int>::max())
        n = std::numeric_limits<int>::max();
    value = static_cast<int>(n);
    if (pstrText)
        *pstrText = line.substr(nStart, p - nStart);
    pos = p;
    return true;
}

// What reading a line came to.
enum class ELine { Read, End, Error };

// The next line without its LF and a CR before it. A line is whole only
// with its LF: End once the stream has no more whole lines, which a line
// cut short counts as (line then holds what there is of it), Error on a
// read error.
ELine ReadLine(std::istream& in, std::string& line)
{
    line.clear();
    if (in.eof())
        return ELine::End;
    std::getline(in, line);
    if (in.bad())
        return ELine::Error;
    if (in.fail() || in.eof())
        return ELine::End;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return ELine::Read;
}

// The range a field's numbers must lie in.
struct CRange {
    EScheduleField field;
    int nMin;
    int nMax;
};

constexpr int kNoMax = std::numeric_limits<int>::max();
constexpr CRange kTimeRanges[3] = {
    {EScheduleField::Hour, 0, 23}, {EScheduleField::Minute, 0, 59}, {EScheduleField::Second, 0, 59}};

// Lines 3-8 of an entry: the field each sets and its range, none for the
// flags, which take any number.
struct CIntLine {
    int CDayAlarm::*pField;
    std::optional<CRange> range;
};
const CIntLine kIntLines[] = {
    {&CDayAlarm::m_nTrack, CRange{EScheduleField::Track, -1, kNoMax}},
    {&CDayAlarm::m_nMediaKind, CRange{EScheduleField::MediaKind, MEDIA_LOCAL, MEDIA_BEEP}},
    {&CDayAlarm::m_nDrive, CRange{EScheduleField::Drive, -1, kNoMax}},
    {&CDayAlarm::m_nSkip, std::nullopt},
    {&CDayAlarm::m_nPM, std::nullopt},
    {&CDayAlarm::m_nBeepFreq, CRange{EScheduleField::BeepFreq, 37, 15000}},
};

// False, with the fault given to pFault when there is one.
bool Refuse(CScheduleFault fault, CScheduleFault* pFault)
{
    if (pFault)
        *pFault = std::move(fault);
    return false;
}

// A fault of the file as a whole at the line.
CScheduleFault FileFault(EScheduleFault kind, int nLine)
{
    return {kind, nLine, EScheduleField::Hour, {}};
}

// False, with the fault filled in, when value lies outside range.
bool InRange(int value, const CRange& range, int nLine, const std::string& strText, CScheduleFault* pFault)
{
    return (value >= range.nMin && value <= range.nMax)
           || Refuse({EScheduleFault::OutOfRange, nLine, range.field, strText}, pFault);
}

} // namespace

bool WriteSchedule(std::ostream& out, const CWeek& week)
{
    // Numbers in the classic locale, whatever the global one: a German
    // locale would otherwise write 15000 as "15.000".
    std::ostringstream text;
    text.imbue(std::locale::classic());
    for (const CDayAlarm& day : week) {
        text << TimeOfDayLine(day.m_timeOfDay) << "\r\n"
             << day.m_strMediaFile << "\r\n"
             << day.m_nTrack << "\r\n"
             << day.m_nMediaKind << "\r\n"
             << day.m_nDrive << "\r\n"
             << day.m_nSkip << "\r\n"
             << day.m_nPM << "\r\n"
             << day.m_nBeepFreq << "\r\n"
             << kSeparator << "\r\n";
    }
    const std::string bytes = text.str();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    return static_cast<bool>(out);
}

bool ReadSchedule(std::istream& in, CWeek& week, CTime loadMoment, CScheduleFault* pFault)
{
    const CLocalFields date = loadMoment.GetLocalFields();
    std::string line;
    std::string strText[3];
    int nLine = 0;
    // The next line into line; false, with the fault, when there is none.
    const auto next = [&] {
        ++nLine;
        switch (ReadLine(in, line)) {
        case ELine::Read: return true;
        case ELine::End: {
            // Not even a line cut short: not one byte.
            const bool bEmpty = nLine == 1 && line.empty();
            return Refuse(FileFault(bEmpty ? EScheduleFault::Empty : EScheduleFault::NotAWeek, nLine), pFault);
        }
        case ELine::Error: return Refuse(FileFault(EScheduleFault::ReadError, nLine), pFault);
        }
        return false;
    };
    for (int nDay = 0; nDay < 7; ++nDay) {
        CDayAlarm& day = week[static_cast<std::size_t>(nDay)];
        if (!next())
            return false;
        int hms[3] = {};
        std::size_t pos = 0;
        for (int i = 0; i < 3; ++i) {
            if (!ScanInt(line, pos, hms[i], &strText[i]))
                return Refuse(FileFault(EScheduleFault::NotAWeek, nLine), pFault);
        }
        for (int i = 0; i < 3; ++i) {
            if (!InRange(hms[i], kTimeRanges[i], nLine, strText[i], pFault))
                return false;
        }
        // Built on the entry's own date from the fields read, not moved
        // there from another date: a time that a change of daylight saving
        // time skips on the load's date exists on the entry's.
        const int nDaysAhead = (nDay - date.nDayOfWeek + 7) % 7;
        day.SetOnDate(date.nYear, date.nMonth, date.nDay + nDaysAhead, CTimeOfDay{hms[0], hms[1], hms[2]});

        if (!next())
            return false;
        day.m_strMediaFile = line;

        for (const CIntLine& intLine : kIntLines) {
            if (!next())
                return false;
            std::size_t nPos = 0;
            int value = 0;
            if (!ScanInt(line, nPos, value, &strText[0]))
                return Refuse(FileFault(EScheduleFault::NotAWeek, nLine), pFault);
            if (intLine.range && !InRange(value, *intLine.range, nLine, strText[0], pFault))
                return false;
            day.*intLine.pField = value;
        }
        // The last separator holds nothing, so a file without it is whole.
        if (nDay < 6 && !next())
            return false;
    }
    return true;
}

std::optional<int> FirstDayWithLineBreak(const CWeek& week)
{
    for (std::size_t i = 0; i < week.size(); ++i) {
        if (week[i].m_strMediaFile.find_first_of("\r\n") != std::string::npos)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

std::optional<std::string> ScheduleText(const CWeek& week)
{
    if (FirstDayWithLineBreak(week))
        return std::nullopt;
    std::ostringstream out;
    if (!WriteSchedule(out, week))
        return std::nullopt;
    return out.str();
}
