/*
 * Drives the CD controls of the dialog with simulated clicks and key presses, while m_drives
 * supplies the drives and track counts. The fixture presets two drives with discs, and some tests
 * change that before Start() or behind the running dialog, so what is shown depends on when the
 * dialog last counted. Results are read from the widgets, from the form, from the entry Day(3),
 * and from the recorded messages, counts and opened files.
 */
#include "WakeDlgFixture.h"

namespace {

class CdControlsTest : public WakeDlgTest {
protected:
    CdControlsTest()
    {
        // Each text ends in a slash because a track name is put straight after it, as in
        // "/dev/sr1/Track02.cda".
        m_drives.m_drives = {"/dev/sr0/", "/dev/sr1/"};
        m_drives.m_tracks = {{"/dev/sr0/", 12}, {"/dev/sr1/", 3}};
    }
    QStringList TrackItems() const
    {
        QStringList items;
        for (int i = 0; i < TrackList()->count(); ++i)
            items << TrackList()->itemText(i);
        return items;
    }
};

TEST_F(CdControlsTest, StartUpListsDrivesAndTracks)
{
    Start();
    ASSERT_EQ(DriveList()->count(), 2);
    EXPECT_EQ(DriveList()->item(0)->text(), "/dev/sr0/");
    EXPECT_EQ(DriveList()->item(1)->text(), "/dev/sr1/");
    EXPECT_EQ(DriveList()->currentRow(), 0);
    EXPECT_EQ(TrackItems(), QStringList({"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"}));
    EXPECT_EQ(TrackList()->currentText(), "01");
    // Tracks are stored from zero: the item "01" is track 0.
    EXPECT_EQ(m_dlg->Form().nTrack, 0);
    EXPECT_EQ(Day(3).m_nTrack, 0);
    EXPECT_TRUE(Item(IDC_CD)->isEnabled());
    EXPECT_TRUE(Item(IDC_TRACK)->isEnabled());
    EXPECT_TRUE(Button(IDC_BEEP)->isChecked()); // the radio stays as the entry has it
    EXPECT_TRUE(m_messages.m_shown.empty());
}

TEST_F(CdControlsTest, StartUpWithoutADiscSaysSoAndChecksBeep)
{
    m_drives.m_tracks.clear();
    Start();
    EXPECT_EQ(m_messages.Texts(), QStringList{"Can't Detect Audio CD"});
    EXPECT_TRUE(Button(IDC_BEEP)->isChecked());
    EXPECT_FALSE(Item(IDC_CD)->isEnabled());
    EXPECT_FALSE(Item(IDC_TRACK)->isEnabled());
    EXPECT_TRUE(Item(IDC_DRIVE)->isEnabled());
    EXPECT_TRUE(Item(IDC_CD_REFRESH)->isEnabled());
    EXPECT_EQ(TrackList()->count(), 0);
}

TEST_F(CdControlsTest, DiscPutInAnotherDriveIsFoundOnceThatDriveIsPicked)
{
    // No disc at start: the drive list stays usable, or Refresh could only
    // ever look in the first drive.
    m_drives.m_tracks.clear();
    Start();
    // The disc appears while the dialog is running, so nothing shows until Refresh counts the
    // drive picked below.
    m_drives.m_tracks = {{"/dev/sr1/", 3}};
    DriveList()->setFocus();
    QTest::keyClick(DriveList(), Qt::Key_Down);
    EXPECT_EQ(Day(3).m_nDrive, 1);
    ExpectRefreshFinds(3);
    EXPECT_EQ(m_drives.m_counted.back(), "/dev/sr1/");
    EXPECT_EQ(TrackItems(), QStringList({"01", "02", "03"}));
}

TEST_F(CdControlsTest, RefreshSwitchesToCdOrToBeep)
{
    Start();
    for (const int nTracks : {2, 0}) {
        SCOPED_TRACE(nTracks);
        // The first pass replaces the 12 tracks with 2. The second starts from the CD state that
        // leaves and must fall back to Beep.
        m_drives.m_tracks["/dev/sr0/"] = nTracks;
        ExpectRefreshFinds(nTracks);
    }
}

TEST_F(CdControlsTest, NoDriveAtAllRefreshFindsNothing)
{
    m_drives.m_drives.clear();
    Start();
    EXPECT_TRUE(m_messages.m_shown.empty());
    ExpectRefreshFinds(0);
    EXPECT_EQ(m_drives.m_counted, std::vector<std::string>{""});
}

TEST_F(CdControlsTest, PickingADriveStoresItsIndexOnly)
{
    Start();
    // With no position given, the click lands in the middle of the viewport. Down then ends on row
    // 1 whether row 0 or row 1 was current, since row 1 is the last.
    QTest::mouseClick(DriveList()->viewport(), Qt::LeftButton);
    DriveList()->setFocus();
    QTest::keyClick(DriveList(), Qt::Key_Down);
    EXPECT_EQ(DriveList()->currentRow(), 1);
    EXPECT_EQ(Day(3).m_nDrive, 1);
    EXPECT_EQ(TrackList()->count(), 12); // not recounted until refresh
    EXPECT_EQ(Day(3).m_nMediaKind, MEDIA_BEEP);
}

TEST_F(CdControlsTest, PickingATrackStoresItAndSwitchesToCd)
{
    Start();
    TrackList()->setFocus();
    QTest::keyClick(TrackList(), Qt::Key_Down); // a closed list steps and activates
    QTest::keyClick(TrackList(), Qt::Key_Down);
    EXPECT_EQ(m_dlg->Form().nTrack, 2);
    EXPECT_EQ(Day(3).m_nTrack, 2);
    EXPECT_EQ(Day(3).m_nMediaKind, MEDIA_CD);
    EXPECT_TRUE(Button(IDC_CD)->isChecked());
    EXPECT_EQ(TrackList()->currentText(), "03");
}

TEST_F(CdControlsTest, CdTestOpensTheTrackOfTheCurrentSelection)
{
    Start();
    TrackList()->setFocus();
    QTest::keyClick(TrackList(), Qt::Key_Down);
    DriveList()->setFocus();
    QTest::keyClick(DriveList(), Qt::Key_Down);
    Click(IDC_TEST);
    // One step down in each list gives track index 1, named "Track02", and the second drive. No
    // refresh came between, so the track picked while the first drive was current still counts.
    EXPECT_EQ(m_opener.m_opened, std::vector<std::string>{"/dev/sr1/Track02.cda"});
    EXPECT_EQ(Day(3).m_nDrive, 1);
    EXPECT_TRUE(m_dlg->AlarmRun().IsTesting());
}

} // namespace
