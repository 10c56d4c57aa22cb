#include "AlsaSandbox.h"
#include "FifoListener.h"
#include "SignalMeasures.h"
#include "WavFile.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <numbers>

// ALSA reads its configuration once per process, so every case sounds its
// tones in a child process (sound_tone_probe) with a sandboxed configuration.

namespace {

constexpr unsigned kRate = 48000;
constexpr std::size_t kToneFrames = kRate / 20;

struct ProbeRun {
    int nExitCode = -1;
    QByteArray output; // standard output and error together
    std::vector<bool> results;
    std::vector<long> micros;
    std::vector<long> cpuMicros;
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
    int nOk = 0;
    long nMicros = 0;
    long nCpuMicros = 0;
    while (report >> nOk >> nMicros >> nCpuMicros) {
        run.results.push_back(nOk == 1);
        run.micros.push_back(nMicros);
        run.cpuMicros.push_back(nCpuMicros);
    }
    return run;
}

// 40 tones are 2 s of sound. Tone() returns while one tone is still to be
// heard, so the calls take 1.9 s, give or take what sleeping overshoots,
// and they sleep rather than spin.
void ExpectRealTimePace(const ProbeRun& run)
{
    ASSERT_EQ(run.nExitCode, 0);
    EXPECT_EQ(run.results, std::vector<bool>(40, true));
    const long nWall = std::accumulate(run.micros.begin(), run.micros.end(), 0L);
    const long nCpu = std::accumulate(run.cpuMicros.begin(), run.cpuMicros.end(), 0L);
    EXPECT_GT(nWall, 1850000);
    EXPECT_LT(nWall, 2300000);
    EXPECT_LT(nCpu, nWall / 20) << nCpu << " us of CPU in " << nWall << " us";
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
    EXPECT_EQ(run.results, expected);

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
        const ProbeRun run = RunProbe(sandbox, {"500:3"});
        ASSERT_EQ(run.nExitCode, 0);
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(run.results, std::vector<bool>(3, false));
        for (const long nMicros : run.micros)
            EXPECT_LT(nMicros, 100000);
    }
}

// The WAV sink completes its header only when the device is closed.
TEST(AlsaToneOutputTest, ClosesTheDeviceAfterASecondWithoutTones)
{
    CAlsaSandbox sandbox(CAlsaSandbox::Sink::WavFile);
    QTemporaryDir dir;
    const QString strSnapshot = dir.filePath(QStringLiteral("snapshot.wav"));
    const ProbeRun run = RunProbe(sandbox, {"--idle-copy", sandbox.WavPath(), strSnapshot, "700:4"});
    ASSERT_EQ(run.nExitCode, 0);
    EXPECT_EQ(run.results, std::vector<bool>(4, true));

    const std::optional<CWav> wav = ReadWav(strSnapshot.toStdString());
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->samples.size(), 4 * kToneFrames);
    EXPECT_EQ(wav->nDataSize, wav->samples.size() * 2);
    EXPECT_EQ(wav->nRiffSize, wav->nFileSize - 8);
}

// The sink is a FIFO drained at the pace of real playback, as a sound card
// takes its data: Tone() must wait for the sound to be heard rather than
// queue the whole run at once.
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

// A plain file takes any amount at once; the tones must still come no
// faster than they can be heard, and all of them must arrive.
TEST(AlsaToneOutputTest, KeepsRealTimeOnADeviceThatNeverWaits)
{
    CAlsaSandbox sandbox(CAlsaSandbox::Sink::WavFile);
    const ProbeRun run = RunProbe(sandbox, {"500:40"});
    ExpectRealTimePace(run);

    const std::optional<CWav> wav = ReadWav(sandbox.WavPath().toStdString());
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->samples.size(), 40 * kToneFrames);
}
