/*
 * Opens a disc or image with libcdio, finds the sectors of one audio track and hands them out in
 * order. Open() sets the range from m_nFirst up to, but not including, m_nEnd, and Read() moves
 * m_nNext through it. For a drive a cd-paranoia reader is layered on the libcdio handle; for an
 * image m_pParanoia stays null, and that is how Read() picks its way.
 */
#include "CdTrackReader.h"

#include "sound/CdioLog.h"

#include <cdio/cdio.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr std::size_t kSectorSamples = CCdTrackReader::kSectorFrames * CCdTrackReader::kChannels;
constexpr int kParanoiaRetries = 20;

void IgnoreProgress(long, paranoia_cb_mode_t) {}

bool IsImage(const CdIo_t* pCdio)
{
    const driver_id_t id = cdio_get_driver_id(pCdio);
    return id == DRIVER_BINCUE || id == DRIVER_CDRDAO || id == DRIVER_NRG;
}

} // namespace

CCdTrackReader::~CCdTrackReader()
{
    Close();
}

bool CCdTrackReader::Open(const std::string& strDrive, int nTrack, std::string& strError)
{
    SilenceCdioLog();
    Close();
    std::string strSource = strDrive;
    // The size test keeps a lone "/" from becoming an empty source.
    if (strSource.size() > 1 && strSource.back() == '/')
        strSource.pop_back();
    // An empty source would make libcdio pick a drive of its own.
    m_pCdio = strSource.empty() ? nullptr : cdio_open(strSource.c_str(), DRIVER_UNKNOWN);
    if (!m_pCdio) {
        strError = tr("Can't open the CD drive \"%1\".").arg(QString::fromStdString(strSource)).toStdString();
        return false;
    }

    const track_t nFirst = cdio_get_first_track_num(m_pCdio);
    const track_t nTracks = cdio_get_num_tracks(m_pCdio);
    if (nFirst == CDIO_INVALID_TRACK || nTracks == CDIO_INVALID_TRACK) {
        strError = tr("There is no audio CD in \"%1\".").arg(QString::fromStdString(strSource)).toStdString();
        Close();
        return false;
    }
    // With first track 1 and 12 tracks, 12 passes and 13 is refused. The range is tested before
    // the cast, since track_t has only eight bits and 257 would turn into 1.
    if (nTrack < nFirst || nTrack >= nFirst + nTracks
        || cdio_get_track_format(m_pCdio, static_cast<track_t>(nTrack)) != TRACK_FORMAT_AUDIO) {
        strError = tr("The CD in \"%1\" has no audio track %2.")
                       .arg(QString::fromStdString(strSource), QString::number(nTrack))
                       .toStdString();
        Close();
        return false;
    }
    m_nFirst = cdio_get_track_lsn(m_pCdio, static_cast<track_t>(nTrack));
    m_nEnd = cdio_get_track_last_lsn(m_pCdio, static_cast<track_t>(nTrack)) + 1;
    m_nNext = m_nFirst;
    // Refusing an empty or reversed range keeps m_nEnd - m_nNext in Read() from going negative.
    if (m_nFirst == CDIO_INVALID_LSN || m_nEnd <= m_nFirst) {
        strError = tr("Can't find track %1 on the CD in \"%2\".")
                       .arg(QString::number(nTrack), QString::fromStdString(strSource))
                       .toStdString();
        Close();
        return false;
    }

    if (!IsImage(m_pCdio)) {
        m_pDrive = cdio_cddap_identify_cdio(m_pCdio, CDDA_MESSAGE_FORGETIT, nullptr);
        if (!m_pDrive || cdio_cddap_open(m_pDrive) != 0) {
            strError =
                tr("Can't read audio from the CD in \"%1\".").arg(QString::fromStdString(strSource)).toStdString();
            Close();
            return false;
        }
        m_pParanoia = cdio_paranoia_init(m_pDrive);
        // All of paranoia's checks except never-skip, so a damaged spot is given up after the
        // retries instead of being tried without end.
        cdio_paranoia_modeset(m_pParanoia, PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
        // Paranoia keeps a read position of its own, which has to start where m_nNext does.
        cdio_paranoia_seek(m_pParanoia, m_nFirst, SEEK_SET);
    }
    return true;
}

bool CCdTrackReader::Read(std::size_t nSectors, std::vector<std::int16_t>& samples)
{
    // With 2 sectors left and 4 asked for, 2 are read, which is 2352 samples. At the end the count
    // is 0, and samples comes back empty with true.
    const std::size_t nCount = std::min(nSectors, static_cast<std::size_t>(m_nEnd - m_nNext));
    samples.resize(nCount * kSectorSamples);
    if (nCount == 0)
        return true;

    if (m_pParanoia) {
        // cd-paranoia hands out samples in the machine's own byte order.
        for (std::size_t i = 0; i < nCount; ++i) {
            const std::int16_t* pSector = cdio_paranoia_read_limited(m_pParanoia, IgnoreProgress, kParanoiaRetries);
            if (!pSector)
                return false;
            // Copied at once, because the sector lies in paranoia's own buffer, which later reads
            // reuse.
            std::memcpy(samples.data() + i * kSectorSamples, pSector, kSectorSamples * sizeof(std::int16_t));
        }
    } else {
        // Raw sectors hold little-endian samples.
        if (cdio_read_audio_sectors(m_pCdio, samples.data(), m_nNext, static_cast<std::uint32_t>(nCount))
            != DRIVER_OP_SUCCESS)
            return false;
        if constexpr (std::endian::native == std::endian::big)
            for (std::int16_t& nSample : samples) {
                // Swapped as unsigned, so that the shift does not drag the sign bit along: 0x1234
                // becomes 0x3412.
                const auto nBits = static_cast<std::uint16_t>(nSample);
                nSample = static_cast<std::int16_t>(static_cast<std::uint16_t>(nBits >> 8 | nBits << 8));
            }
    }
    m_nNext += static_cast<int>(nCount);
    return true;
}

void CCdTrackReader::Close()
{
    // Freed from the top layer down, as paranoia works on the drive and the drive on the libcdio
    // handle. The pointers are then cleared, so Close() can run again from Open() or the
    // destructor.
    if (m_pParanoia)
        cdio_paranoia_free(m_pParanoia);
    // The drive would destroy the libcdio handle with it; that is ours.
    if (m_pDrive)
        cdio_cddap_close_no_free_cdio(m_pDrive);
    if (m_pCdio)
        cdio_destroy(m_pCdio);
    m_pParanoia = nullptr;
    m_pDrive = nullptr;
    m_pCdio = nullptr;
}
