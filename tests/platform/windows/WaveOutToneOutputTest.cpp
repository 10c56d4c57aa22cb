#include "MessagePump.h"
#include "SignalMeasures.h"
#include "WavFile.h"
#include "platform/WaveOutToneOutput.h"
#include "platform/WinLoop.h"
#include "platform/WinTimerSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Under Wine, waveOut plays through ALSA's "default" device, which
// run-with-alsa.sh sets up before Wine starts, as DOZEMARK_TEST_ALSA says:
// "none" (a card that does not exist), "wav" (a file sink writing the WAV
// file DOZEMARK_TEST_WAV names) or "fifo" (a pipe nobody reads, so opening
// the device never returns). Each case runs only under its own set-up.

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned kRate = 48000;
constexpr std::size_t kToneFrames = kRate / 20;
// Calls that hand work over return within this long whatever the device
// does.
constexpr long long kPromptMicros = 20000;

bool IsAlsaDevice(const char* pszKind)
{
    const char* pszSetUp = std::getenv("DOZEMARK_TEST_ALSA");
    return pszSetUp && std::string(pszSetUp) == pszKind;
}

#define NEEDS_ALSA_DEVICE(kind)                                                                                        \
    if (!IsAlsaDevice(kind))                                                                                           \
    GTEST_SKIP() << "runs under run-with-alsa.sh " kind

long long MicrosSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
}

// Waits, away from any loop, until bDone() or nTimeoutMs; bDone()'s last value.
template <class Condition>
bool WaitUntil(Condition bDone, int nTimeoutMs)
{
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(nTimeoutMs);
    while (!bDone() && Clock::now() < end)
        Sleep(1);
    return bDone();
}

// The tones of a recording in which silence (zeros, at least a millisecond
// of them) may lie between tones: each stretch between silences is cut into
// as many equal parts as it holds tones of 50 ms, give or take the zeros at
// the ends of a tone's fades. Nothing when a stretch is not whole tones.
std::vector<std::span<const std::int16_t>> CutIntoTones(std::span<const std::int16_t> samples)
{
    constexpr std::size_t kSilence = kRate / 1000;
    constexpr std::size_t kEdgeZeros = 8;
    const auto IsZero = [](std::int16_t nSample) { return nSample == 0; };
    std::vector<std::span<const std::int16_t>> tones;
    for (auto it = samples.begin(); it != samples.end();) {
        const auto start = std::find_if_not(it, samples.end(), IsZero);
        auto end = start;
        while (end != samples.end()) {
            const auto zeros = std::find_if(end, samples.end(), IsZero);
            end = std::find_if_not(zeros, samples.end(), IsZero);
            if (static_cast<std::size_t>(end - zeros) >= kSilence || end == samples.end()) {
                end = zeros;
                break;
            }
        }
        const std::size_t nLength = end - start;
        const std::size_t nTones = (nLength + kEdgeZeros) / kToneFrames;
        if (nLength == 0)
            break;
        if (nTones == 0 || nLength + kEdgeZeros < nTones * kToneFrames || nLength > nTones * kToneFrames)
            return {};
        for (std::size_t n = 0; n < nTones; ++n)
            tones.emplace_back(start + n * nLength / nTones, nLength / nTones);
        it = end;
    }
    return tones;
}

struct ToneCall {
    bool bOk = false;
    Clock::time_point when;
    long long nMicros = 0;
    int nNextMs = 0;
    bool bAnswering = false;
};

// Drives the output as the face does: a one-shot timer calls Tone() and
// starts itself again MsUntilNextTone() later, or one tone's length after a
// failed tone. The run ends when the timer after the last tone fires; its
// length is returned.
long long RunTones(CToneOutput& output, const std::vector<int>& freqs, std::vector<ToneCall>& calls)
{
    CWinLoop loop;
    CWinTimerSource source(loop);
    const Clock::time_point start = Clock::now();
    long long nEndMicros = -1;
    std::unique_ptr<COneShotTimer> pTimer;
    pTimer = source.Make([&] {
        if (calls.size() == freqs.size()) {
            nEndMicros = MicrosSince(start);
            return;
        }
        ToneCall call;
        call.when = Clock::now();
        call.bOk = output.Tone(freqs[calls.size()], 1.0);
        call.nMicros = MicrosSince(call.when);
        call.nNextMs = output.MsUntilNextTone();
        call.bAnswering = output.IsAnswering();
        calls.push_back(call);
        pTimer->Start(call.bOk ? call.nNextMs : CToneOutput::kToneMs);
    });
    pTimer->Start(0);
    PumpUntil([&] { return nEndMicros >= 0; }, static_cast<int>(freqs.size()) * 200 + 2000);
    return nEndMicros;
}

} // namespace

TEST(WaveOutWithoutDeviceTest, FailsQuicklyWithoutHanging)
{
    NEEDS_ALSA_DEVICE("none");
    Clock::time_point start = Clock::now();
    auto pOutput = std::make_unique<CWaveOutToneOutput>();
    // Prepare() does not wait to learn the outcome; once the thread has
    // failed to open the device, it tells.
    EXPECT_TRUE(pOutput->Prepare());
    EXPECT_LT(MicrosSince(start), kPromptMicros);
    EXPECT_TRUE(WaitUntil([&] { return !pOutput->IsAnswering(); }, 2000));
    EXPECT_FALSE(pOutput->Prepare());

    std::vector<ToneCall> calls;
    RunTones(*pOutput, std::vector<int>(5, 500), calls);
    ASSERT_EQ(calls.size(), 5u);
    for (const ToneCall& call : calls) {
        EXPECT_FALSE(call.bOk);
        EXPECT_LT(call.nMicros, kPromptMicros);
        EXPECT_EQ(call.nNextMs, 0);
        EXPECT_FALSE(call.bAnswering);
    }
    start = Clock::now();
    pOutput.reset();
    EXPECT_LT(MicrosSince(start), 100000);
}

