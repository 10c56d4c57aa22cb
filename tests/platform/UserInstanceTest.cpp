#include "platform/UserInstance.h"

#include "TemporaryXdgHome.h"

#include <QDir>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

namespace {

const std::string kHelper = DOZEMARK_INSTANCE_HELPER;

// The service as the program uses it: in the user's runtime folder, with
// the engine's command lines both ways.
TEST(UserInstanceTest, FirstInTheRuntimeFolderReceivesALaterStartsCommandLine)
{
    CTemporaryXdgHome runtime("XDG_RUNTIME_DIR");
    ASSERT_EQ(::mkdir(QFile::encodeName(runtime.Xdg()).constData(), 0700), 0);
    CUserInstance instance;
    ASSERT_EQ(instance.Claim({{"dozemark"}, "/"}, 3000), COneInstance::EClaim::First) << instance.Failure();
    std::vector<CCommandLine> received;
    instance.SetReceiver([&](const CCommandLine& command) { received.push_back(command); });

    // A later start in the same folder, as the helper claims with a folder given.
    QProcess later;
    later.setWorkingDirectory(QStringLiteral("/"));
    later.start(QString::fromStdString(kHelper),
                {runtime.Xdg(), QStringLiteral("--run"), QStringLiteral("r\u00e9veil.dzm")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.empty(); }, 10000))
        << later.readAllStandardError().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return later.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(later.readAllStandardOutput(), "handed-over\n");
    const CCommandLine expected{{kHelper, QFile::encodeName(runtime.Xdg()).toStdString(), "--run", "r\xc3\xa9veil.dzm"},
                                "/"};
    EXPECT_EQ(received, std::vector<CCommandLine>{expected});
}

TEST(UserInstanceTest, WithoutAFolderOfItsOwnItCannotTell)
{
    // No runtime folder, and a temporary folder that is a file.
    CTemporaryXdgHome runtime("XDG_RUNTIME_DIR");
    CTemporaryXdgHome temp("TMPDIR");
    QFile file(temp.Xdg());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    CUserInstance instance;
    EXPECT_EQ(instance.Claim({{"dozemark"}, "/"}, 3000), COneInstance::EClaim::Unknown);
    EXPECT_NE(instance.Failure().find("Cannot make the folder " + QFile::encodeName(temp.Xdg()).toStdString()),
              std::string::npos)
        << instance.Failure();
    // Nothing ever comes.
    instance.SetReceiver([](const CCommandLine&) { ADD_FAILURE() << "a command came"; });
}

} // namespace
