#include "platform/TimerFdAlarmTimer.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>

namespace {

int CreateTimerFd()
{
    const int nFd = timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC | TFD_NONBLOCK);
    if (nFd < 0)
        throw std::system_error(errno, std::generic_category(), "timerfd_create");
    return nFd;
}

} // namespace

CTimerFdAlarmTimer::CTimerFdAlarmTimer(std::int64_t nOffsetSeconds)
    : m_nOffsetSeconds(nOffsetSeconds), m_nFd(CreateTimerFd()), m_notifier(m_nFd, QSocketNotifier::Read)
{
    QObject::connect(&m_notifier, &QSocketNotifier::activated, &m_notifier, [this] { HandleRead(ReadExpiry()); });
}

CTimerFdAlarmTimer::~CTimerFdAlarmTimer()
{
    // Out of the event loop's watch before the file goes.
    m_notifier.setEnabled(false);
    close(m_nFd);
}

void CTimerFdAlarmTimer::Arm(CTime moment)
{
    m_moment = moment;
    m_bArmed = true;
    SetFd(moment);
}

void CTimerFdAlarmTimer::Disarm()
{
    m_bArmed = false;
    // A zero moment disarms; it also drops an expiry not yet read.
    const itimerspec stop{};
    timerfd_settime(m_nFd, 0, &stop, nullptr);
}

bool CTimerFdAlarmTimer::IsArmed() const
{
    return m_bArmed;
}

void CTimerFdAlarmTimer::SetFd(CTime moment)
{
    // Setting the timer drops an expiry not yet read, so a replaced moment
    // never fires. A moment already past expires at once. The real clock's
    // moment stops at the epoch, which is nudged by a nanosecond, as a zero
    // moment would disarm instead.
    // After a suspend, a moment that passed during the sleep expires at once
    // on resume: the wall clock's absolute timers are checked against the
    // clock as it then reads.
    const std::int64_t nReal = std::max<std::int64_t>(moment.GetTime() - m_nOffsetSeconds, 0);
    itimerspec when{};
    when.it_value.tv_sec = static_cast<time_t>(nReal);
    when.it_value.tv_nsec = nReal == 0 ? 1 : 0;
    // Fails only on arguments never passed here, or with ECANCELED when the
    // clock was set since the last read; it arms the new moment even then.
    timerfd_settime(m_nFd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when, nullptr);
}

int CTimerFdAlarmTimer::ReadExpiry()
{
    std::uint64_t nExpiries = 0;
    return read(m_nFd, &nExpiries, sizeof nExpiries) < 0 ? errno : 0;
}

void CTimerFdAlarmTimer::HandleRead(int nError)
{
    if (!m_bArmed)
        return;
    if (nError == ECANCELED) {
        // The clock was set, and the read dropped any expiry: arm again for
        // the same moment on the clock as it now reads (a moment now past
        // expires at once), then tell the owner.
        SetFd(m_moment);
        ReportClockChanged();
    } else if (nError == 0) {
        m_bArmed = false;
        ReportFired();
    }
    // Anything else leaves it as it is: EAGAIN when a new moment or Disarm
    // dropped the expiry after the event loop saw the file readable.
}
