#pragma once

#include "alarm/CdDrives.h"

// The optical drives as libcdio finds them. A drive text is the device's
// path followed by "/"; CountTracks also takes the path of a disc image
// (.cue, .toc, .nrg) followed by "/" in its place.
class CCdioDrives : public CCdDrives {
public:
    // Silences libcdio's logging before anything else touches libcdio.
    CCdioDrives();
    // Devices reached through several names (such as /dev/cdrom and
    // /dev/sr0) are listed once, by their real path.
    std::vector<std::string> ScanDrives() override;
    // Counts the tracks that hold audio; data tracks are not counted.
    int CountTracks(const std::string& strDrive) override;
};
