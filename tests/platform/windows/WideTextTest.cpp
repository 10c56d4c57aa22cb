#include "platform/WideText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The bytes in hexadecimal, for messages.
std::string Hex(const std::string& str)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string strHex;
    for (const unsigned char c : str)
        strHex += {kDigits[c >> 4], kDigits[c & 0xF], ' '};
    return strHex;
}

} // namespace

// Well-formed text converts to the same text in the other form, both ways.
TEST(WideTextTest, TextConvertsBothWays)
{
    const struct {
        const char* pszUtf8;
        const wchar_t* pszWide;
    } kCases[] = {
        {"", L""},
        {"C:\\Alarm\\wake.wav", L"C:\\Alarm\\wake.wav"},
        {"C:\\M\xC3\xBCsik\\Gr\xC3\xBC\xC3\x9F"
         "e.mp3",
         L"C:\\M\u00FCsik\\Gr\u00FC\u00DFe.mp3"},
        {"\xE7\x9B\xAE\xE8\xA6\x9A\xE3\x81\x97.wav", L"\u76EE\u899A\u3057.wav"},
        // A character beyond the first 65536: a surrogate pair.
        {"\xF0\x9F\x94\x94 bell", L"\U0001F514 bell"},
        {"\xEF\xBF\xBF\xF4\x8F\xBF\xBF", L"\uFFFF\U0010FFFF"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(Utf8ToWide(c.pszUtf8), c.pszWide) << Hex(c.pszUtf8);
        EXPECT_EQ(WideToUtf8(c.pszWide), c.pszUtf8) << Hex(c.pszUtf8);
    }
}

// Bytes that are not UTF-8 (a name from an old file in Windows-1252, a cut
// sequence, an overlong or out-of-range one, an encoded surrogate, alone or
// as half a pair) come back unchanged, each standing meanwhile for a unit of
// its own that is no character.
TEST(WideTextTest, AnyBytesComeBackUnchanged)
{
    const struct {
        std::string strUtf8;
        std::wstring strWide;
    } kCases[] = {
        {"Gr\xFC\xDF"
         "e.wav",
         L"Gr\xDCFC\xDCDF"
         L"e.wav"},
        {"a\xC3", L"a\xDCC3"},
        {"\xE2\x82z", L"\xDCE2\xDC82z"},
        {"\xC0\xAF", L"\xDCC0\xDCAF"},
        {"\xF4\x90\x80\x80", L"\xDCF4\xDC90\xDC80\xDC80"},
        {"\x80\xFF", L"\xDC80\xDCFF"},
        // A surrogate encoded alone becomes itself...
        {"\xED\xA0\x80"
         "a",
         L"\xD800"
         L"a"},
        {"\xED\xB0\x80", L"\xDC00"},
        // ...but not where it would pair with what follows, nor where it
        // would stand for a byte.
        {"\xED\xA0\x80\xED\xB0\x80", L"\xDCED\xDCA0\xDC80\xDC00"},
        {"\xED\xA0\x80\x80", L"\xDCED\xDCA0\xDC80\xDC80"},
        {"\xED\xB2\x80", L"\xDCED\xDCB2\xDC80"},
    };
    for (const auto& c : kCases) {
        const std::wstring strWide = Utf8ToWide(c.strUtf8);
        EXPECT_EQ(strWide, c.strWide) << Hex(c.strUtf8);
        EXPECT_EQ(WideToUtf8(strWide), c.strUtf8) << Hex(c.strUtf8);
    }
}

// UTF-16 that Windows allows in names but that is not text (unpaired
// surrogates) comes back unchanged too.
TEST(WideTextTest, UnpairedSurrogatesComeBackUnchanged)
{
    const struct {
        std::wstring strWide;
        std::string strUtf8;
    } kCases[] = {
        {L"a\xD800", "a\xED\xA0\x80"},
        {L"\xDFFF"
         L"b",
         "\xED\xBF\xBF"
         "b"},
        {L"\xDBFF\xD800\U0001F514", "\xED\xAF\xBF\xED\xA0\x80\xF0\x9F\x94\x94"},
        {L"\xDC00\xD800", "\xED\xB0\x80\xED\xA0\x80"},
    };
    for (const auto& c : kCases) {
        const std::string strUtf8 = WideToUtf8(c.strWide);
        EXPECT_EQ(strUtf8, c.strUtf8) << Hex(c.strUtf8);
        EXPECT_EQ(Utf8ToWide(strUtf8), c.strWide) << Hex(c.strUtf8);
    }
}
