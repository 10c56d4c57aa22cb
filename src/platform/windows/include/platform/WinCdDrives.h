#pragma once

#include <string>
#include <vector>

// The CD-ROM drives of the machine, each as its root ("D:\"), in drive
// letter order.
std::vector<std::wstring> ScanCdDriveRoots();

// The tracks of the audio disc in the drive with that root, as the shell
// shows them (Track01.cda and so on); 0 without a disc or for a data disc.
int CountCdTracks(const std::wstring& strRoot);
