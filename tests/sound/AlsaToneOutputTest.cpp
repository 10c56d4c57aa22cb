#include "AlsaSandbox.h"
#include "FifoListener.h"
#include "SignalMeasures.h"
#include "WavFile.h"
#include "alarm/ToneOutput.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>

// ALSA reads its configuration once per process, so every case sounds its
// tones in a child process (sound_tone_probe) with a sandboxed configuration:
// a WAV file, which takes any amount at once, a FIFO drained at the pace of
// playback, the clocked card, which plays in real time and logs when it was
// opened, started, ran dry and closed, or a device that hangs or breaks.

namespace {

constexpr unsigned kRate = 48000;
constexpr std::size_t kToneFrames = kRate / 20;
constexpr long kToneMicros = 50000;
constexpr unsigned kFreeBuffer = 1 << 20;

struct ToneCall {
    bool bOk = false;
    long long nMoment = 0;
    long nMicros = 0;
    long nCpuMicros = 0;
    long nWaits = 0;
    int nNextMs = 0;
    bool bAnswering = false;
};

struct PrepareCall {
    bool bOk = false;
    long long nMoment = 0;
    long nMicros = 0;
};

struct RunTotals {
    long nWallMicros = 0;
    long nCpuMicros = 0;
};

struct ProbeRun {
    int nExitCode = -1;
    QByteArray output; // standard output and error together
    std::vector<ToneCall> tones;
    std::vector<RunTotals> runs;
    std::vector<PrepareCall> prepares;
    std::vector<long long> releases;
    std::vector<long long> unanswered;
    long nDestroyedMicros = -1;

    std::vector<bool> Results() const
    {
        std::vector<bool> results;
        for (const ToneCall& tone : tones)
            results.push_back(tone.bOk);
        return results;
    }
    // How late the n-th tone was called, after the one before asked for it.
    long LateMicros(std::size_t n) const
    {
        const ToneCall& before = tones[n - 1];
        return static_cast<long>(tones[n].nMoment - before.nMoment) - before.nMicros - before.nNextMs * 1000L;
    }
};

ProbeRun RunProbe(const CAlsaSandbox& sandbox, const QStringList& args)
{
    QTemporaryDir dir;
    const QString strReport = dir.filePath(QStringLiteral("report"));
    QProcess probe;
    probe.setProcessEnvironment(sandbox.Environment());
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QStringLiteral(DOZEMARK_TONE_PROBE), QStringList{strReport} + args);
    ProbeRun run;
    if (!probe.waitForFinished(20000) || probe.exitStatus() != QProcess::NormalExit)
        return run;
    run.nExitCode = probe.exitCode();
    run.output = probe.readAll();
    std::ifstream report(strReport.toStdString());
    std::string strLine;
    while (std::getline(report, strLine)) {
        std::istringstream line(strLine);
        std::string strKind;
        line >> strKind;
        if (strKind == "tone") {
            ToneCall tone;
            line >> tone.bOk >> tone.nMoment >> tone.nMicros >> tone.nCpuMicros >> tone.nWaits >> tone.nNextMs
                >> tone.bAnswering;
            run.tones.push_back(tone);
        } else if (strKind == "run") {
            RunTotals totals;
            line >> totals.nWallMicros >> totals.nCpuMicros;
            run.runs.push_back(totals);
        } else if (strKind == "prepare") {
            PrepareCall prepare;
            line >> prepare.bOk >> prepare.nMoment >> prepare.nMicros;
            run.prepares.push_back(prepare);
        } else if (strKind == "release" || strKind == "unanswered") {
            long long nMoment = 0;
            line >> nMoment;
            (strKind == "release" ? run.releases : run.unanswered).push_back(nMoment);
        } else if (strKind == "destroyed") {
            line >> run.nDestroyedMicros;
        }
    }
    return run;
}

struct CardEvent {
    std::string strName;
    long long nMoment = 0;
    unsigned long long nFrame = 0;
};

std::vector<CardEvent> ReadCardLog(const CAlsaSandbox& sandbox)
{
    std::vector<CardEvent> events;
    std::ifstream log(sandbox.CardLogPath().toStdString());
    CardEvent event;
    while (log >> event.strName >> event.nMoment >> event.nFrame)
        events.push_back(event);
    return events;
}

std::vector<CardEvent> EventsNamed(const std::vector<CardEvent>& events, const std::string& strName)
{
    std::vector<CardEvent> named;
    std::copy_if(events.begin(), events.end(), std::back_inserter(named),
                 [&](const CardEvent& event) { return event.strName == strName; });
    return named;
}

