// A sound card for tests, as an ALSA PCM plugin of type "clocked": it plays
// what it is given at the pace of the monotonic clock, as a real card does,
// so a writer sees its buffer fill and drain, waits when it is full and
// runs dry when it falls behind. Nothing is heard; each event is logged.
//
//   pcm_type.clocked { lib "/path/of/this/module.so" }
//   pcm.!default { type clocked; log "/path/of/the/log"; max_buffer_bytes 7680 }
//
// max_buffer_bytes (optional) limits the buffer a writer can ask for. The
// log gets one line per event, EVENT TIME FRAME, with the time in
// CLOCK_MONOTONIC microseconds and frames counted over the whole life of
// the device:
//
//   open TIME 0
//   start TIME FRAME    the stream starts playing at frame FRAME
//   xrun TIME FRAME     the stream ran dry after frame FRAME
//   close TIME FRAME    closed after FRAME frames were written in all

#include <alsa/asoundlib.h>
#include <alsa/pcm_external.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>

namespace {

std::int64_t NowMicros()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000LL + now.tv_nsec / 1000;
}

struct CClockedCard {
    snd_pcm_ioplug_t io{};
    std::FILE* pLog = nullptr;
    bool bStarted = false;
    std::int64_t nStartMicros = 0;
    // Frames written since the stream was last prepared, and before that.
    snd_pcm_uframes_t nWritten = 0;
    std::uint64_t nWrittenBefore = 0;

    void Log(const char* pszEvent, std::uint64_t nFrame)
    {
        std::fprintf(pLog, "%s %lld %llu\n", pszEvent, static_cast<long long>(NowMicros()),
                     static_cast<unsigned long long>(nFrame));
        std::fflush(pLog);
    }
    void Start()
    {
        bStarted = true;
        nStartMicros = NowMicros();
        Log("start", nWrittenBefore);
    }
    // Frames the clock has played since the stream started.
    std::uint64_t Elapsed() const { return static_cast<std::uint64_t>(NowMicros() - nStartMicros) * io.rate / 1000000; }
};

CClockedCard* Card(snd_pcm_ioplug_t* pIo)
{
    return static_cast<CClockedCard*>(pIo->private_data);
}

int Start(snd_pcm_ioplug_t* pIo)
{
    Card(pIo)->Start();
    return 0;
}

int Stop(snd_pcm_ioplug_t*)
{
    return 0;
}

snd_pcm_sframes_t Pointer(snd_pcm_ioplug_t* pIo)
{
    CClockedCard* pCard = Card(pIo);
    if (!pCard->bStarted)
        return 0;
    const std::uint64_t nElapsed = pCard->Elapsed();
    if (nElapsed <= pCard->nWritten)
        return static_cast<snd_pcm_sframes_t>(nElapsed);
    if (pIo->state == SND_PCM_STATE_RUNNING) {
        pCard->Log("xrun", pCard->nWrittenBefore + pCard->nWritten);
        return -EPIPE;
    }
    return static_cast<snd_pcm_sframes_t>(pCard->nWritten);
}

snd_pcm_sframes_t Transfer(snd_pcm_ioplug_t* pIo, const snd_pcm_channel_area_t*, snd_pcm_uframes_t,
                           snd_pcm_uframes_t nFrames)
{
    Card(pIo)->nWritten += nFrames;
    return static_cast<snd_pcm_sframes_t>(nFrames);
}

int Prepare(snd_pcm_ioplug_t* pIo)
{
    CClockedCard* pCard = Card(pIo);
    pCard->nWrittenBefore += pCard->nWritten;
    pCard->nWritten = 0;
    pCard->bStarted = false;
    return 0;
}

// Plays out what is left, starting the stream first if it never was.
int Drain(snd_pcm_ioplug_t* pIo)
{
    CClockedCard* pCard = Card(pIo);
    if (pCard->nWritten == 0)
        return 0;
    if (!pCard->bStarted)
        pCard->Start();
    const std::uint64_t nElapsed = pCard->Elapsed();
    if (nElapsed < pCard->nWritten)
        std::this_thread::sleep_for(std::chrono::microseconds((pCard->nWritten - nElapsed) * 1000000 / pIo->rate));
    return 0;
}

// The poll descriptor is a timer ticking every millisecond; ALSA checks the
// buffer again on each tick.
int PollRevents(snd_pcm_ioplug_t* pIo, struct pollfd*, unsigned int, unsigned short* pRevents)
{
    std::uint64_t nTicks = 0;
    if (read(pIo->poll_fd, &nTicks, sizeof nTicks) < 0 && errno != EAGAIN)
        return -errno;
    *pRevents = POLLOUT;
    return 0;
}

int Close(snd_pcm_ioplug_t* pIo)
{
    CClockedCard* pCard = Card(pIo);
    pCard->Log("close", pCard->nWrittenBefore + pCard->nWritten);
    std::fclose(pCard->pLog);
    close(pIo->poll_fd);
    delete pCard;
    return 0;
}

