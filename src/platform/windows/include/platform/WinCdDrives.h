#pragma once

#include "alarm/CdDrives.h"

// The CD-ROM drives of the machine, each as its root ("D:\"), in drive
// letter order, and the tracks of an audio disc as the shell shows them
// (Track01.cda and so on): 0 without a disc or for a data disc. An empty
// drive fails without asking the user for a disc once the program has
// turned the system's critical-error boxes off (SetErrorMode).
class CWinCdDrives : public CCdDrives {
public:
    std::vector<std::string> ScanDrives() override;
    int CountTracks(const std::string& strDrive) override;
};
