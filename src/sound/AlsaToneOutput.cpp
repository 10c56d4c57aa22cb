#include "sound/AlsaToneOutput.h"

#include "sound/AlsaPcm.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

namespace {

// Room for a tone, the caller's lead, an early call and the tone after it,
// and no more, so that Stop is heard at once.
constexpr unsigned kLatencyUs = 150000;

// The kernel's struct sched_attr, which glibc does not declare.
struct CSchedAttr {
    std::uint32_t nSize;
    std::uint32_t nPolicy;
    std::uint64_t nFlags;
    std::int32_t nNice;
    std::uint32_t nPriority;
    std::uint64_t nRuntimeNs;
    std::uint64_t nDeadlineNs;
    std::uint64_t nPeriodNs;
};

// ALSA's "default" PCM as the tone output's device.
class CAlsaToneDevice : public CToneDevice {
public:
    // Asks for a time slice of 0.3 ms, at the same priority: a thread with
    // a short slice, woken for a tone, preempts a busy task at once instead
    // of waiting up to a few milliseconds for that task's slice to end.
    // Kernels without slices of their own for ordinary threads ignore it,
    // and anything else that goes wrong only leaves the default.
    void OnSoundThread() override
    {
        CSchedAttr attr{};
        attr.nSize = sizeof attr;
        attr.nPolicy = SCHED_OTHER;
        attr.nNice = getpriority(PRIO_PROCESS, 0);
        attr.nRuntimeNs = 300000;
        syscall(SYS_sched_setattr, 0, &attr, 0);
    }
    bool Open() override { return m_pcm.Open(kRate, 1, kLatencyUs); }
    bool IsOpen() const override { return m_pcm.IsOpen(); }
    bool Write(const std::int16_t* pSamples, std::size_t nFrames) override { return m_pcm.Write(pSamples, nFrames); }
    long Buffered() override { return m_pcm.Buffered(); }
    void Drain() override { m_pcm.Drain(); }
    void Close() override { m_pcm.Close(); }

private:
    CAlsaPcm m_pcm;
};

} // namespace

CAlsaToneOutput::CAlsaToneOutput() : CPacedToneOutput(std::make_unique<CAlsaToneDevice>()) {}
