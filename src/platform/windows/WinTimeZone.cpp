/*
 * Calls the changed handler on the system's time-change broadcast and has the C runtime reread its
 * zone on request, but does neither if TZ was set at construction.
 */
#include "platform/WinTimeZone.h"

#include "BroadcastWatch.h"

#include <cstdlib>
#include <ctime>
#include <utility>

CWinTimeZone::CWinTimeZone()
    : m_bFollow(!std::getenv("TZ")), m_pWatch(std::make_unique<CBroadcastWatch>(WM_TIMECHANGE, [this] {
          if (m_bFollow && m_onChanged)
              m_onChanged();
      }))
{
}

CWinTimeZone::~CWinTimeZone() = default;

void CWinTimeZone::SetChangedHandler(std::function<void()> onChanged)
{
    m_onChanged = std::move(onChanged);
}

void CWinTimeZone::Switch()
{
    if (m_bFollow)
        _tzset();
}
