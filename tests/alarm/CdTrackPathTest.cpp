/*
 * Checks that CdTrackPath adds a file name to the drive text as given, numbering tracks from a
 * zero-based index: 9 gives Track10, 99 widens to Track100, and a percent sign passes through
 * unchanged.
 */
#include "alarm/CdTrackPath.h"

#include <gtest/gtest.h>

TEST(CdTrackPathTest, JoinsDriveAndTwoDigitTrackNumber)
{
    const struct {
        const char* pszDrive;
        int nTrack;
        const char* pszPath;
    } kCases[] = {
        {"/dev/sr0/", 0, "/dev/sr0/Track01.cda"},
        {"/dev/sr0/", 9, "/dev/sr0/Track10.cda"},
        {"/dev/sr0/", -1, "/dev/sr0/Track00.cda"},
        {"/dev/sr0/", 99, "/dev/sr0/Track100.cda"},
        {"", 0, "Track01.cda"},
        {"/tmp/100%/disc.cue/", 1, "/tmp/100%/disc.cue/Track02.cda"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(CdTrackPath(c.pszDrive, c.nTrack), c.pszPath) << c.pszDrive << " " << c.nTrack;
}