// Called back to back, Tone() waits until the next tone is due (less the
// 10 ms an early timer may take), so the 40 calls take the 2 s the tones
// last less the 75 ms still ahead after the last, give or take what
// sleeping overshoots, and they sleep rather than spin.
void ExpectRealTimePace(const ProbeRun& run)
{
    ASSERT_EQ(run.nExitCode, 0);
    EXPECT_EQ(run.Results(), std::vector<bool>(40, true));
    ASSERT_EQ(run.runs.size(), 1u);
    const RunTotals& totals = run.runs[0];
    EXPECT_GT(totals.nWallMicros, 1850000);
    EXPECT_LT(totals.nWallMicros, 2300000);
    EXPECT_LT(totals.nCpuMicros, totals.nWallMicros / 20)
        << totals.nCpuMicros << " us of CPU in " << totals.nWallMicros << " us";
}

// Driven by a timer set to MsUntilNextTone() after each tone, as the window
// drives it, nTones tones take their own length in wall time (the run ends
// when the timer after the last fires), with the process idle in between,
// and no Tone() waits, neither for pacing nor for the device. The first call
// of a fresh process runs code for the first time, which a loaded machine
// may have to page in, so only the others are counted. The output then ends
// at once.
void ExpectTimerPace(const ProbeRun& run, std::size_t nTones)
{
    ASSERT_EQ(run.nExitCode, 0);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.Results(), std::vector<bool>(nTones, true));
    ASSERT_EQ(run.runs.size(), 1u);
    const RunTotals& totals = run.runs[0];
    const double dToneMicros = static_cast<double>(nTones) * kToneMicros;
    EXPECT_NEAR(static_cast<double>(totals.nWallMicros), dToneMicros, dToneMicros / 10);
    EXPECT_LT(totals.nCpuMicros, totals.nWallMicros / 20)
        << totals.nCpuMicros << " us of CPU in " << totals.nWallMicros << " us";
    for (std::size_t i = 1; i < run.tones.size(); ++i)
        EXPECT_EQ(run.tones[i].nWaits, 0) << "tone " << i << " waited; the call took " << run.tones[i].nMicros << " us";
    EXPECT_GE(run.nDestroyedMicros, 0);
    EXPECT_LT(run.nDestroyedMicros, 100000);
}

// Calls that hand work over return within this long whatever the device
// does; only being preempted on a busy machine makes them take more than a
// fraction of a millisecond.
constexpr long kPromptMicros = 20000;

// Driven as the window drives it, on a device that hangs or breaks: every
// call returns at once, and none after the first (see ExpectTimerPace)
// waits for anything, and the timer keeps the pace of one tone each 50 ms,
// not asked by MsUntilNextTone() to fire at once over and over (after a
// failed tone the window waits 50 ms of its own), so nTones take their
// length.
void ExpectPromptCalls(const ProbeRun& run, std::size_t nTones)
{
    ASSERT_EQ(run.tones.size(), nTones);
    for (std::size_t i = 0; i < nTones; ++i) {
        EXPECT_LT(run.tones[i].nMicros, kPromptMicros) << "tone " << i;
        if (i > 0) {
            EXPECT_EQ(run.tones[i].nWaits, 0) << "tone " << i;
        }
        const auto atOnce = [&](std::size_t n) { return run.tones[n].bOk && run.tones[n].nNextMs == 0; };
        if (i > 0) {
            EXPECT_FALSE(atOnce(i) && atOnce(i - 1)) << "tone " << i;
        }
    }
    ASSERT_EQ(run.runs.size(), 1u);
    const double dToneMicros = static_cast<double>(nTones) * kToneMicros;
    EXPECT_NEAR(static_cast<double>(run.runs[0].nWallMicros), dToneMicros, dToneMicros / 10);
}

// The output answers until the device has held one call for a second,
// from nHungFrom on at the latest, and no longer from then on; nSlack
// allows for not knowing exactly when the call began.
void ExpectStopsAnsweringASecondAfter(const ProbeRun& run, long long nHungFrom, long nSlackMicros)
{
    constexpr long long kAnswerMicros = CToneOutput::kAnswerMs * 1000LL;
    bool bSeenSilent = false;
    for (std::size_t i = 0; i < run.tones.size(); ++i) {
        const ToneCall& tone = run.tones[i];
        const long long nAfterCall = tone.nMoment + tone.nMicros - nHungFrom;
        if (tone.nMoment - nHungFrom < kAnswerMicros - nSlackMicros) {
            EXPECT_TRUE(tone.bAnswering) << "tone " << i << ", " << nAfterCall << " us after the device hung";
        } else if (nAfterCall > kAnswerMicros + nSlackMicros) {
            EXPECT_FALSE(tone.bAnswering) << "tone " << i << ", " << nAfterCall << " us after the device hung";
            bSeenSilent = true;
        }
    }
    EXPECT_TRUE(bSeenSilent) << "no tone came late enough to tell";
}

