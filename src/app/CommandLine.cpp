#include "CommandLine.h"

#include <QCommandLineParser>
#include <QStringList>

#include <cstddef>
#include <string_view>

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

// The text of an argument with every byte that is not part of valid UTF-8
// as U+DC00 plus the byte, so that no byte is lost.
QString ArgumentText(const QByteArray& arg)
{
    std::string_view bytes(arg.constData(), static_cast<std::size_t>(arg.size()));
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

// The name made absolute against the folder, both in ArgumentText's form.
QString AbsoluteName(const QString& strName, const QByteArray& folder)
{
    if (strName.startsWith(QLatin1Char('/')) || folder.isEmpty())
        return strName;
    const QString strFolder = ArgumentText(folder);
    return strFolder.endsWith(QLatin1Char('/')) ? strFolder + strName : strFolder + QLatin1Char('/') + strName;
}

} // namespace

CStartOptions ParseCommandLine(const CStartCommand& command)
{
    QStringList args;
    for (const QByteArray& arg : command.args)
        args << ArgumentText(arg);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Dozemark, an alarm clock with one alarm for each weekday."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version."));
    const QCommandLineOption run(QStringLiteral("run"), QStringLiteral("Arms the next alarm at once."));
    const QCommandLineOption minimized(QStringLiteral("minimized"),
                                       QStringLiteral("Starts hidden in the notification area."));
    parser.addOptions({help, version, run, minimized});
    parser.addPositionalArgument(QStringLiteral("FILE.dzm"), QStringLiteral("The schedule file to load."),
                                 QStringLiteral("[FILE.dzm]"));

    CStartOptions options;
    const auto stop = [&](int nStatus, const QString& strMessage) {
        options.bExit = true;
        options.nExitStatus = nStatus;
        options.strMessage = strMessage;
        return options;
    };
    const auto fail = [&](const QString& strError) {
        return stop(1, QStringLiteral("%1\n\n%2").arg(strError, parser.helpText()));
    };
    if (!parser.parse(args))
        return fail(parser.errorText());
    if (parser.isSet(help))
        return stop(0, parser.helpText());
    if (parser.isSet(version))
        return stop(0, QStringLiteral("Dozemark %1\n").arg(QLatin1String(DOZEMARK_VERSION)));
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return fail(QStringLiteral("Only one schedule file can be given, not %1.").arg(files.size()));

    options.bRun = parser.isSet(run);
    options.bMinimized = parser.isSet(minimized);
    if (!files.isEmpty())
        options.strFile = AbsoluteName(files.first(), command.workingDir);
    return options;
}
