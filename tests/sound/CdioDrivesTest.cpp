/*
 * Checks drive listing and track counting against small disc images written to a temporary folder
 * and against whatever drives the machine has.
 */
#include "CdImage.h"
#include "sound/CdioDrives.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace {

class CdioDrivesTest : public ::testing::Test {
protected:
    QTemporaryDir m_dir;
    // Initialised from m_dir, so it has to stay declared after it.
    const std::string m_strDir = m_dir.path().toStdString();
    CCdioDrives m_drives;
};

} // namespace

TEST_F(CdioDrivesTest, CountsOnlyTheAudioTracksOfAnImage)
{
    // The 0 entry makes a data track, so four tracks give a count of three.
    const std::string strCue = WriteCdImage(m_strDir, {440, 0, 1000, 1500}, 1);
    // A drive text ends in a slash; the count is the same with or without it.
    EXPECT_EQ(m_drives.CountTracks(strCue + "/"), 3);
    EXPECT_EQ(m_drives.CountTracks(strCue), 3);
}

TEST_F(CdioDrivesTest, DataOnlyImageHasNoTracks)
{
    EXPECT_EQ(m_drives.CountTracks(WriteCdImage(m_strDir, {0}, 1) + "/"), 0);
}

// libcdio's own handler would print these failures, and end the process on
// the directory's read error.
TEST_F(CdioDrivesTest, WhatCannotBeOpenedCountsZeroQuietly)
{
    const std::string kDrives[] = {"", "/", m_strDir + "/missing.cue/", m_strDir + "/", "/dev/null/"};
    for (const std::string& strDrive : kDrives) {
        // Capturing starts afresh for each drive, so output is blamed on the right one.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(m_drives.CountTracks(strDrive), 0) << strDrive;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << strDrive;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << strDrive;
    }
}

TEST_F(CdioDrivesTest, ScannedDrivesAreDistinctDriveTexts)
{
    // A machine without drives gives an empty list, which passes.
    const std::vector<std::string> drives = m_drives.ScanDrives();
    EXPECT_EQ(std::set<std::string>(drives.begin(), drives.end()).size(), drives.size());
    for (const std::string& strDrive : drives) {
        // More than one character rules out a lone "/".
        EXPECT_TRUE(strDrive.size() > 1 && strDrive.front() == '/' && strDrive.back() == '/') << strDrive;
        const int nTracks = m_drives.CountTracks(strDrive);
        EXPECT_TRUE(nTracks >= 0 && nTracks <= 99) << strDrive << " " << nTracks;
    }
}
