// The floor for the armed window's CPU use: a bare dialog of the main
// window's size that rewrites one text field once a second, then prints the
// CPU time it used per minute.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

double CpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int nSeconds = argc > 1 ? std::atoi(argv[1]) : 20;
    QDialog dlg;
    dlg.setFixedSize(481, 273);
    auto* pEdit = new QLineEdit(&dlg);
    pEdit->setGeometry(369, 240, 103, 23);
    pEdit->setReadOnly(true);
    dlg.show();
    QApplication::processEvents();

    const double dStart = CpuSeconds();
    int nTicks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        pEdit->setText(QStringLiteral("0Day 00:00:%1").arg(60 - ++nTicks % 60, 2, 10, QLatin1Char('0')));
        if (nTicks >= nSeconds)
            app.quit();
    });
    timer.start(1000);
    app.exec();
    std::printf("floor_cpu_ms_per_min %.1f\n", (CpuSeconds() - dStart) * 1000.0 * 60.0 / nSeconds);
    return 0;
}
