#pragma once

#include <string>
#include <vector>

// The optical drives of the machine and the audio tracks of their discs.
class CCdDrives {
public:
    virtual ~CCdDrives() = default;
    // The drive text of every optical drive, in device order, as CdTrackPath
    // joins it with a track: on POSIX the device's path followed by "/"
    // ("/dev/sr0/"), on Windows the drive's root ("D:\"). UTF-8 (on POSIX,
    // the path's bytes).
    virtual std::vector<std::string> ScanDrives() = 0;
    // The number of audio tracks of the disc in the drive with that drive
    // text; 0 when the drive cannot be opened, holds no disc or a data disc.
    virtual int CountTracks(const std::string& strDrive) = 0;
};