// The largest step between neighbouring samples of a sine of that peak.
int SineStep(int nPeak, int nFreqHz)
{
    return static_cast<int>(nPeak * 2 * std::numbers::pi * nFreqHz / kRate) + 2;
}

} // namespace

TEST(AlsaToneOutputTest, RunOfTonesIsOneContinuousSoundAtEachPitch)
{
    CAlsaSandbox sandbox(CAlsaSandbox::Sink::WavFile);
    // 605 Hz does not fill a tone with whole periods, so its tones meet at
    // any phase.
    const ProbeRun run = RunProbe(sandbox, {"36:1", "15001:1", "500:10", "1000:10", "605:10"});
    ASSERT_EQ(run.nExitCode, 0);
    EXPECT_EQ(run.output, "");
    std::vector<bool> expected(32, true);
    expected[0] = expected[1] = false; // outside 37-15000 Hz
    EXPECT_EQ(run.Results(), expected);

    const std::optional<CWav> wav = ReadWav(sandbox.WavPath().toStdString());
    ASSERT_TRUE(wav);
    ASSERT_EQ(wav->nRate, kRate);
    ASSERT_EQ(wav->nChannels, 1u);
    ASSERT_NEAR(static_cast<double>(wav->samples.size()), 30.0 * kToneFrames, 0.02 * 30 * kToneFrames);

    const std::span<const std::int16_t> all(wav->samples);
    const std::span<const std::int16_t> low = all.first(10 * kToneFrames);
    const std::span<const std::int16_t> high = all.subspan(10 * kToneFrames, 10 * kToneFrames);
    const std::span<const std::int16_t> odd = all.subspan(20 * kToneFrames);
    EXPECT_NEAR(ZeroCrossingFrequency(low, kRate), 500, 10);
    EXPECT_NEAR(ZeroCrossingFrequency(high, kRate), 1000, 20);
    EXPECT_NEAR(ZeroCrossingFrequency(odd, kRate), 605, 12);

    const int nPeak = Peak(all);
    EXPECT_GT(nPeak, 8000);
    EXPECT_LE(MaxStep(low), SineStep(nPeak, 500));
    EXPECT_LE(MaxStep(odd), SineStep(nPeak, 605));
    EXPECT_LE(MaxStep(all), SineStep(nPeak, 1000));
    // Between tones the sound fades for a few samples only; a gap of a
    // millisecond would be heard.
    EXPECT_LT(LongestQuietRun(all, nPeak / 100), kRate / 1000);
}

TEST(AlsaToneOutputTest, WithoutADeviceFailsQuicklyAndSilently)
{
    for (const CAlsaSandbox::Sink sink : {CAlsaSandbox::Sink::NoCard, CAlsaSandbox::Sink::UnknownCard}) {
        CAlsaSandbox sandbox(sink);
        const ProbeRun run = RunProbe(sandbox, {"prepare", "unanswered:2000", "prepare", "500:3", "chain:500:3"});
        ASSERT_EQ(run.nExitCode, 0);
        EXPECT_EQ(run.output, "");
        // Prepare() does not wait to learn the outcome; once the thread has
        // failed to open the device, it tells.
        ASSERT_EQ(run.prepares.size(), 2u);
        EXPECT_TRUE(run.prepares[0].bOk);
        EXPECT_FALSE(run.prepares[1].bOk);
        ASSERT_EQ(run.unanswered.size(), 1u);
        EXPECT_LT(run.unanswered[0] - run.prepares[0].nMoment, 100000);
        EXPECT_EQ(run.Results(), std::vector<bool>(6, false));
        for (const ToneCall& tone : run.tones) {
            EXPECT_LT(tone.nMicros, kPromptMicros);
            EXPECT_EQ(tone.nNextMs, 0);
            EXPECT_FALSE(tone.bAnswering);
        }
    }
}