const snd_pcm_ioplug_callback_t* Callbacks()
{
    static const snd_pcm_ioplug_callback_t callbacks = [] {
        snd_pcm_ioplug_callback_t c{};
        c.start = Start;
        c.stop = Stop;
        c.pointer = Pointer;
        c.transfer = Transfer;
        c.close = Close;
        c.prepare = Prepare;
        c.drain = Drain;
        c.poll_revents = PollRevents;
        return c;
    }();
    return &callbacks;
}

int SetConstraints(snd_pcm_ioplug_t* pIo, unsigned nMaxBufferBytes)
{
    static const unsigned kAccess[] = {SND_PCM_ACCESS_RW_INTERLEAVED};
    static const unsigned kFormat[] = {SND_PCM_FORMAT_S16};
    int nErr = snd_pcm_ioplug_set_param_list(pIo, SND_PCM_IOPLUG_HW_ACCESS, 1, kAccess);
    if (nErr >= 0)
        nErr = snd_pcm_ioplug_set_param_list(pIo, SND_PCM_IOPLUG_HW_FORMAT, 1, kFormat);
    if (nErr >= 0)
        nErr = snd_pcm_ioplug_set_param_minmax(pIo, SND_PCM_IOPLUG_HW_CHANNELS, 1, 2);
    if (nErr >= 0)
        nErr = snd_pcm_ioplug_set_param_minmax(pIo, SND_PCM_IOPLUG_HW_RATE, 8000, 192000);
    if (nErr >= 0)
        nErr = snd_pcm_ioplug_set_param_minmax(pIo, SND_PCM_IOPLUG_HW_PERIODS, 2, 64);
    if (nErr >= 0)
        nErr = snd_pcm_ioplug_set_param_minmax(pIo, SND_PCM_IOPLUG_HW_PERIOD_BYTES, 64, nMaxBufferBytes / 2);
    if (nErr >= 0)
        nErr = snd_pcm_ioplug_set_param_minmax(pIo, SND_PCM_IOPLUG_HW_BUFFER_BYTES, 128, nMaxBufferBytes);
    return nErr;
}

} // namespace

extern "C" {

SND_PCM_PLUGIN_DEFINE_FUNC(clocked)
{
    (void)root;
    std::string strLog;
    long nMaxBufferBytes = 1 << 20;
    snd_config_iterator_t i;
    snd_config_iterator_t next;
    snd_config_for_each(i, next, conf)
    {
        snd_config_t* pEntry = snd_config_iterator_entry(i);
        const char* pszId = nullptr;
        if (snd_config_get_id(pEntry, &pszId) < 0)
            return -EINVAL;
        const std::string strId = pszId;
        const char* pszLog = nullptr;
        if (strId == "type" || strId == "comment" || strId == "hint")
            continue;
        if (strId == "log" && snd_config_get_string(pEntry, &pszLog) >= 0)
            strLog = pszLog;
        else if (strId != "max_buffer_bytes" || snd_config_get_integer(pEntry, &nMaxBufferBytes) < 0)
            return -EINVAL;
    }
    if (strLog.empty() || stream != SND_PCM_STREAM_PLAYBACK || nMaxBufferBytes < 256)
        return -EINVAL;

    auto* pCard = new CClockedCard;
    pCard->pLog = std::fopen(strLog.c_str(), "a");
    const int fdTimer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    const itimerspec tick{{0, 1000000}, {0, 1000000}};
    if (!pCard->pLog || fdTimer < 0 || timerfd_settime(fdTimer, 0, &tick, nullptr) < 0) {
        if (pCard->pLog)
            std::fclose(pCard->pLog);
        if (fdTimer >= 0)
            close(fdTimer);
        delete pCard;
        return -EIO;
    }
    pCard->Log("open", 0);

    snd_pcm_ioplug_t* pIo = &pCard->io;
    pIo->version = SND_PCM_IOPLUG_VERSION;
    pIo->name = "Dozemark clocked test card";
    pIo->flags = SND_PCM_IOPLUG_FLAG_BOUNDARY_WA | SND_PCM_IOPLUG_FLAG_MONOTONIC;
    pIo->poll_fd = fdTimer;
    pIo->poll_events = POLLIN;
    pIo->callback = Callbacks();
    pIo->private_data = pCard;
    int nErr = snd_pcm_ioplug_create(pIo, name, stream, mode);
    if (nErr < 0) {
        Close(pIo);
        return nErr;
    }
    nErr = SetConstraints(pIo, static_cast<unsigned>(nMaxBufferBytes));
    if (nErr < 0) {
        snd_pcm_ioplug_delete(pIo);
        return nErr;
    }
    *pcmp = pIo->pcm;
    return 0;
}

SND_PCM_PLUGIN_SYMBOL(clocked)

} // extern "C"
