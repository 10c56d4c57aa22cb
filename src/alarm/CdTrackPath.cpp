/*
 * Builds the path of a CD track's .cda file from a zero-based index: 0 gives Track01.cda.
 */
#include "alarm/CdTrackPath.h"

#include <cstdio>

std::string CdTrackPath(const std::string& strDrive, int nTrack)
{
    char szTrack[32];
    // Widened before 1 is added, so INT_MAX does not overflow.
    std::snprintf(szTrack, sizeof szTrack, "%s%.2lld%s", "Track", static_cast<long long>(nTrack) + 1, ".cda");
    return strDrive + szTrack;
}