// Driven by the timer, a run of tones takes its own length, no call waits,
// and the device receives every tone, in order, at its pitch; then,
// released, the device is closed, which completes the file.
TEST(WaveOutFileSinkTest, TimerDrivenRunArrivesWholeAtEachPitch)
{
    NEEDS_ALSA_DEVICE("wav");
    const char* pszWav = std::getenv("DOZEMARK_TEST_WAV");
    ASSERT_NE(pszWav, nullptr);
    std::vector<int> freqs(10, 500);
    freqs.resize(20, 1000);
    freqs.resize(30, 605);

    // Opened ahead, as before an alarm, so that no tone waits for Wine to
    // set up its sound (which may take longer than three tones, which
    // would push out the first): the sink makes its file once open.
    CWaveOutToneOutput output;
    EXPECT_TRUE(output.Prepare());
    // Wine's sound can take seconds to come up on a loaded machine.
    ASSERT_TRUE(WaitUntil([&] { return GetFileAttributesA(pszWav) != INVALID_FILE_ATTRIBUTES; }, 15000));
    std::vector<ToneCall> calls;
    const long long nRunMicros = RunTones(output, freqs, calls);
    ASSERT_EQ(calls.size(), freqs.size());
    for (std::size_t n = 0; n < calls.size(); ++n) {
        EXPECT_TRUE(calls[n].bOk) << "tone " << n;
        EXPECT_TRUE(calls[n].bAnswering) << "tone " << n;
        if (n > 0) {
            EXPECT_LT(calls[n].nMicros, kPromptMicros) << "tone " << n;
        }
    }
    const double dToneMicros = static_cast<double>(freqs.size()) * 50000;
    EXPECT_NEAR(static_cast<double>(nRunMicros), dToneMicros, dToneMicros / 10);

    output.Release();
    std::optional<CWav> wav;
    EXPECT_TRUE(WaitUntil(
        [&] {
            wav = ReadWav(pszWav);
            return wav && wav->nDataSize == wav->samples.size() * 2 && !wav->samples.empty();
        },
        3000))
        << "the device was not closed";
    ASSERT_TRUE(wav);
    ASSERT_EQ(wav->nRate, kRate);
    ASSERT_EQ(wav->nChannels, 1u);
    // Wine's file sink takes everything at once and is fed silence between
    // tones, so the sound is cut at each silence into tones of 50 ms, which
    // must be the run's, in order, each whole, at its pitch and without a
    // jump.
    const std::span<const std::int16_t> recorded(wav->samples);
    const int nPeak = Peak(recorded);
    EXPECT_GT(nPeak, 8000);
    const std::vector<std::span<const std::int16_t>> tones = CutIntoTones(recorded);
    ASSERT_EQ(tones.size(), freqs.size());
    for (std::size_t n = 0; n < tones.size(); ++n) {
        EXPECT_NEAR(ZeroCrossingFrequency(tones[n], kRate), freqs[n], freqs[n] / 50.0) << "tone " << n;
        EXPECT_LE(MaxStep(tones[n]), static_cast<int>(nPeak * 2 * 3.1416 * freqs[n] / kRate) + 2) << "tone " << n;
    }
}

// A device whose opening never returns holds neither Prepare() nor Tone(),
// which keep their pace; a second after it hung the output no longer
// answers, and it is destroyed at once, leaving its thread behind.
TEST(WaveOutHungDeviceTest, NeverHoldsTheCaller)
{
    NEEDS_ALSA_DEVICE("fifo");
    auto pOutput = std::make_unique<CWaveOutToneOutput>();
    const Clock::time_point prepared = Clock::now();
    EXPECT_TRUE(pOutput->Prepare());
    EXPECT_LT(MicrosSince(prepared), kPromptMicros);

    std::vector<ToneCall> calls;
    const long long nRunMicros = RunTones(*pOutput, std::vector<int>(30, 500), calls);
    ASSERT_EQ(calls.size(), 30u);
    bool bSeenSilent = false;
    for (std::size_t n = 0; n < calls.size(); ++n) {
        const ToneCall& call = calls[n];
        EXPECT_LT(call.nMicros, kPromptMicros) << "tone " << n;
        // Answering until the opening, asked for by Prepare(), has been
        // stuck for a second.
        const auto hungFor = call.when - prepared;
        if (hungFor + std::chrono::microseconds(call.nMicros) < std::chrono::milliseconds(900)) {
            EXPECT_TRUE(call.bAnswering) << "tone " << n;
        } else if (hungFor > std::chrono::milliseconds(1100)) {
            EXPECT_FALSE(call.bAnswering) << "tone " << n;
            bSeenSilent = true;
        }
    }
    EXPECT_TRUE(bSeenSilent);
    EXPECT_NEAR(static_cast<double>(nRunMicros), 30 * 50000.0, 30 * 5000.0);

    const Clock::time_point destroyed = Clock::now();
    pOutput.reset();
    EXPECT_LT(MicrosSince(destroyed), 400000);
}
