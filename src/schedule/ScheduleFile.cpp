#include "schedule/ScheduleFile.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <istream>
#include <limits>
#include <locale>
#include <ostream>
#include <sstream>

namespace {

const char kSeparator[] = "===============================";

// Reads one decimal integer from line at pos as "%d" does: leading white
// space, an optional sign, at least one digit. Values beyond int saturate.
bool ScanInt(const std::string& line, std::size_t& pos, int& value)
{
    std::size_t p = pos;
    while (p < line.size() && std::isspace(static_cast<unsigned char>(line[p])))
        ++p;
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
    pos = p;
    return true;
}

// The next line without its LF and a CR before it; empty once the stream is
// exhausted. False only on a read error.
bool ReadLine(std::istream& in, std::string& line)
{
    line.clear();
    if (in.eof())
        return true;
    std::getline(in, line);
    if (in.bad())
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

void ReadIntLine(const std::string& line, int& field)
{
    std::size_t pos = 0;
    int value = 0;
    if (ScanInt(line, pos, value))
        field = value;
}

} // namespace

bool WriteSchedule(std::ostream& out, const CWeek& week)
{
    // Numbers in the classic locale, whatever the global one: a German
    // locale would otherwise write 15000 as "15.000".
    std::ostringstream text;
    text.imbue(std::locale::classic());
    for (const CDayAlarm& day : week) {
        text << day.m_time.Format("%H %M %S") << "\r\n"
             << day.m_strMediaFile << "\r\n"
             << day.m_nTrack << "\r\n"
             << day.m_nMediaKind << "\r\n"
             << day.m_nDrive << "\r\n"
             << day.m_bSkip << "\r\n"
             << day.m_bPM << "\r\n"
             << day.m_nBeepFreq << "\r\n"
             << kSeparator << "\r\n";
    }
    const std::string bytes = text.str();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    return static_cast<bool>(out);
}

bool ReadSchedule(std::istream& in, CWeek& week, CTime loadMoment)
{
    const CLocalFields date = loadMoment.GetLocalFields();
    std::string line;
    for (CDayAlarm& day : week) {
        if (!ReadLine(in, line))
            return false;
        const CLocalFields own = day.m_time.GetLocalFields();
        int hms[3] = {own.nHour, own.nMinute, own.nSecond};
        int read[3] = {};
        std::size_t pos = 0;
        if (ScanInt(line, pos, read[0]) && ScanInt(line, pos, read[1]) && ScanInt(line, pos, read[2]))
            std::copy(read, read + 3, hms);
        day.m_time = CTime(date.nYear, date.nMonth, date.nDay, hms[0], hms[1], hms[2]);

        if (!ReadLine(in, line))
            return false;
        day.m_strMediaFile = line;

        for (int* field : {&day.m_nTrack, &day.m_nMediaKind, &day.m_nDrive, &day.m_bSkip, &day.m_bPM, &day.m_nBeepFreq}) {
            if (!ReadLine(in, line))
                return false;
            ReadIntLine(line, *field);
        }
        if (!ReadLine(in, line))
            return false;
    }
    return true;
}
