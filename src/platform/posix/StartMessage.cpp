/*
 * Packs a start command, its working folder and arguments, into one length-prefixed message and
 * reads it back. Numbers are four bytes, highest first, and each string follows its own size. The
 * parser can be called on a growing buffer: it tells a message that is still short from one that
 * can no longer become valid.
 */
#include "platform/StartMessage.h"

#include <algorithm>

namespace {

const QByteArray kMagic = QByteArrayLiteral("DZM1");

void AppendNumber(QByteArray& data, quint32 n)
{
    for (int nShift = 24; nShift >= 0; nShift -= 8)
        data.append(static_cast<char>((n >> nShift) & 0xFF));
}

// Reads the numbers and byte strings of a payload, failing at the first
// that runs past its end.
class CPayloadReader {
public:
    explicit CPayloadReader(QByteArrayView data) : m_data(data) {}

    bool ReadNumber(quint32& n)
    {
        if (m_data.size() - m_nPos < 4)
            return false;
        n = 0;
        for (int i = 0; i < 4; ++i)
            n = (n << 8) | static_cast<unsigned char>(m_data[m_nPos++]);
        return true;
    }

    bool ReadString(QByteArray& string)
    {
        quint32 nSize = 0;
        // Compared with the bytes left, not added to the position, so a huge size cannot overflow
        // the check.
        if (!ReadNumber(nSize) || nSize > static_cast<quint32>(m_data.size() - m_nPos))
            return false;
        string = m_data.sliced(m_nPos, nSize).toByteArray();
        m_nPos += nSize;
        return true;
    }

    bool AtEnd() const { return m_nPos == m_data.size(); }

private:
    QByteArrayView m_data;
    qsizetype m_nPos = 0;
};

} // namespace

QByteArray EncodeStartMessage(const CStartCommand& command)
{
    QByteArray payload;
    const auto appendString = [&payload](const QByteArray& string) {
        AppendNumber(payload, static_cast<quint32>(string.size()));
        payload += string;
    };
    // The working folder counts as the first string: two arguments give a count of 3, and a count
    // of 0 is malformed.
    AppendNumber(payload, static_cast<quint32>(command.args.size() + 1));
    appendString(command.workingDir);
    for (const QByteArray& arg : command.args)
        appendString(arg);
    // Too large a command gives an empty result, which callers must check for.
    if (payload.size() > kMaxStartPayload)
        return {};
    QByteArray message = kMagic;
    AppendNumber(message, static_cast<quint32>(payload.size()));
    return message + payload;
}

EStartMessage ParseStartMessage(QByteArrayView data, CStartCommand& command)
{
    // Compares only as many bytes as have come, so "DZ" goes on to Incomplete while "DX" is Bad at
    // once.
    if (!kMagic.startsWith(data.first(std::min(data.size(), kMagic.size()))))
        return EStartMessage::Bad;
    if (data.size() < kStartMessageHeader)
        return EStartMessage::Incomplete;
    quint32 nSize = 0;
    CPayloadReader(data.sliced(kMagic.size(), 4)).ReadNumber(nSize);
    if (nSize > kMaxStartPayload)
        return EStartMessage::Bad;
    if (data.size() < kStartMessageHeader + nSize)
        return EStartMessage::Incomplete;
    if (data.size() > kStartMessageHeader + nSize)
        return EStartMessage::Bad;

    CPayloadReader reader(data.sliced(kStartMessageHeader, nSize));
    quint32 nCount = 0;
    CStartCommand parsed;
    if (!reader.ReadNumber(nCount) || nCount == 0 || !reader.ReadString(parsed.workingDir))
        return EStartMessage::Bad;
    // Starts at 1 because the folder is already read. An overstated count ends at the first read
    // past the payload.
    for (quint32 i = 1; i < nCount; ++i) {
        QByteArray arg;
        if (!reader.ReadString(arg))
            return EStartMessage::Bad;
        parsed.args.append(arg);
    }
    if (!reader.AtEnd())
        return EStartMessage::Bad;
    // Set only on success; any other result leaves the caller's command untouched.
    command = parsed;
    return EStartMessage::Complete;
}
