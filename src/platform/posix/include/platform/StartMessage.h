#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// The command line of one start as the system gave it: the raw arguments,
// the program first, and the folder it was started in. Raw bytes, so that
// names that are not UTF-8 come through unchanged.
struct CStartCommand {
    QList<QByteArray> args;
    // Empty when it could not be read (the folder was removed, say).
    QByteArray workingDir;

    bool operator==(const CStartCommand&) const = default;
};

// A start's command as one message, the way a later start hands it to the
// running one: the magic "DZM1", the payload's length, then the payload: a
// count of byte strings, then each string as its length and its bytes, the
// working folder first, then the arguments. All numbers are 32-bit
// big-endian.

// The magic and the payload's length.
constexpr qsizetype kStartMessageHeader = 8;
// The largest payload, in bytes, that is handed over.
constexpr qsizetype kMaxStartPayload = 64 * 1024;

// Empty when the payload would be larger than kMaxStartPayload.
QByteArray EncodeStartMessage(const CStartCommand& command);

enum class EStartMessage {
    // A whole message could still follow.
    Incomplete,
    // No whole message can: another protocol, a length over the bound, a
    // payload that does not add up, or bytes after the message.
    Bad,
    Complete,
};

// Reads data, all a connection sent so far, as one whole message; command
// is set only when it is Complete.
EStartMessage ParseStartMessage(QByteArrayView data, CStartCommand& command);
