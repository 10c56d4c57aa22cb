#include "ui/NameBytes.h"

#include <QFile>

#include <cstddef>

namespace {

// The length of the valid UTF-8 sequence at the start of bytes, 0 for none:
// no overlong forms, no surrogates, nothing past U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view bytes)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char c = byte(0);
    if (c < 0x80)
        return 1;
    std::size_t n = 0;
    unsigned char nLow = 0x80; // the range of the second byte
    unsigned char nHigh = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0)
            nLow = 0xA0;
        else if (c == 0xED)
            nHigh = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0)
            nLow = 0x90;
        else if (c == 0xF4)
            nHigh = 0x8F;
    } else {
        return 0;
    }
    if (bytes.size() < n || byte(1) < nLow || byte(1) > nHigh)
        return 0;
    for (std::size_t i = 2; i < n; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    }
    return n;
}

} // namespace

QString ArgumentText(std::string_view bytes)
{
    QString str;
    while (!bytes.empty()) {
        const std::size_t n = Utf8SequenceLength(bytes);
        if (n == 0)
            str += QChar(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes.front())));
        else
            str += QString::fromUtf8(bytes.data(), static_cast<qsizetype>(n));
        bytes.remove_prefix(n == 0 ? 1 : n);
    }
    return str;
}

std::string FileNameBytes(const QString& strPath)
{
    // Runs of ordinary text go out as QFile writes names; each stand-in for
    // a byte is that byte.
    std::string bytes;
    qsizetype nRun = 0;
    for (qsizetype i = 0; i < strPath.size(); ++i) {
        const char16_t c = strPath[i].unicode();
        const bool bByte = c >= 0xDC80 && c <= 0xDCFF && (i == 0 || !strPath[i - 1].isHighSurrogate());
        if (!bByte)
            continue;
        bytes += QFile::encodeName(strPath.sliced(nRun, i - nRun)).toStdString();
        bytes += static_cast<char>(c - 0xDC00);
        nRun = i + 1;
    }
    bytes += QFile::encodeName(strPath.sliced(nRun)).toStdString();
    return bytes;
}
