#include "alarm/PacedToneOutput.h"

#include "ToneHandOff.h"
#include "ToneWriter.h"

#include <algorithm>

namespace {

using TimePoint = CToneHandOff::TimePoint;
using std::chrono::milliseconds;

constexpr milliseconds kToneTime = CToneHandOff::kToneTime;
// The next tone is due while this much is still to be heard.
constexpr milliseconds kLeadTime = kToneTime + milliseconds(15);
// A call this much before the next tone is due goes ahead at once: timers
// may fire a little early.
constexpr milliseconds kEarlyAllowed{10};
constexpr milliseconds kIdleClose{1000};
constexpr milliseconds kAnswerTime{CToneOutput::kAnswerMs};
// How long the destructor waits for the thread to finish: enough to close
// a device that answers, short enough not to hold up the program's end.
constexpr milliseconds kStopWait{300};
constexpr int kMinFreq = 37;
constexpr int kMaxFreq = 15000;

} // namespace

CPacedToneOutput::CPacedToneOutput(std::unique_ptr<CToneDevice> pDevice, std::shared_ptr<CToneClock> pClock)
    : m_pHandOff(std::make_shared<CToneHandOff>(std::move(pClock)))
{
    // The thread owns the device, which it may outlive the output with.
    m_thread =
        std::thread([pHandOff = m_pHandOff, pDevice = std::move(pDevice)] { RunToneWriter(*pHandOff, *pDevice); });
}

CPacedToneOutput::~CPacedToneOutput()
{
    CToneHandOff& handOff = *m_pHandOff;
    CToneClock& clock = *handOff.m_pClock;
    std::unique_lock lock(handOff.m_mutex);
    handOff.m_bStop = true;
    handOff.m_work.notify_one();
    const TimePoint stopBy = clock.Now() + kStopWait;
    while (!handOff.m_bFinished && clock.Now() < stopBy)
        clock.WaitUntil(handOff.m_finished, lock, stopBy);
    const bool bFinished = handOff.m_bFinished;
    lock.unlock();
    // A thread stuck in the device keeps the hand-off alive by itself.
    if (bFinished)
        m_thread.join();
    else
        m_thread.detach();
}

bool CPacedToneOutput::Tone(int nFreqHz, double dLevel)
{
    if (nFreqHz < kMinFreq || nFreqHz > kMaxFreq)
        return false;
    CToneHandOff& handOff = *m_pHandOff;
    CToneClock& clock = *handOff.m_pClock;
    std::unique_lock lock(handOff.m_mutex);
    const bool bOk = !handOff.m_bFailed;
    // A failing device is not counted as sounding.
    if (bOk) {
        const TimePoint due = handOff.m_heardBy - kLeadTime - kEarlyAllowed;
        if (clock.Now() < due) {
            lock.unlock();
            // Some systems' sleeps wake a millisecond early: never ahead of time.
            while (clock.Now() < due)
                clock.SleepUntil(due);
            lock.lock();
        }
        // After everything has been heard the count starts afresh.
        handOff.m_heardBy = std::max(handOff.m_heardBy, clock.Now()) + kToneTime;
    }
    if (handOff.m_tones.size() == CToneHandOff::kMaxWaiting)
        handOff.m_tones.pop_front();
    handOff.m_tones.push_back({nFreqHz, std::clamp(dLevel, 0.0, 1.0)});
    if (!handOff.m_bHeld)
        handOff.m_closeAt = clock.Now() + kIdleClose;
    lock.unlock();
    handOff.m_work.notify_one();
    return bOk;
}

int CPacedToneOutput::MsUntilNextTone() const
{
    CToneHandOff& handOff = *m_pHandOff;
    std::lock_guard lock(handOff.m_mutex);
    const TimePoint now = handOff.m_pClock->Now();
    const TimePoint nextDue = handOff.m_heardBy - kLeadTime;
    if (nextDue > now)
        return static_cast<int>(std::chrono::ceil<milliseconds>(nextDue - now).count());
    // A device stuck in one call takes no tone sooner.
    if (handOff.IsCallLongerThan(kToneTime, now))
        return kToneMs;
    return 0;
}

bool CPacedToneOutput::Prepare()
{
    CToneHandOff& handOff = *m_pHandOff;
    std::unique_lock lock(handOff.m_mutex);
    handOff.m_bHeld = true;
    handOff.m_bOpenWanted = true;
    const bool bOk = !handOff.m_bFailed;
    lock.unlock();
    handOff.m_work.notify_one();
    return bOk;
}

bool CPacedToneOutput::IsAnswering() const
{
    std::lock_guard lock(m_pHandOff->m_mutex);
    return !m_pHandOff->m_bFailed && !m_pHandOff->IsCallLongerThan(kAnswerTime, m_pHandOff->m_pClock->Now());
}

void CPacedToneOutput::Release()
{
    CToneHandOff& handOff = *m_pHandOff;
    std::unique_lock lock(handOff.m_mutex);
    handOff.m_bHeld = false;
    const TimePoint now = handOff.m_pClock->Now();
    handOff.m_closeAt = handOff.m_heardBy <= now ? now : now + kIdleClose;
    lock.unlock();
    handOff.m_work.notify_one();
}
