#include "ui/NameBytes.h"

#include <gtest/gtest.h>

namespace {

QString Byte(char16_t c)
{
    return QString(QChar(static_cast<char16_t>(0xDC00 + c)));
}

TEST(NameBytesTest, FileNamesKeepTheBytesTheyStandFor)
{
    const struct {
        QString strName;
        std::string bytes;
    } cases[] = {
        {QStringLiteral("plain.dzm"), "plain.dzm"},
        {QStringLiteral("r\u00e9veil \u20ac.dzm"), "r\xc3\xa9veil \xe2\x82\xac.dzm"},
        {QStringLiteral("\U0001F600"), "\xf0\x9f\x98\x80"},
        {QStringLiteral("\uFFFD"), "\xef\xbf\xbd"},
        // Stand-ins for bytes that were not UTF-8.
        {QStringLiteral("bad") + Byte(0xff) + QStringLiteral(".dzm"), "bad\xff.dzm"},
        {Byte(0x80) + Byte(0xc3) + Byte(0xa9), "\x80\xc3\xa9"},
        // The low half of a pair is a character, not a byte.
        {QString(QChar(0xD800)) + QChar(0xDC80), "\xf0\x90\x82\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileNameBytes(c.strName), c.bytes) << c.bytes;
        // Bytes read as text come back unchanged.
        EXPECT_EQ(FileNameBytes(ArgumentText(c.bytes)), c.bytes);
    }
    // Lone surrogates outside the stand-ins have no bytes of their own.
    EXPECT_EQ(FileNameBytes(QString(QChar(0xDC7F)) + QChar(0xD800) + QStringLiteral("a")), "\xef\xbf\xbd\xef\xbf\xbd"
                                                                                           "a");
}

} // namespace
