/*
 * Checks the byte format that carries a start command from a later start to the first, by
 * encoding, by parsing, and by both in turn. Number, String and Message build the bytes by hand,
 * so the format is compared with something other than the encoder itself. Parsing has three
 * results: a message is complete, could still become complete with more bytes, or is bad and stays
 * so. The command passed in may change only with the first of these.
 */
#include "platform/StartMessage.h"

#include "PrintStartCommand.h"

#include <gtest/gtest.h>

namespace {

QByteArray Number(quint32 n)
{
    QByteArray bytes;
    // Highest byte first: 65536 gives 00 01 00 00, and 3 gives 00 00 00 03.
    for (int nShift = 24; nShift >= 0; nShift -= 8)
        bytes.append(static_cast<char>((n >> nShift) & 0xFF));
    return bytes;
}

// The length precedes the bytes, so a string may hold any byte, NUL included: "/" becomes 00 00 00
// 01 2f.
QByteArray String(const QByteArray& bytes)
{
    return Number(static_cast<quint32>(bytes.size())) + bytes;
}

QByteArray Message(const QByteArray& payload)
{
    return "DZM1" + Number(static_cast<quint32>(payload.size())) + payload;
}

// Fills a payload of a working folder "/" and one argument up to size.
QByteArray ArgumentFilling(qsizetype nPayload)
{
    // Takes off 13 bytes: 4 for the count of strings, 4 + 1 for the folder's length and its "/",
    // and 4 for the argument's own length. A payload of 100 leaves an argument of 87.
    return QByteArray(nPayload - 4 - (4 + 1) - 4, 'a');
}

TEST(StartMessageTest, CommandsComeBackAsTheyWent)
{
    // The strings with a NUL inside give their size, since a plain literal would end at the NUL.
    const CStartCommand kCases[] = {
        {{"dozemark"}, "/"},
        {{"/usr/bin/dozemark", "--run", "week\xff\xfe.dzm", "", "two words", "line\nbreak", "--"}, "/work \xff dir"},
        {{QByteArray("nul\0inside", 10), QByteArray(1, '\0')}, QByteArray("/a\0b", 4)},
        // The folder could not be read; no arguments at all.
        {{"dozemark"}, ""},
        {{}, "/"},
        {{ArgumentFilling(kMaxStartPayload)}, "/"},
    };
    for (const CStartCommand& command : kCases) {
        // The largest command would fill the trace with its argument, so the text is cut.
        SCOPED_TRACE(testing::PrintToString(command).substr(0, 200));
        const QByteArray message = EncodeStartMessage(command);
        ASSERT_FALSE(message.isEmpty());
        // Starts with old content, so a parser that appends to the command instead of replacing it
        // fails.
        CStartCommand parsed{{"stale"}, "stale"};
        EXPECT_EQ(ParseStartMessage(message, parsed), EStartMessage::Complete);
        EXPECT_EQ(parsed, command);
    }
}

TEST(StartMessageTest, MessageIsTheMagicTheLengthAndTheStrings)
{
    // The count is 3 because the folder is counted with the two arguments. The payload has 4 + 9 +
    // 12 + 9 = 34 bytes, the whole message 42.
    EXPECT_EQ(EncodeStartMessage({{"dozemark", "--run"}, "/home"}),
              Message(Number(3) + String("/home") + String("dozemark") + String("--run")));
}

// An empty result stands for a refusal. The bound itself is still allowed, as the round trip above
// shows; one byte more is not. In the second check the empty arguments carry no bytes, but their
// 4-byte lengths, the count and the folder together exceed the bound.
TEST(StartMessageTest, CommandTooLargeIsNotEncoded)
{
    EXPECT_EQ(EncodeStartMessage({{ArgumentFilling(kMaxStartPayload + 1)}, "/"}), QByteArray());
    // The strings' lengths count towards the bound, not only their bytes.
    EXPECT_EQ(EncodeStartMessage({QList<QByteArray>(kMaxStartPayload / 4, QByteArray()), "/"}), QByteArray());
}

TEST(StartMessageTest, OnlyWholeBoundedMessagesParse)
{
    const QByteArray whole = Message(Number(2) + String("/") + String("--run"));
    // Incomplete is kept for data that more bytes could still complete: "DZ" waits, while "X" is
    // bad at once. A length over the bound is bad from the header alone, without waiting for its
    // payload. The 0xFFFFFFFF cases catch sums that wrap round in 32 bits and memory set aside for
    // a count that the data cannot hold.
    const struct {
        const char* pszName;
        QByteArray data;
        EStartMessage result;
    } kCases[] = {
        {"nothing yet", "", EStartMessage::Incomplete},
        {"part of the magic", "DZ", EStartMessage::Incomplete},
        {"part of the length", QByteArray("DZM1\0\0", 6), EStartMessage::Incomplete},
        {"part of the payload", whole.first(whole.size() - 1), EStartMessage::Incomplete},
        {"length only", "DZM1" + Number(100), EStartMessage::Incomplete},
        {"whole", whole, EStartMessage::Complete},
        {"another protocol", "GET / HTTP/1.0\r\n\r\n", EStartMessage::Bad},
        {"wrong first byte", "X", EStartMessage::Bad},
        {"another version", "DZM2" + Number(4) + Number(1), EStartMessage::Bad},
        {"lower-case magic", "dzm1", EStartMessage::Bad},
        {"length over the bound", "DZM1" + Number(kMaxStartPayload + 1), EStartMessage::Bad},
        {"largest length", "DZM1" + Number(0xFFFFFFFF), EStartMessage::Bad},
        {"empty payload", Message(""), EStartMessage::Bad},
        {"count cut short", Message(Number(1).first(3)), EStartMessage::Bad},
        {"no working folder", Message(Number(0)), EStartMessage::Bad},
        {"a folder, counted as none", Message(Number(0) + String("/")), EStartMessage::Bad},
        {"string past the end", Message(Number(1) + Number(100) + "abc"), EStartMessage::Bad},
        {"string length past the end", Message(Number(1) + Number(0xFFFFFFFF) + "abc"), EStartMessage::Bad},
        {"fewer strings than counted", Message(Number(3) + String("/") + String("a")), EStartMessage::Bad},
        {"count of more strings than could fit", Message(Number(0xFFFFFFFF) + String("/")), EStartMessage::Bad},
        {"bytes after the strings", Message(Number(1) + String("/") + "zz"), EStartMessage::Bad},
        {"bytes after the message", whole + "z", EStartMessage::Bad},
        {"a second message after it", whole + whole, EStartMessage::Bad},
        {"largest payload", Message(Number(2) + String("/") + String(ArgumentFilling(kMaxStartPayload))),
         EStartMessage::Complete},
    };
    for (const auto& c : kCases) {
        const CStartCommand untouched{{"untouched"}, "/old"};
        CStartCommand command = untouched;
        EXPECT_EQ(ParseStartMessage(c.data, command), c.result) << c.pszName;
        // A caller may parse again as bytes arrive, so a result other than Complete must not leave
        // a half-filled command.
        if (c.result != EStartMessage::Complete) {
            EXPECT_EQ(command, untouched) << c.pszName;
        }
    }
}

} // namespace
