#pragma once

#include <string>

// The path of the entry that stands for a track of the disc in a drive: the
// drive text, "Track", the one-based track number (nTrack + 1) with at least
// two digits, and ".cda". "/dev/sr0/" and 0 give "/dev/sr0/Track01.cda";
// an index of -1 (no track chosen) gives Track00.cda.
std::string CdTrackPath(const std::string& strDrive, int nTrack);
