#include "platform/WideText.h"

#include <cstdint>
#include <vector>

namespace {

// U+DC00 + byte stands for a byte that is not UTF-8.
constexpr char32_t kByteBase = 0xDC00;
constexpr char32_t kFirstByteUnit = 0xDC80;
constexpr char32_t kLastByteUnit = 0xDCFF;

bool IsHighSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char32_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// One sequence of the input, as read before deciding about surrogates.
struct CToken {
    enum class EKind { Char, Surrogate, Byte } kind;
    char32_t c; // the code point, or the byte
    std::size_t nLength;
};

// The sequence at i: a well-formed character, a surrogate encoded as if it
// were one, or else a single byte.
CToken ReadToken(std::string_view str, std::size_t i)
{
    const auto at = [&](std::size_t n) { return static_cast<unsigned char>(str[n]); };
    const unsigned char lead = at(i);
    if (lead < 0x80)
        return {CToken::EKind::Char, lead, 1};
    std::size_t nLength = 0;
    unsigned char secondMin = 0x80;
    unsigned char secondMax = 0xBF;
    char32_t c = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        nLength = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        nLength = 3;
        c = lead & 0x0F;
        if (lead == 0xE0)
            secondMin = 0xA0;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        nLength = 4;
        c = lead & 0x07;
        if (lead == 0xF0)
            secondMin = 0x90;
        if (lead == 0xF4)
            secondMax = 0x8F;
    } else {
        return {CToken::EKind::Byte, lead, 1};
    }
    if (i + nLength > str.size() || at(i + 1) < secondMin || at(i + 1) > secondMax)
        return {CToken::EKind::Byte, lead, 1};
    for (std::size_t n = 1; n < nLength; ++n) {
        if (!IsContinuation(at(i + n)))
            return {CToken::EKind::Byte, lead, 1};
        c = (c << 6) | (at(i + n) & 0x3F);
    }
    const bool bSurrogate = c >= 0xD800 && c <= 0xDFFF;
    return {bSurrogate ? CToken::EKind::Surrogate : CToken::EKind::Char, c, nLength};
}

void AppendUnit(std::wstring& str, char32_t c)
{
    str += static_cast<wchar_t>(c);
}

void AppendUtf8(std::string& str, char32_t c)
{
    const auto add = [&](char32_t byte) { str += static_cast<char>(byte); };
    if (c < 0x80) {
        add(c);
    } else if (c < 0x800) {
        add(0xC0 | (c >> 6));
        add(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        add(0xE0 | (c >> 12));
        add(0x80 | ((c >> 6) & 0x3F));
        add(0x80 | (c & 0x3F));
    } else {
        add(0xF0 | (c >> 18));
        add(0x80 | ((c >> 12) & 0x3F));
        add(0x80 | ((c >> 6) & 0x3F));
        add(0x80 | (c & 0x3F));
    }
}

} // namespace

std::wstring Utf8ToWide(std::string_view strUtf8)
{
    std::vector<CToken> tokens;
    for (std::size_t i = 0; i < strUtf8.size(); i += tokens.back().nLength)
        tokens.push_back(ReadToken(strUtf8, i));

    // Which encoded surrogates become themselves: a low one that does not
    // stand for a byte, and a high one not followed by anything that gives a
    // low one, which would pair with it. Decided from the end, since a high
    // one followed by a high one depends on that one.
    std::vector<bool> kept(tokens.size());
    for (std::size_t n = tokens.size(); n-- > 0;) {
        const CToken& token = tokens[n];
        if (token.kind != CToken::EKind::Surrogate)
            continue;
        if (IsLowSurrogate(token.c)) {
            kept[n] = token.c < kFirstByteUnit || token.c > kLastByteUnit;
        } else {
            const bool bLast = n + 1 == tokens.size();
            const CToken* pNext = bLast ? nullptr : &tokens[n + 1];
            kept[n] = bLast || pNext->kind == CToken::EKind::Char
                      || (pNext->kind == CToken::EKind::Surrogate && IsHighSurrogate(pNext->c) && kept[n + 1]);
        }
    }

    std::wstring strWide;
    strWide.reserve(strUtf8.size());
    std::size_t i = 0;
    for (std::size_t n = 0; n < tokens.size(); i += tokens[n].nLength, ++n) {
        const CToken& token = tokens[n];
        if (token.kind == CToken::EKind::Char && token.c >= 0x10000) {
            AppendUnit(strWide, 0xD800 + ((token.c - 0x10000) >> 10));
            AppendUnit(strWide, 0xDC00 + ((token.c - 0x10000) & 0x3FF));
        } else if (token.kind == CToken::EKind::Char || (token.kind == CToken::EKind::Surrogate && kept[n])) {
            AppendUnit(strWide, token.c);
        } else {
            for (std::size_t nByte = 0; nByte < token.nLength; ++nByte)
                AppendUnit(strWide, kByteBase + static_cast<unsigned char>(strUtf8[i + nByte]));
        }
    }
    return strWide;
}

std::string WideToUtf8(std::wstring_view strWide)
{
    std::string strUtf8;
    strUtf8.reserve(strWide.size());
    for (std::size_t i = 0; i < strWide.size(); ++i) {
        const char32_t c = static_cast<char16_t>(strWide[i]);
        const char32_t next = i + 1 < strWide.size() ? static_cast<char16_t>(strWide[i + 1]) : 0;
        if (IsHighSurrogate(c) && IsLowSurrogate(next)) {
            AppendUtf8(strUtf8, 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00));
            ++i;
        } else if (c >= kFirstByteUnit && c <= kLastByteUnit) {
            strUtf8 += static_cast<char>(c - kByteBase);
        } else {
            AppendUtf8(strUtf8, c);
        }
    }
    return strUtf8;
}
