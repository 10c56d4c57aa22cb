#include "platform/SystemTimeZone.h"

#include "../schedule/ScopedTimeZone.h"
#include "schedule/Time.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The system's zone file replaced, as setting the zone does: the change is
// told once, not again for the same zone, and Switch has local times read
// in the new zone; a zone the user gave by TZ is kept.
TEST(SystemTimeZoneTest, AReplacedZoneFileIsToldAndSwitchedTo)
{
    const ScopedTimeZone tz("Europe/Berlin"); // restored afterwards
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString strZone = dir.filePath(QStringLiteral("localtime"));
    int nReplaced = 0;
    const auto replaceWith = [&](const char* pszZone) {
        const QString strNew = dir.filePath(QStringLiteral("localtime.new"));
        QFile::remove(strNew);
        ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/share/zoneinfo/") + QLatin1String(pszZone), strNew));
        // The C library reads a zone file again only when its inode or its
        // time differs; copies of zone files share their time, and a freed
        // inode comes back.
        QFile copy(strNew);
        ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
        ASSERT_TRUE(copy.setFileTime(QDateTime::currentDateTime().addSecs(++nReplaced),
                                     QFileDevice::FileModificationTime));
        copy.close();
        ASSERT_TRUE(std::rename(QFile::encodeName(strNew).constData(), QFile::encodeName(strZone).constData()) == 0);
    };
    replaceWith("Europe/Berlin");

    CSystemTimeZone zone(strZone, true);
    int nTold = 0;
    zone.SetChangedHandler([&] { ++nTold; });
    replaceWith("America/New_York");
    EXPECT_TRUE(QTest::qWaitFor([&] { return nTold == 1; }, 5000));
    zone.Switch();
    EXPECT_EQ(CTime(2026, 12, 16, 7, 0, 0).GetTime(), 1797422400); // 12:00 UTC
    replaceWith("America/New_York");                               // the same zone again
    QTest::qWait(300);
    EXPECT_EQ(nTold, 1);
    replaceWith("Asia/Tokyo");
    EXPECT_TRUE(QTest::qWaitFor([&] { return nTold == 2; }, 5000));
    zone.Switch();
    EXPECT_EQ(CTime(2026, 12, 16, 7, 0, 0).GetTime(), 1797372000); // 22:00 UTC the day before

    // Not followed: nothing is told, and Switch keeps the zone.
    CSystemTimeZone kept(strZone, false);
    int nKeptTold = 0;
    kept.SetChangedHandler([&] { ++nKeptTold; });
    replaceWith("Europe/Berlin");
    QTest::qWait(300);
    kept.Switch();
    EXPECT_EQ(nKeptTold, 0);
    EXPECT_EQ(CTime(2026, 12, 16, 7, 0, 0).GetTime(), 1797372000);
}

} // namespace
