/*
 * Splits a span of seconds into days, hours, minutes and seconds, each worked out only when the
 * format asks for it.
 */
#include "schedule/TimeSpan.h"

#include "FormatCodes.h"

std::string CTimeSpan::Format(const char* pszFormat) const
{
    const std::int64_t s = m_nSeconds < 0 ? 0 : m_nSeconds;
    return ExpandFormatCodes(pszFormat, [s](char code, std::string& out) {
        switch (code) {
        // 90061 seconds give 1, 01, 01 and 01.
        case 'D': AppendNumber(out, s / 86400, 0); return true;
        case 'H': AppendNumber(out, s / 3600 % 24, 2); return true;
        case 'M': AppendNumber(out, s / 60 % 60, 2); return true;
        case 'S': AppendNumber(out, s % 60, 2); return true;
        default: return false;
        }
    });
}
