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

    void StartWithImage()
    {
        m_imageDrives.m_strDrive = WriteCdImage(m_dir.path().toStdString(), {440, 1000, 0, 660}, 1) + "/";
        m_dlg = std::make_unique<CWakeDlg>(
            CWakeServices{m_clock, m_messages, m_files, m_tone, m_imageDrives, m_opener, m_tray, m_alarmTimer,
                          m_notifier, m_settings, m_autostart, m_weekKeeper});
        m_dlg->OnInitDialog();
        m_dlg->show();
    }
};

TEST_F(CdImageTest, TracksOfARealImageFillTheListAndPlayThroughTheOpener)
{
    StartWithImage();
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
    StartWithImage();
    // A data disc: no audio track.
    WriteCdImage(m_dir.path().toStdString(), {0}, 1);
    Click(IDC_CD_REFRESH);
    EXPECT_EQ(m_messages.Texts(), QStringList{"No Audio CD Detected"});
    EXPECT_TRUE(Button(IDC_BEEP)->isChecked());
    EXPECT_EQ(TrackList()->count(), 0);
    EXPECT_FALSE(Item(IDC_CD)->isEnabled());
    // An audio disc again.
    WriteCdImage(m_dir.path().toStdString(), {440, 880}, 1);
    Click(IDC_CD_REFRESH);
    EXPECT_EQ(TrackList()->count(), 2);
    EXPECT_TRUE(Button(IDC_CD)->isChecked());
    EXPECT_EQ(Day(3).m_nMediaKind, MEDIA_CD);
    EXPECT_TRUE(Item(IDC_CD)->isEnabled());
}

} // namespace
