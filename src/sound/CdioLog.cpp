/*
 * Swaps libcdio's log handler, once per process, for one that drops every message.
 */
#include "sound/CdioLog.h"

#include <cdio/logging.h>

#include <mutex>

namespace {

void IgnoreCdioMessage(cdio_log_level_t, const char[]) {}

} // namespace

void SilenceCdioLog()
{
    static std::once_flag once;
    std::call_once(once, [] { cdio_log_set_handler(IgnoreCdioMessage); });
}
