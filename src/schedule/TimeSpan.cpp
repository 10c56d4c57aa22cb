#include "schedule/TimeSpan.h"

#include <cstdio>

std::string CTimeSpan::Format(const char* pszFormat) const
{
    const std::int64_t s = m_nSeconds < 0 ? 0 : m_nSeconds;
    std::string out;
    char buf[32];
    for (const char* p = pszFormat; *p; ++p) {
        if (*p != '%' || p[1] == '\0') {
            out += *p;
            continue;
        }
        switch (*++p) {
        case 'D':
            std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(s / 86400));
            break;
        case 'H':
            std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(s / 3600 - (s / 86400) * 24));
            break;
        case 'M':
            std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(s / 60 - (s / 3600) * 60));
            break;
        case 'S':
            std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(s - (s / 60) * 60));
            break;
        default:
            buf[0] = *p;
            buf[1] = '\0';
            break;
        }
        out += buf;
    }
    return out;
}
