/*
 * Packs a week, the moment it was kept, an optional armed moment and the bytes of its source file
 * into one text closed by a SHA-256 line. Reading goes the other way and yields a week only if the
 * hash, the layout and the source all match. The reader takes the parts off in the order the
 * writer appends them, so the two functions must change together.
 */
#include "alarm/KeptWeekText.h"

#include "alarm/Sha256.h"
#include "schedule/ScheduleFile.h"
#include "schedule/Week.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <sstream>

namespace {

// The reader finds the end of the week by counting this many line feeds, so it must equal the
// number of lines ScheduleText writes.
constexpr int kWeekLines = 63;
constexpr std::string_view kKeptTag = "kept ";
constexpr std::string_view kArmedTag = "armed ";
constexpr std::string_view kSourceTag = "source ";
constexpr std::string_view kSumTag = "sha256 ";
constexpr std::string_view kLineEnd = "\r\n";
// "sha256 " and 64 hex digits, the copy's last line.
constexpr std::size_t kSumLineSize = kSumTag.size() + 64 + kLineEnd.size();

std::string SumLine(std::string_view body)
{
    return std::string(kSumTag) + Sha256Hex(body) + std::string(kLineEnd);
}

// Takes "<tag><decimal>\r\n" off the front of rest.
bool TakeNumberLine(std::string_view& rest, std::string_view tag, std::int64_t& n)
{
    // On failure rest may already be cut short, so a caller has to give up rather than try another
    // tag.
    if (!rest.starts_with(tag))
        return false;
    rest.remove_prefix(tag.size());
    // from_chars accepts a minus sign, hence the check for n < 0, but neither a plus nor leading
    // spaces. It stops at the first non-digit, which must start the line end: "kept 12x" fails
    // there.
    const auto [pEnd, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    if (ec != std::errc() || n < 0)
        return false;
    rest.remove_prefix(static_cast<std::size_t>(pEnd - rest.data()));
    if (!rest.starts_with(kLineEnd))
        return false;
    rest.remove_prefix(kLineEnd.size());
    return true;
}

} // namespace

std::optional<std::string> KeptWeekText(const CWeek& week, std::string_view source, CTime keptAt,
                                        std::optional<CTime> armedFor)
{
    std::optional<std::string> weekText = ScheduleText(week);
    if (!weekText)
        return std::nullopt;
    std::string text = std::move(*weekText);
    text += std::string(kKeptTag) + std::to_string(keptAt.GetTime()) + std::string(kLineEnd);
    if (armedFor)
        text += std::string(kArmedTag) + std::to_string(armedFor->GetTime()) + std::string(kLineEnd);
    // The size goes ahead of the source, so the source may hold line breaks, or even lines that
    // look like these tags, without misleading the reader.
    text += std::string(kSourceTag) + std::to_string(source.size()) + std::string(kLineEnd);
    text += std::string(source) + std::string(kLineEnd);
    text += SumLine(text);
    return text;
}

std::optional<CKeptWeek> ReadKeptWeek(std::string_view text, std::string_view source)
{
    if (text.size() < kSumLineSize)
        return std::nullopt;
    // The sum line has a fixed size, 7 + 64 + 2 = 73 bytes, so the body is found by counting back
    // from the end.
    const std::string_view body = text.substr(0, text.size() - kSumLineSize);
    if (text.substr(body.size()) != SumLine(body))
        return std::nullopt;

    // The week's lines hold no line break of their own: it could not be kept.
    std::size_t nWeekEnd = 0;
    for (int i = 0; i < kWeekLines; ++i) {
        nWeekEnd = body.find('\n', nWeekEnd);
        if (nWeekEnd == std::string_view::npos)
            return std::nullopt;
        ++nWeekEnd;
    }
    std::string_view rest = body.substr(nWeekEnd);
    std::int64_t nKeptAt = 0;
    std::int64_t nArmedFor = 0;
    std::int64_t nSourceSize = 0;
    if (!TakeNumberLine(rest, kKeptTag, nKeptAt))
        return std::nullopt;
    // Copies kept before this line existed have none.
    const bool bArmed = rest.starts_with(kArmedTag);
    if (bArmed && !TakeNumberLine(rest, kArmedTag, nArmedFor))
        return std::nullopt;
    // Nothing may follow the source but its line end: a size of 5 needs exactly 7 bytes left.
    if (!TakeNumberLine(rest, kSourceTag, nSourceSize)
        || rest.size() != static_cast<std::size_t>(nSourceSize) + kLineEnd.size() || !rest.ends_with(kLineEnd))
        return std::nullopt;
    if (rest.substr(0, static_cast<std::size_t>(nSourceSize)) != source)
        return std::nullopt;

    // The week is built and read against the moment it was kept, not the present one.
    const CTime keptAt(nKeptAt);
    CKeptWeek kept{MakeWeek(keptAt), keptAt, std::nullopt};
    std::istringstream in{std::string(body.substr(0, nWeekEnd))};
    if (!ReadSchedule(in, kept.m_week, keptAt))
        return std::nullopt;
    if (bArmed)
        kept.m_armedFor = CTime(nArmedFor);
    return kept;
}
