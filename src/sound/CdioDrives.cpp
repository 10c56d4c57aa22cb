/*
 * Finds the CD drives through libcdio and counts the audio tracks on a disc. A scan resolves each
 * device to its real path, sorts the list, drops duplicates and returns every drive with a
 * trailing slash. Counting takes such a string, removes the slash again and opens the source
 * afresh on each call, so no handle is kept between calls.
 */
#include "sound/CdioDrives.h"

#include "sound/CdioLog.h"

#include <cdio/cdio.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

struct CdioCloser {
    void operator()(CdIo_t* pCdio) const { cdio_destroy(pCdio); }
};

std::string RealPath(const std::string& strPath)
{
    // With the error code overload a path that cannot be resolved throws nothing and is kept as it
    // was.
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(strPath, error);
    return error ? strPath : real.string();
}

// /dev/sr2 before /dev/sr10.
bool DeviceOrder(const std::string& a, const std::string& b)
{
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

} // namespace

CCdioDrives::CCdioDrives()
{
    SilenceCdioLog();
}

std::vector<std::string> CCdioDrives::ScanDrives()
{
    std::vector<std::string> devices;
    char** ppDevices = cdio_get_devices(DRIVER_DEVICE);
    if (ppDevices) {
        for (char** pp = ppDevices; *pp; ++pp)
            devices.push_back(RealPath(*pp));
        cdio_free_device_list(ppDevices);
    }
    // Links to one device have become equal strings by now, and sorting puts them side by side,
    // which std::unique needs.
    std::sort(devices.begin(), devices.end(), DeviceOrder);
    devices.erase(std::unique(devices.begin(), devices.end()), devices.end());

    std::vector<std::string> drives;
    for (const std::string& strDevice : devices)
        drives.push_back(strDevice + "/");
    return drives;
}

int CCdioDrives::CountTracks(const std::string& strDrive)
{
    std::string strSource = strDrive;
    if (!strSource.empty() && strSource.back() == '/')
        strSource.pop_back();
    // libcdio takes an empty source to mean the default drive.
    if (strSource.empty())
        return 0;

    const std::unique_ptr<CdIo_t, CdioCloser> pCdio(cdio_open(strSource.c_str(), DRIVER_UNKNOWN));
    if (!pCdio)
        return 0;
    const track_t nFirst = cdio_get_first_track_num(pCdio.get());
    const track_t nTracks = cdio_get_num_tracks(pCdio.get());
    // Without a disc both read as CDIO_INVALID_TRACK.
    if (nFirst == CDIO_INVALID_TRACK || nTracks == CDIO_INVALID_TRACK || nFirst + nTracks - 1 > CDIO_CD_MAX_TRACKS)
        return 0;

    int nAudio = 0;
    // Numbering need not start at 1: a first track of 3 with 4 tracks visits 3 to 6.
    for (int nTrack = nFirst; nTrack < nFirst + nTracks; ++nTrack)
        if (cdio_get_track_format(pCdio.get(), static_cast<track_t>(nTrack)) == TRACK_FORMAT_AUDIO)
            ++nAudio;
    return nAudio;
}