// The WAV sink completes its header only when the device is closed.
TEST(AlsaToneOutputTest, ClosesTheDeviceAfterASecondWithoutTones)
{
    CAlsaSandbox sandbox(CAlsaSandbox::Sink::WavFile);
    QTemporaryDir dir;
    const QString strSnapshot = dir.filePath(QStringLiteral("snapshot.wav"));
    const ProbeRun run = RunProbe(sandbox, {"700:4", "wait:1500", "copy", sandbox.WavPath(), strSnapshot});
    ASSERT_EQ(run.nExitCode, 0);
    EXPECT_EQ(run.Results(), std::vector<bool>(4, true));

    const std::optional<CWav> wav = ReadWav(strSnapshot.toStdString());
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->samples.size(), 4 * kToneFrames);
    EXPECT_EQ(wav->nDataSize, wav->samples.size() * 2);
    EXPECT_EQ(wav->nRiffSize, wav->nFileSize - 8);
}

// The sink is a FIFO drained at the pace of real playback, as a sound card
// takes its data: Tone() called back to back must wait for the sound to be
// heard rather than queue the whole run at once.
TEST(AlsaToneOutputTest, KeepsPaceWithWhatIsHeard)
{
    CAlsaSandbox sandbox(CAlsaSandbox::Sink::WavFile);
    CFifoListener listener(sandbox.WavPath().toStdString(), kRate * 2);
    ASSERT_TRUE(listener.IsValid());

    const ProbeRun run = RunProbe(sandbox, {"500:40"});
    listener.Join();
    ExpectRealTimePace(run);
    EXPECT_GE(listener.BytesHeard(), 40 * kToneFrames * 2);
}

// A plain file takes any amount at once; tones called back to back must
// still come no faster than they can be heard, and all of them must arrive.
TEST(AlsaToneOutputTest, KeepsRealTimeOnADeviceThatNeverWaits)
{
    CAlsaSandbox sandbox(CAlsaSandbox::Sink::WavFile);
    const ProbeRun run = RunProbe(sandbox, {"500:40"});
    ExpectRealTimePace(run);

    const std::optional<CWav> wav = ReadWav(sandbox.WavPath().toStdString());
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->samples.size(), 40 * kToneFrames);
}

// On a file the timer alone keeps the pace, and the file must still hold
// every tone, back to back.
TEST(AlsaToneOutputTest, TimerKeepsRealTimeOnADeviceThatNeverWaits)
{
    CAlsaSandbox sandbox(CAlsaSandbox::Sink::WavFile);
    const ProbeRun run = RunProbe(sandbox, {"chain:500:40"});
    ExpectTimerPace(run, 40);

    const std::optional<CWav> wav = ReadWav(sandbox.WavPath().toStdString());
    ASSERT_TRUE(wav);
    ASSERT_EQ(wav->samples.size(), 40 * kToneFrames);
    EXPECT_LT(LongestQuietRun(wav->samples, Peak(wav->samples) / 100), kRate / 1000);
}

// On a card that plays in real time each tone must be queued while the one
// before still has a margin to play, so that a timer firing a little late
// leaves no gap: both with the buffer the output asks for and with one too
// small for the lead and a tone, as some devices have, which the sound
// thread keeps full by waiting for room. The card may run dry only after a
// timer that fired later than the margin allows (the machine may stall).
TEST(AlsaToneOutputTest, TimerKeepsACardThatPlaysInRealTimeFed)
{
    struct Case {
        unsigned nMaxBufferBytes;
        long nMarginMicros; // still to play when a timer comes on time
    };
    constexpr long kOnTimeMicros = 5000;
    // The lead is 65 ms, of which an on-time timer and the hand-off to the
    // sound thread leave at least 50; 7680 bytes are 80 ms.
    for (const Case c : {Case{kFreeBuffer, 50000}, Case{7680, 50000}}) {
        SCOPED_TRACE(c.nMaxBufferBytes);
        CAlsaSandbox sandbox(DOZEMARK_CLOCKED_CARD, c.nMaxBufferBytes);
        const ProbeRun run = RunProbe(sandbox, {"chain:500:40"});
        ExpectTimerPace(run, 40);

        const std::vector<CardEvent> events = ReadCardLog(sandbox);
        const std::vector<CardEvent> closes = EventsNamed(events, "close");
        ASSERT_EQ(closes.size(), 1u);
        EXPECT_EQ(closes[0].nFrame, 40 * kToneFrames);
        for (const CardEvent& xrun : EventsNamed(events, "xrun")) {
            const std::size_t nNext = xrun.nFrame / kToneFrames;
            ASSERT_GT(nNext, 0u);
            ASSERT_LT(nNext, run.tones.size());
            EXPECT_GT(run.LateMicros(nNext), c.nMarginMicros) << "ran dry before tone " << nNext;
        }

        // The card plays from its latest start on, at the pace of the clock;
        // the second tone is due at once.
        const std::vector<CardEvent> starts = EventsNamed(events, "start");
        ASSERT_FALSE(starts.empty());
        for (std::size_t n = 2; n < run.tones.size(); ++n) {
            const unsigned long long nFrame = n * kToneFrames;
            const auto start = std::find_if(starts.rbegin(), starts.rend(),
                                            [&](const CardEvent& event) { return event.nFrame <= nFrame; });
            ASSERT_NE(start, starts.rend());
            const long long nAheadMicros = start->nMoment
                                           + static_cast<long long>((nFrame - start->nFrame) * 1000000 / kRate)
                                           - run.tones[n].nMoment;
            if (run.LateMicros(n) < kOnTimeMicros) {
                EXPECT_GE(nAheadMicros, c.nMarginMicros) << "tone " << n;
            }
        }
    }
}

