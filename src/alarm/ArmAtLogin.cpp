/*
 * Turns an autostart entry on or off and reports whether that choice is available and already
 * made. A schedule path must be well-formed UTF-8 before it reaches the entry; otherwise it is
 * refused with nothing written. Failures return a cause and a text to show, success an empty
 * optional.
 */
#include "alarm/ArmAtLogin.h"

#include <cstddef>
#include <utility>

namespace {

// The length of the well-formed UTF-8 sequence at str[i]; 0 when there is
// none (a stray byte, an overlong form, a surrogate, beyond U+10FFFF, cut short).
std::size_t SequenceLength(const std::string& str, std::size_t i)
{
    const auto byte = [&](std::size_t n) { return static_cast<unsigned char>(str[n]); };
    const unsigned char c = byte(i);
    if (c < 0x80)
        return 1;
    std::size_t nLength = 0;
    // These bounds apply to the second byte only; later ones span 80 to BF.
    unsigned char nLow = 0x80;
    unsigned char nHigh = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        nLength = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        nLength = 3;
        // E0 A0 80 is U+0800, the first to need three bytes; ED A0 80 would be the surrogate
        // U+D800.
        nLow = c == 0xE0 ? 0xA0 : 0x80;
        nHigh = c == 0xED ? 0x9F : 0xBF;
    } else if (c >= 0xF0 && c <= 0xF4) {
        nLength = 4;
        nLow = c == 0xF0 ? 0x90 : 0x80;
        nHigh = c == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // Must precede the loop, which reads up to nLength - 1 bytes past i.
    if (i + nLength > str.size())
        return 0;
    for (std::size_t n = 1; n < nLength; ++n) {
        const unsigned char next = byte(i + n);
        if (next < (n == 1 ? nLow : 0x80) || next > (n == 1 ? nHigh : 0xBF))
            return 0;
    }
    return nLength;
}

// The bytes as text: each that is not part of well-formed UTF-8 as U+FFFD.
std::string ShownText(const std::string& str)
{
    std::string strShown;
    for (std::size_t i = 0; i < str.size();) {
        const std::size_t nLength = SequenceLength(str, i);
        if (nLength == 0) {
            strShown += "\xEF\xBF\xBD";
            // Skips one byte only, so E2 82 41 gives two U+FFFD, then "A".
            ++i;
        } else {
            strShown.append(str, i, nLength);
            i += nLength;
        }
    }
    return strShown;
}

} // namespace

CArmAtLoginItem ArmAtLoginItem(CAutostart& autostart, bool bHasScheduleFile)
{
    const bool bExists = autostart.Exists();
    return {bHasScheduleFile || bExists, bExists};
}

std::optional<CArmAtLoginFault> ChooseArmAtLogin(CAutostart& autostart, bool bArm, const std::string& strScheduleFile)
{
    using ECause = CArmAtLoginFault::ECause;
    if (!bArm) {
        if (autostart.Remove())
            return std::nullopt;
        return CArmAtLoginFault{ECause::NotRemoved, autostart.Path()};
    }
    // Well-formed text is copied unchanged, so any difference means a byte was replaced.
    std::string strShown = ShownText(strScheduleFile);
    if (strShown != strScheduleFile)
        return CArmAtLoginFault{ECause::NotText, std::move(strShown)};
    if (autostart.Write(strScheduleFile))
        return std::nullopt;
    return CArmAtLoginFault{ECause::NotWritten, autostart.Path()};
}
