#include "WakeDlgFixture.h"

#include "../sound/CdImage.h"
#include "sound/CdioDrives.h"

#include <QTemporaryDir>

namespace {

// A machine whose one drive holds a disc image: the image's path stands
// where a drive text goes, and the tracks are counted by libcdio.
class CImageDrives : public CCdDrives {
public:
    std::string m_strDrive;
    CCdioDrives m_cdio;
    std::vector<std::string> ScanDrives() override { return {m_strDrive}; }
    int CountTracks(const std::string& strDrive) override { return m_cdio.CountTracks(strDrive); }
};

class CdImageTest : public WakeDlgTest {
protected:
    QTemporaryDir m_dir;
    CImageDrives m_imageDrives;

    ~CdImageTest() override { m_dlg.reset(); } // before the drives it uses

    // Puts a disc of those tracks (0: a data track) in the drive.
    std::string InsertDisc(const std::vector<int>& tones)
    {
        return WriteCdImage(m_dir.path().toStdString(), tones, 1) + "/";
    }
};

TEST_F(CdImageTest, TracksOfARealImageFillTheListAndPlayThroughTheOpener)
{
    m_imageDrives.m_strDrive = InsertDisc({440, 1000, 0, 660});
    Start(m_imageDrives);
    EXPECT_TRUE(m_messages.m_shown.empty());
    // Three audio tracks; the data track is not one.
    ASSERT_EQ(TrackList()->count(), 3);
    EXPECT_EQ(TrackList()->itemText(2), "03");
    EXPECT_TRUE(Item(IDC_CD)->isEnabled());

    TrackList()->setFocus();
    QTest::keyClick(TrackList(), Qt::Key_Down);
    EXPECT_TRUE(Button(IDC_CD)->isChecked());
    Click(IDC_TEST);
    EXPECT_EQ(m_opener.m_opened, std::vector<std::string>{m_imageDrives.m_strDrive + "Track02.cda"});
}

TEST_F(CdImageTest, RefreshFollowsTheDiscInTheDrive)
{
    m_imageDrives.m_strDrive = InsertDisc({440, 1000, 0, 660});
    Start(m_imageDrives);
    const struct {
        std::vector<int> tones;
        int nTracks;
    } discs[] = {{{0}, 0}, {{440, 880}, 2}}; // a data disc, then an audio one
    for (const auto& disc : discs) {
        SCOPED_TRACE(disc.nTracks);
        InsertDisc(disc.tones);
        ExpectRefreshFinds(disc.nTracks);
    }
}

} // namespace