// The first tone must leave at the alarm's second: after Prepare() the card
// starts playing within a few milliseconds of the Tone() call, and sooner
// than when that call has to open the device.
TEST(AlsaToneOutputTest, PreparedDeviceStartsTheFirstToneAtOnce)
{
    const auto startDelays = [](bool bPrepare) {
        std::vector<long long> delays;
        for (int i = 0; i < 5; ++i) {
            CAlsaSandbox sandbox(DOZEMARK_CLOCKED_CARD, kFreeBuffer);
            QStringList args{"wait:200", "chain:500:2"};
            if (bPrepare)
                args.prepend(QStringLiteral("prepare"));
            const ProbeRun run = RunProbe(sandbox, args);
            const std::vector<CardEvent> events = ReadCardLog(sandbox);
            const std::vector<CardEvent> opens = EventsNamed(events, "open");
            const std::vector<CardEvent> starts = EventsNamed(events, "start");
            if (run.nExitCode != 0 || run.tones.empty() || opens.size() != 1 || starts.empty()) {
                ADD_FAILURE() << "the probe or the card failed";
                return delays;
            }
            // Prepared, the device was opened well before the tone.
            EXPECT_EQ(opens[0].nMoment < run.tones[0].nMoment, bPrepare);
            delays.push_back(starts[0].nMoment - run.tones[0].nMoment);
        }
        std::sort(delays.begin(), delays.end());
        return delays;
    };
    const std::vector<long long> prepared = startDelays(true);
    const std::vector<long long> opened = startDelays(false);
    ASSERT_EQ(prepared.size(), 5u);
    ASSERT_EQ(opened.size(), 5u);
    RecordProperty("PreparedMedianMicros", std::to_string(prepared[2]));
    RecordProperty("UnpreparedMedianMicros", std::to_string(opened[2]));
    EXPECT_LE(prepared[2], 3000);
    EXPECT_LT(prepared[2], opened[2]);
}

