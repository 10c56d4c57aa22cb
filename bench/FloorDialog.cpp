// The floors for the armed window's load: a bare dialog of the main
// window's size that rewrites one text field once a second, or, given
// --idle, does nothing at all.
//
// Driven over stdin and stdout by bench_alarm_timing, so that both measure
// the same stretch of time: it prints "ready" once shown and settled, starts
// measuring on the line "go", and on the line "stop" prints
//   cpu_ms_per_min CPU wakeups_per_min WAKEUPS
// and ends.
#include "ProcessLoad.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QSocketNotifier>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const bool bIdle = argc > 1 && std::strcmp(argv[1], "--idle") == 0;
    QDialog dlg;
    dlg.setFixedSize(481, 273);
    auto* pEdit = new QLineEdit(&dlg);
    pEdit->setGeometry(369, 240, 103, 23);
    pEdit->setReadOnly(true);
    dlg.show();

    int nTicks = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        pEdit->setText(QStringLiteral("0Day 00:00:%1").arg(59 - ++nTicks % 60, 2, 10, QLatin1Char('0')));
    });
    if (!bIdle)
        ticks.start(1000);

    CLoadSample start;
    QSocketNotifier commands(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&commands, &QSocketNotifier::activated, [&] {
        char szLine[64] = {};
        const ssize_t nRead = read(STDIN_FILENO, szLine, sizeof szLine - 1);
        if (nRead <= 0 || std::strstr(szLine, "stop")) {
            const CLoadRate rate = RatePerMinute(start, SampleLoad());
            std::printf("cpu_ms_per_min %.2f wakeups_per_min %.2f\n", rate.dCpuMsPerMin, rate.dWakeupsPerMin);
            app.quit();
        } else if (std::strstr(szLine, "go")) {
            start = SampleLoad();
        }
    });
    // Shown, painted and past the first tick before anything is measured.
    QTimer::singleShot(1500, [] {
        std::printf("ready\n");
        std::fflush(stdout);
    });
    return app.exec();
}
