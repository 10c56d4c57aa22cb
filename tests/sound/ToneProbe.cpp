// sound_tone_probe REPORT STEP...
//
// Runs the steps in order on one CAlsaToneOutput and writes a line to
// REPORT for each tone and each step that does something to the output:
//
//   FREQ:COUNT        COUNT tones of FREQ Hz, each called as soon as the
//                     one before returns;
//   chain:FREQ:COUNT  COUNT tones of FREQ Hz, each called by a single-shot
//                     timer set to MsUntilNextTone() after the one before,
//                     or to 50 ms after one that failed, as the window does,
//                     once the output's sound thread has settled (see
//                     Settle);
//   prepare, release  Prepare() and Release();
//   wait:MS           MS milliseconds in the event loop;
//   unanswered:MS     the event loop until IsAnswering() is false, at most
//                     MS milliseconds;
//   copy FROM TO      copies the file FROM to TO.
//
// Report lines, times in microseconds, moments on the monotonic clock:
//
//   tone OK MOMENT CALL CPU WAITS NEXT ANSWERING
//                                  Tone()'s result, when it was called, how
//                                  long it took, the CPU time the process
//                                  spent meanwhile, how often the thread gave
//                                  up the processor of its own accord (to
//                                  sleep or to wait for the device; being
//                                  preempted does not count), and
//                                  MsUntilNextTone() and IsAnswering() right
//                                  after it;
//   run WALL CPU                   for a run of tones: from the first call
//                                  until the last returns (FREQ:COUNT) or the
//                                  timer after it fires (chain), and the CPU
//                                  time the process spent meanwhile;
//   prepare OK MOMENT CALL         Prepare()'s result, when it was called and
//                                  how long it took;
//   release MOMENT                 when Release() was called;
//   unanswered MOMENT              when IsAnswering() was first seen false;
//   destroyed CALL                 how long the output's destructor took,
//                                  after the last step.
//
// SIGPIPE is ignored, as the programs do, so that a sound device writing
// into a pipe whose reader has gone fails its write instead of ending the
// process. The probe prints nothing itself, so whatever appears on its
// output came from the sound layer.

#include "sound/AlsaToneOutput.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QStringList>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// After a tone that failed, the window tries again this much later.
constexpr int kRetryToneMs = 50;

long CpuMicros()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1000000L + now.tv_nsec / 1000;
}

long VoluntarySwitches()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

long long Micros(Clock::duration duration)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(duration).count();
}

long long Moment()
{
    return Micros(Clock::now().time_since_epoch());
}

// Whether another thread of the probe is running or ready to run, as the
// kernel tells its state.
bool OthersRunnable()
{
    const std::string strSelf = std::to_string(::gettid());
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == strSelf)
            continue;
        std::ifstream stat(task.path() / "stat");
        std::string strLine;
        std::getline(stat, strLine);
        const std::size_t nState = strLine.rfind(')') + 2;
        if (nState < strLine.size() && strLine[nState] == 'R')
            return true;
    }
    return false;
}

// Waits, 20 ms at most, until the probe's other threads (the output's sound
// thread) are asleep: waiting for work, or for the device. A thread woken
// by the tone before holds the output's lock for a moment, and on a loaded
// machine it may wait for a processor meanwhile; a tone called then would
// wait for that thread, not for the device, which is what a tone's waits
// are counted for.
void Settle()
{
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(20);
    while (OthersRunnable() && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
}

// Returns the delay to the next tone as the window would set it: what
// MsUntilNextTone() said right after a tone that sounded, else the retry.
int Sound(CToneOutput& output, int nFreqHz, std::ostream& report)
{
    const Clock::time_point start = Clock::now();
    const long nCpuStart = CpuMicros();
    const long nSwitchesStart = VoluntarySwitches();
    const bool bOk = output.Tone(nFreqHz, 1.0);
    const long nWaits = VoluntarySwitches() - nSwitchesStart;
    const long nCpu = CpuMicros() - nCpuStart;
    const Clock::duration took = Clock::now() - start;
    const int nNextMs = output.MsUntilNextTone();
    report << "tone " << bOk << ' ' << Micros(start.time_since_epoch()) << ' ' << Micros(took) << ' ' << nCpu << ' '
           << nWaits << ' ' << nNextMs << ' ' << output.IsAnswering() << '\n';
    return bOk ? nNextMs : kRetryToneMs;
}

void Loop(CToneOutput& output, int nFreqHz, int nCount, std::ostream& report)
{
    const Clock::time_point start = Clock::now();
    const long nCpuStart = CpuMicros();
    for (int i = 0; i < nCount; ++i)
        Sound(output, nFreqHz, report);
    report << "run " << Micros(Clock::now() - start) << ' ' << CpuMicros() - nCpuStart << '\n';
}

void Chain(CToneOutput& output, int nFreqHz, int nCount, std::ostream& report)
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    int nLeft = nCount;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (nLeft-- == 0) {
            loop.quit();
            return;
        }
        Settle();
        timer.start(Sound(output, nFreqHz, report));
    });
    const Clock::time_point start = Clock::now();
    const long nCpuStart = CpuMicros();
    timer.start(0);
    loop.exec();
    report << "run " << Micros(Clock::now() - start) << ' ' << CpuMicros() - nCpuStart << '\n';
}

void Wait(int nMs)
{
    QEventLoop loop;
    QTimer::singleShot(nMs, &loop, &QEventLoop::quit);
    loop.exec();
}

// Looks every few milliseconds, as nothing announces the change.
void WaitUnanswered(const CToneOutput& output, int nMs, std::ostream& report)
{
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(nMs);
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (!output.IsAnswering()) {
            report << "unanswered " << Moment() << '\n';
            loop.quit();
        } else if (Clock::now() >= end) {
            loop.quit();
        }
    });
    look.start(2);
    loop.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return 2;
    std::ofstream report(args.takeFirst().toStdString());

    auto pOutput = std::make_unique<CAlsaToneOutput>();
    CToneOutput& output = *pOutput;
    while (!args.isEmpty()) {
        const QStringList parts = args.takeFirst().split(QLatin1Char(':'));
        if (parts == QStringList{QStringLiteral("prepare")}) {
            const Clock::time_point start = Clock::now();
            const bool bOk = output.Prepare();
            report << "prepare " << bOk << ' ' << Micros(start.time_since_epoch()) << ' '
                   << Micros(Clock::now() - start) << '\n';
        } else if (parts == QStringList{QStringLiteral("release")}) {
            const long long nMoment = Moment();
            output.Release();
            report << "release " << nMoment << '\n';
        } else if (parts.size() == 2 && parts[0] == QLatin1String("wait")) {
            Wait(parts[1].toInt());
        } else if (parts.size() == 2 && parts[0] == QLatin1String("unanswered")) {
            WaitUnanswered(output, parts[1].toInt(), report);
        } else if (parts.size() == 3 && parts[0] == QLatin1String("chain")) {
            Chain(output, parts[1].toInt(), parts[2].toInt(), report);
        } else if (parts.size() == 2) {
            Loop(output, parts[0].toInt(), parts[1].toInt(), report);
        } else if (parts == QStringList{QStringLiteral("copy")} && args.size() >= 2) {
            const QString strFrom = args.takeFirst();
            const QString strTo = args.takeFirst();
            report.flush();
            QFile::remove(strTo);
            if (!QFile::copy(strFrom, strTo))
                return 3;
        } else {
            return 2;
        }
    }
    const Clock::time_point start = Clock::now();
    pOutput.reset();
    report << "destroyed " << Micros(Clock::now() - start) << '\n';
    return 0;
}