// Prepare() keeps the device open through any pause until Release(), even
// when tones came just before, and Release() lets it go at once when nothing
// is left to hear, or a second later when tones are still queued.
TEST(AlsaToneOutputTest, PreparedDeviceStaysOpenUntilReleased)
{
    struct Case {
        QStringList args;
        std::size_t nTones;
        long nCloseFromMs; // the close after Release(), at the earliest
        long nCloseToMs;   // and at the latest
    };
    const Case cases[] = {
        {{"prepare", "wait:1500", "release", "wait:300"}, 0, 0, 100},
        {{"prepare", "500:4", "wait:1500", "release", "wait:300"}, 4, 0, 100},
        {{"500:4", "prepare", "wait:1500", "release", "wait:300"}, 4, 0, 100},
        {{"prepare", "500:4", "release", "wait:1500"}, 4, 900, 1300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        CAlsaSandbox sandbox(DOZEMARK_CLOCKED_CARD, kFreeBuffer);
        const ProbeRun run = RunProbe(sandbox, c.args);
        ASSERT_EQ(run.nExitCode, 0);
        ASSERT_EQ(run.prepares.size(), 1u);
        EXPECT_TRUE(run.prepares[0].bOk);
        EXPECT_EQ(run.Results(), std::vector<bool>(c.nTones, true));
        ASSERT_EQ(run.releases.size(), 1u);

        const std::vector<CardEvent> events = ReadCardLog(sandbox);
        ASSERT_EQ(EventsNamed(events, "open").size(), 1u);
        const std::vector<CardEvent> closes = EventsNamed(events, "close");
        ASSERT_EQ(closes.size(), 1u);
        EXPECT_EQ(closes[0].nFrame, c.nTones * kToneFrames);
        const long long nCloseMicros = closes[0].nMoment - run.releases[0];
        EXPECT_GE(nCloseMicros, c.nCloseFromMs * 1000);
        EXPECT_LE(nCloseMicros, c.nCloseToMs * 1000);
    }
}

// A device whose set-up never returns (a stuck sound server): readied ahead
// of the alarm, it must hold up neither Prepare() nor the tones, which go
// on as if heard; the output stops answering a second after Prepare(), and
// the probe still ends, leaving the stuck thread behind.
TEST(AlsaToneOutputTest, DeviceThatHangsWhenOpenedHoldsUpNoCall)
{
    CAlsaSandbox sandbox(CAlsaSandbox::Sink::UnreadFifo);
    const ProbeRun run = RunProbe(sandbox, {"prepare", "chain:500:50"});
    ASSERT_EQ(run.nExitCode, 0);
    EXPECT_EQ(run.output, "");
    ASSERT_EQ(run.prepares.size(), 1u);
    EXPECT_TRUE(run.prepares[0].bOk);
    EXPECT_LT(run.prepares[0].nMicros, kPromptMicros);
    EXPECT_EQ(run.Results(), std::vector<bool>(50, true));
    ExpectPromptCalls(run, 50);
    // The thread takes up Prepare() within milliseconds.
    ExpectStopsAnsweringASecondAfter(run, run.prepares[0].nMoment, 50000);
    EXPECT_GE(run.nDestroyedMicros, 0);
    EXPECT_LT(run.nDestroyedMicros, 1000000);
}

// A device that stops taking sound in the middle of the ringing, without
// closing: the FIFO's listener reads a second of it, then no more.
TEST(AlsaToneOutputTest, DeviceThatStallsMidRingHoldsUpNoCall)
{
    CAlsaSandbox sandbox(CAlsaSandbox::Sink::WavFile);
    CFifoListener listener(sandbox.WavPath().toStdString(), kRate * 2, kRate * 2);
    ASSERT_TRUE(listener.IsValid());

    const ProbeRun run = RunProbe(sandbox, {"chain:500:60"});
    listener.Join();
    ASSERT_EQ(run.nExitCode, 0);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(listener.BytesHeard(), kRate * 2);
    EXPECT_EQ(run.Results(), std::vector<bool>(60, true));
    ExpectPromptCalls(run, 60);
    // The last write blocks when the pipe is full, a little before or after
    // the listener has heard its last.
    const long long nStalled =
        std::chrono::duration_cast<std::chrono::microseconds>(listener.StalledAt().time_since_epoch()).count();
    ExpectStopsAnsweringASecondAfter(run, nStalled, 200000);
    EXPECT_GE(run.nDestroyedMicros, 0);
    EXPECT_LT(run.nDestroyedMicros, 1000000);
}

// A device writing into a pipe whose reader has gone: the program survives
// the broken pipe, the next Tone() reports the failure, and the tone after
// it opens the device again (with a new reader) and sounds.
TEST(AlsaToneOutputTest, BrokenPipeFailsOneToneThenTheDeviceIsOpenedAgain)
{
    CAlsaSandbox sandbox(CAlsaSandbox::Sink::ShortPipe);
    const ProbeRun run = RunProbe(sandbox, {"chain:500:70"});
    ASSERT_EQ(run.nExitCode, 0);
    EXPECT_EQ(run.output, "");
    ExpectPromptCalls(run, 70);

    const std::vector<bool> results = run.Results();
    const auto failed = std::find(results.begin(), results.end(), false);
    ASSERT_NE(failed, results.end());
    const std::size_t nFailed = static_cast<std::size_t>(failed - results.begin());
    // The reader takes a little over 41 tones; a write after that fails,
    // once what the device holds back (up to three tones) reaches the pipe.
    const std::size_t nTaken = CAlsaSandbox::kShortPipeBytes / (kToneFrames * 2);
    EXPECT_GT(nFailed, nTaken);
    EXPECT_LE(nFailed, nTaken + 6);
    EXPECT_EQ(std::count(failed + 1, results.end(), false), 0);
    EXPECT_TRUE(run.tones.back().bAnswering);
}
