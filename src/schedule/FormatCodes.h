#pragma once

// The "%X" walk shared by CTime::Format and CTimeSpan::Format; private to
// the schedule library.

#include <cstdio>
#include <string>

// Copies pszFormat, handing the letter of each "%X" code to
// appendCode(code, out), which appends the code's text and returns true, or
// returns false for a code it does not know: then the letter itself is
// copied (so "%%" gives "%"). A lone '%' at the very end is copied as is.
template <class AppendCode>
std::string ExpandFormatCodes(const char* pszFormat, AppendCode appendCode)
{
    std::string out;
    for (const char* p = pszFormat; *p; ++p) {
        if (*p != '%' || p[1] == '\0') {
            out += *p;
            continue;
        }
        ++p;
        if (!appendCode(*p, out))
            out += *p;
    }
    return out;
}

// Appends a decimal number, zero-padded to nWidth digits (0: unpadded).
inline void AppendNumber(std::string& out, long long nValue, int nWidth)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*lld", nWidth, nValue);
    out += buf;
}
