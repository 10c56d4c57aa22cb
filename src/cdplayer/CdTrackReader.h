#pragma once

#include <QCoreApplication>

#include <cstdint>
#include <string>
#include <vector>

struct _CdIo;
struct cdrom_drive_s;
struct cdrom_paranoia_s;

// Reads one audio track of a disc as 44.1 kHz stereo samples. Drives are
// read through cd-paranoia, which verifies and repairs what the drive
// delivers; disc images are read sector by sector.
class CCdTrackReader {
    Q_DECLARE_TR_FUNCTIONS(CCdTrackReader)

public:
    static constexpr unsigned kRate = 44100;
    static constexpr unsigned kChannels = 2;
    static constexpr std::size_t kSectorFrames = 588;

    CCdTrackReader() = default;
    ~CCdTrackReader();
    CCdTrackReader(const CCdTrackReader&) = delete;
    CCdTrackReader& operator=(const CCdTrackReader&) = delete;

    // Opens the disc in strDrive (a device or an image path, a trailing "/"
    // ignored) at the start of audio track nTrack (one-based). On failure
    // strError tells the user why, in the user's language (UTF-8).
    bool Open(const std::string& strDrive, int nTrack, std::string& strError);

    // Reads the next sectors of the track, at most nSectors, into samples
    // (native-endian, interleaved). Leaves samples empty at the end of the
    // track. False when the disc could not be read.
    bool Read(std::size_t nSectors, std::vector<std::int16_t>& samples);

    std::int64_t TrackFrames() const { return static_cast<std::int64_t>(m_nEnd - m_nFirst) * kSectorFrames; }

private:
    void Close();

    _CdIo* m_pCdio = nullptr;
    cdrom_drive_s* m_pDrive = nullptr;
    cdrom_paranoia_s* m_pParanoia = nullptr;
    int m_nFirst = 0; // first sector of the track
    int m_nNext = 0;  // next sector to read
    int m_nEnd = 0;   // one past the last sector
};
