// A start of its own for the single-instance tests:
//   single_instance_helper FOLDER [--wait-for-go] [ARGS...]
// claims the instance in FOLDER with its whole command line. The first prints
// "first", then a "received" line for each command handed to it (hex bytes:
// the working folder, then the arguments), until its standard input ends. A
// later start prints "handed-over" and ends with 0; a failed one prints the
// error on standard error and ends with 2. With --wait-for-go it prints
// "ready" and claims only after a line on standard input, so that several
// starts can claim at the same moment.
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char* argv[])
{
    const CStartCommand command = CurrentStartCommand(argc, argv);
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 64;
    if (argc > 2 && std::strcmp(argv[2], "--wait-for-go") == 0) {
        std::puts("ready");
        std::fflush(stdout);
        char szLine[16];
        if (!std::fgets(szLine, sizeof szLine, stdin))
            return 64;
    }

    CSingleInstance instance(QFile::decodeName(argv[1]));
    switch (instance.Claim(command)) {
    case CSingleInstance::EClaim::HandedOver: std::puts("handed-over"); return 0;
    case CSingleInstance::EClaim::Failed: std::fprintf(stderr, "%s\n", qPrintable(instance.ErrorString())); return 2;
    case CSingleInstance::EClaim::First: break;
    }
    std::puts("first");
    std::fflush(stdout);
    instance.SetReceiver([](const CStartCommand& received) {
        std::string strLine = "received " + received.workingDir.toHex().toStdString();
        for (const QByteArray& arg : received.args)
            strLine += " " + arg.toHex().toStdString();
        std::puts(strLine.c_str());
        std::fflush(stdout);
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [] {
        char buffer[64];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}
