/*
 * Sets instances claiming the same folder against each other, as helper processes and in this
 * process, and checks which becomes the first, what it receives, and who has the place after a
 * first dies or hangs. CHelper runs the helper program and gathers its output; the fixture can be
 * a first itself and collects commands in m_received. As this process is often the serving side,
 * tests wait in WaitUntil, which keeps the event loop running for sockets, child processes and the
 * receiver alike. The last tests change the environment and check which folder is chosen for the
 * user.
 */
#include "platform/SingleInstance.h"

#include "PrintStartCommand.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The longest a single wait may take. A wait that succeeds ends as soon as its condition holds, so
// a large value only slows failing tests.
constexpr int kWaitMs = 10000;
const QByteArray kHelper = QByteArrayLiteral(DOZEMARK_INSTANCE_HELPER);

// Runs the event loop until done() holds; false when kWaitMs passed first.
bool WaitUntil(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(kWaitMs);
    // Wakes the loop now and then to look at the deadline.
    QTimer tick;
    tick.start(10);
    // The condition comes before the deadline, so one that already holds returns at once, and one
    // met by the last round of events still counts.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// An sh word that prints bytes back, every byte an octal escape.
QString ShellBytes(const QByteArray& bytes)
{
    // "/" (47) becomes \057 and 0xff becomes \377. Three digits are needed, or a digit following a
    // short escape would be read as part of it. The double quotes keep blanks, inner line breaks
    // and an empty result within one argument. The shell strips line breaks at the end of $(...),
    // so bytes passed here must not end in one.
    QString str = QStringLiteral("\"$(printf '");
    for (const char c : bytes)
        str += QStringLiteral("\\%1").arg(static_cast<unsigned char>(c), 3, 8, QLatin1Char('0'));
    return str + QStringLiteral("')\"");
}

// Resolves symbolic links, so that the expected working folder is the real path even when the
// temporary folder is reached through a link. Gives an empty array when the path does not exist.
QByteArray RealPath(const QByteArray& path)
{
    char szReal[PATH_MAX];
    return realpath(path.constData(), szReal) ? QByteArray(szReal) : QByteArray();
}

// The helper program claiming in a folder. It runs through sh, so that its
// arguments and working folder are raw bytes; QProcess encodes text only.
class CHelper {
public:
    // Builds "cd DIR && exec HELPER FOLDER ARGS...". If cd fails, the helper never starts and sh
    // ends with an error. The first of args becomes the helper's argv[2], the place where it looks
    // for --wait-for-go.
    CHelper(const QString& strFolder, const QList<QByteArray>& args, const QByteArray& workingDir = "/")
    {
        QString strScript = QStringLiteral("cd %1 && exec %2 %3")
                                .arg(ShellBytes(workingDir), ShellBytes(kHelper),
                                     ShellBytes(QFile::encodeName(strFolder)));
        for (const QByteArray& arg : args)
            strScript += QLatin1Char(' ') + ShellBytes(arg);
        m_process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), strScript});
    }

    // Kills a helper that a failed or finished test left running. SIGKILL also ends one that is
    // stopped, and the wait keeps QProcess from being destroyed while its child still runs.
    ~CHelper()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // Reading empties QProcess's buffer, so the pieces are gathered in m_output. Callers can
    // therefore compare everything printed since the start, however often they ask.
    QByteArray Output()
    {
        m_output += m_process.readAllStandardOutput();
        return m_output;
    }
    // Counts on the line break that ends the line before: "first\nreceived 2f\nreceived 2f\n"
    // gives 2. The "first" line always precedes, so no command is missed.
    qsizetype Received() { return Output().count("\nreceived "); }
    bool Finished() const { return m_process.state() == QProcess::NotRunning; }
    // -1 marks an end by a signal, which the helper's own codes 0, 2 and 64 cannot be mistaken
    // for.
    int ExitCode() const { return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1; }
    // Unlike Output(), this hands over only what came since the last call.
    QByteArray Errors() { return m_process.readAllStandardError(); }
    // The signal to the helper itself: sh is replaced by it.
    void Signal(int nSignal) const { kill(static_cast<pid_t>(m_process.processId()), nSignal); }
    // A first ends when its input ends.
    void EndInput() { m_process.closeWriteChannel(); }

    QProcess m_process;

private:
    QByteArray m_output;
};

// The command a first should receive from a CHelper made with the same values: the program's path
// as argv[0], the folder, then args, in the order the shell script passes them.
CStartCommand HelperCommand(const QString& strFolder, const QList<QByteArray>& args, const QByteArray& workingDir)
{
    return {QList<QByteArray>{kHelper, QFile::encodeName(strFolder)} + args, RealPath(workingDir)};
}

// Claimed by this process when it is to be the first. It must not turn up in m_received, which
// holds later starts' commands only.
const CStartCommand kOwnCommand{{"dozemark"}, "/"};

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString Folder() const { return m_dir.path(); }
    // Has to match the name CSingleInstance gives its socket, since tests connect to it, listen on
    // it and look for its file directly.
    QString SocketPath() const { return QStringLiteral("%1/dozemark-%2.sock").arg(Folder()).arg(geteuid()); }

    // This process as the first, collecting what it receives.
    void ClaimFirst(bool bReceive = true)
    {
        m_pFirst = std::make_unique<CSingleInstance>(Folder());
        ASSERT_EQ(m_pFirst->Claim(kOwnCommand), CSingleInstance::EClaim::First)
            << m_pFirst->ErrorString().toStdString();
        // Without a receiver the instance is claimed but its commands have nowhere to go yet,
        // which the test of waiting commands needs.
        if (bReceive)
            m_pFirst->SetReceiver([this](const CStartCommand& command) { m_received.append(command); });
    }

    // A helper's start hands its command to this process.
    void ExpectHandOver(const QList<QByteArray>& args)
    {
        const qsizetype nBefore = m_received.size();
        CHelper helper(Folder(), args);
        // Both conditions are needed: the helper may end on the acknowledgement before the
        // receiver here has been called, or the other way round.
        ASSERT_TRUE(WaitUntil([&] { return helper.Finished() && m_received.size() > nBefore; }))
            << helper.Output().toStdString() << helper.Errors().toStdString();
        EXPECT_EQ(helper.ExitCode(), 0);
        EXPECT_EQ(helper.Output(), "handed-over\n");
        // The wait accepts any growth; this catches a command delivered twice.
        ASSERT_EQ(m_received.size(), nBefore + 1);
        EXPECT_EQ(m_received.last(), HelperCommand(Folder(), args, "/"));
    }

    // Declared before m_pFirst and so destroyed after it: the folder with the lock and the socket
    // is still there while the instance goes.
    QTemporaryDir m_dir;
    std::unique_ptr<CSingleInstance> m_pFirst;
    QList<CStartCommand> m_received;
};

TEST_F(SingleInstanceTest, FirstReceivesLaterStartsRawCommandLineAndFolder)
{
    ClaimFirst();
    const QByteArray workingDir = QFile::encodeName(Folder()) + "/work \xff dir";
    ASSERT_EQ(mkdir(workingDir.constData(), 0700), 0);
    // Values that a detour through text or a shell would spoil: bytes that are not UTF-8, an empty
    // argument, a blank, a line break, and a bare "--".
    const QList<QByteArray> args{"--run", "week\xff\xfe.dzm", "", "two words", "line\nbreak", "--"};

    CHelper helper(Folder(), args, workingDir);
    ASSERT_TRUE(WaitUntil([&] { return helper.Finished() && !m_received.isEmpty(); }))
        << helper.Output().toStdString() << helper.Errors().toStdString();
    EXPECT_EQ(helper.ExitCode(), 0);
    EXPECT_EQ(helper.Output(), "handed-over\n");
    EXPECT_EQ(m_received, QList<CStartCommand>{HelperCommand(Folder(), args, workingDir)});
}

TEST_F(SingleInstanceTest, CommandsWaitForTheReceiverAndComeOneAtATime)
{
    ClaimFirst(false);
    // Acknowledged, though nobody takes it yet.
    {
        // The helper has ended before any receiver is set, so its success shows that the
        // acknowledgement does not depend on one.
        CHelper early(Folder(), {"early"});
        ASSERT_TRUE(WaitUntil([&] { return early.Finished(); }));
        EXPECT_EQ(early.ExitCode(), 0);
    }

    // The receiver waits in an event loop of its own for one more start.
    int nDepth = 0;
    // The deepest nesting seen. A receiver called again from within its own event loop would raise
    // it to 2.
    int nMaxDepth = 0;
    m_pFirst->SetReceiver([&](const CStartCommand& command) {
        nMaxDepth = std::max(nMaxDepth, ++nDepth);
        m_received.append(command);
        // Only the first command starts another helper; otherwise each delivery would lead to one
        // more. WaitUntil runs the loop inside the receiver, so the nested start is acknowledged
        // here, while its command has to wait until this call returns.
        if (m_received.size() == 1) {
            CHelper nested(Folder(), {"nested"});
            EXPECT_TRUE(WaitUntil([&] { return nested.Finished(); }));
            EXPECT_EQ(nested.ExitCode(), 0);
        }
        --nDepth;
    });
    ASSERT_TRUE(WaitUntil([&] { return m_received.size() == 2; }));
    EXPECT_EQ(nMaxDepth, 1);
    EXPECT_EQ(m_received, (QList<CStartCommand>{HelperCommand(Folder(), {"early"}, "/"),
                                                HelperCommand(Folder(), {"nested"}, "/")}));
}

TEST_F(SingleInstanceTest, SocketOfAKilledFirstIsReplaced)
{
    {
        CHelper crashed(Folder(), {});
        // The helper prints "first" after its claim has succeeded, so from here on its lock and
        // socket exist. Killing it earlier could leave nothing behind to replace.
        ASSERT_TRUE(WaitUntil([&] { return crashed.Output() == "first\n"; })) << crashed.Errors().toStdString();
        crashed.Signal(SIGKILL);
        ASSERT_TRUE(WaitUntil([&] { return crashed.Finished(); }));
    }
    // The case rests on this: SIGKILL gave the helper no chance to clean up, so the next claim
    // meets a socket file nobody listens on.
    ASSERT_TRUE(QFileInfo::exists(SocketPath()));

    ClaimFirst();
    ExpectHandOver({"after the crash"});
}

TEST_F(SingleInstanceTest, HungFirstIsNeitherReplacedNorActedOnLater)
{
    CHelper first(Folder(), {});
    ASSERT_TRUE(WaitUntil([&] { return first.Output() == "first\n"; })) << first.Errors().toStdString();
    // A stopped process keeps its lock and its listening socket. The system still accepts
    // connections for it, but no answer comes, which is how a hung first looks to a later start.
    first.Signal(SIGSTOP);

    CSingleInstance gaveUp(Folder());
    // 500 ms instead of the default limit. The claim must fail and not take the place, because the
    // stopped helper still holds it.
    EXPECT_EQ(gaveUp.Claim({{"gave up"}, "/"}, 500), CSingleInstance::EClaim::Failed);
    EXPECT_EQ(gaveUp.ErrorString(), QStringLiteral("no acknowledgement in time"));

    // Woken, it is still the first, and takes only the start that waited.
    first.Signal(SIGCONT);
    CHelper later(Folder(), {"later"});
    ASSERT_TRUE(WaitUntil([&] { return later.Finished() && first.Received() == 1; }))
        << first.Output().toStdString() << later.Errors().toStdString();
    EXPECT_EQ(later.ExitCode(), 0);
    // Ending the first makes its output final, so the count below also catches an abandoned "gave
    // up" command that would have been printed after "later".
    first.EndInput();
    ASSERT_TRUE(WaitUntil([&] { return first.Finished(); }));
    EXPECT_EQ(first.ExitCode(), 0);
    EXPECT_EQ(first.Received(), 1);
    EXPECT_TRUE(first.Output().contains(QByteArray("later").toHex()));
}

TEST_F(SingleInstanceTest, FirstDyingDuringHandOverLeavesThePlaceToTheLaterStart)
{
    // A stand-in first: the lock and the socket, in this process.
    const QByteArray lockPath = QFile::encodeName(QStringLiteral("%1/dozemark-%2.lock").arg(Folder()).arg(geteuid()));
    // O_CLOEXEC matters here: a flock belongs to the open file, which a child's inherited
    // descriptor would share. The helper started below would then keep the lock held after this
    // process closes its own descriptor.
    const int nLockFd = open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(nLockFd, 0);
    ASSERT_EQ(flock(nLockFd, LOCK_EX | LOCK_NB), 0);
    QLocalServer server;
    ASSERT_TRUE(server.listen(SocketPath()));

    CHelper later(Folder(), {});
    QLocalSocket* pConnection = nullptr;
    // Waits until bytes of the command have arrived, so that the break comes in the middle of the
    // hand-over and not before it. The connection belongs to the server and is not deleted here.
    ASSERT_TRUE(WaitUntil([&] {
        if (!pConnection)
            pConnection = server.nextPendingConnection();
        return pConnection && pConnection->bytesAvailable() > 0;
    })) << later.Errors().toStdString();
    // It dies with the command read and not answered.
    close(nLockFd);
    // Follows the release of the lock, so a helper that sees its connection break can already get
    // the place.
    pConnection->abort();
    server.close();

    // The helper started as a later one, found its first gone and claimed the place itself. The
    // next helper then shows that it also serves.
    ASSERT_TRUE(WaitUntil([&] { return later.Output() == "first\n"; })) << later.Errors().toStdString();
    CHelper last(Folder(), {"last"});
    ASSERT_TRUE(WaitUntil([&] { return last.Finished() && later.Received() == 1; }))
        << later.Output().toStdString() << last.Errors().toStdString();
    EXPECT_EQ(last.ExitCode(), 0);
    later.EndInput();
    ASSERT_TRUE(WaitUntil([&] { return later.Finished(); }));
    EXPECT_EQ(later.ExitCode(), 0);
}

// What the first does with a connection's bytes; which messages parse is
// StartMessageTest's.
TEST_F(SingleInstanceTest, OnlyWholeBoundedMessagesAreAnswered)
{
    ClaimFirst();
    constexpr quint32 kMax = CSingleInstance::kMaxMessage;
    // Fills a command's payload of two strings up to the bound.
    const QByteArray largest(kMax - 4 - (4 + 1) - 4, 'a');
    struct CCase {
        const char* pszName;
        QByteArray message;
        bool bAnswered;
    };
    // The second case announces 65536 bytes and sends 4096 more than that, so reading must stop
    // although the data keeps coming. The last case sits exactly on the bound and must still be
    // taken.
    const CCase kCases[] = {
        {"another protocol", "GET / HTTP/1.0\r\n\r\n", false},
        // A length of the bound itself, then more bytes than that.
        {"more than the bound streamed", "DZM1" + QByteArray::fromHex("00010000") + QByteArray(kMax + 4096, 'a'),
         false},
        {"largest command", EncodeStartMessage({{largest}, "/"}), true},
    };
    for (const CCase& c : kCases) {
        SCOPED_TRACE(c.pszName);
        const qsizetype nBefore = m_received.size();
        QLocalSocket client;
        QByteArray reply;
        // Gathers the reply as it arrives, since the first closes the connection afterwards.
        QObject::connect(&client, &QLocalSocket::readyRead, [&] { reply += client.readAll(); });
        client.connectToServer(SocketPath());
        ASSERT_TRUE(client.waitForConnected(kWaitMs));
        client.write(c.message);
        // Answered or not, a connection ends by being closed from the other side, so one wait
        // serves every case.
        ASSERT_TRUE(WaitUntil([&] { return client.state() == QLocalSocket::UnconnectedState; }));
        EXPECT_EQ(reply, c.bAnswered ? QByteArray("DZOK") : QByteArray());
        if (c.bAnswered) {
            ASSERT_TRUE(WaitUntil([&] { return m_received.size() == nBefore + 1; }));
            EXPECT_EQ(m_received.last(), (CStartCommand{{largest}, "/"}));
        }
    }
    ExpectHandOver({"after the garbage"});
    // The largest command and the one just handed over; the two bad messages delivered nothing.
    EXPECT_EQ(m_received.size(), 2);
}

TEST_F(SingleInstanceTest, SilentConnectionsDoNotHoldOffAHandOverAndAreDropped)
{
    ClaimFirst();
    // More than the first keeps at once; one stops halfway through its header.
    std::vector<std::unique_ptr<QLocalSocket>> silent;
    for (int i = 0; i < 20; ++i) {
        silent.push_back(std::make_unique<QLocalSocket>());
        silent.back()->connectToServer(SocketPath());
        ASSERT_TRUE(silent.back()->waitForConnected(kWaitMs));
    }
    // Six of the eight header bytes: the magic and half of the length. A started message must not
    // keep a connection open longer than silence does.
    silent.front()->write(QByteArray("DZM1\0\0", 6));
    const auto dropped = [&] {
        return std::count_if(silent.begin(), silent.end(),
                             [](const auto& pSocket) { return pSocket->state() == QLocalSocket::UnconnectedState; });
    };
    // Those over the limit go at once, the rest after the read timeout.
    const auto nOver = static_cast<qsizetype>(silent.size()) - CSingleInstance::kMaxConnections;
    ASSERT_TRUE(WaitUntil([&] { return dropped() >= nOver; }));
    // Exactly the surplus, 20 less kMaxConnections. A higher number would mean that connections
    // within the limit were dropped before their time.
    EXPECT_EQ(dropped(), nOver);

    ExpectHandOver({"past the silent ones"});
    // This passes only if the first's read timeout is shorter than kWaitMs.
    EXPECT_TRUE(WaitUntil([&] { return dropped() == static_cast<qsizetype>(silent.size()); }));
}

TEST_F(SingleInstanceTest, SimultaneousStartsGiveExactlyOneFirst)
{
    constexpr int kStarts = 3;
    for (int nRound = 0; nRound < 5; ++nRound) {
        SCOPED_TRACE(nRound);
        // A new folder for each round, so that no lock or socket of the round before decides who
        // is first.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        std::vector<std::unique_ptr<CHelper>> helpers;
        for (int i = 0; i < kStarts; ++i)
            helpers.push_back(std::make_unique<CHelper>(dir.path(), QList<QByteArray>{"--wait-for-go"}));
        // All helpers must be up before any is let go; otherwise their differing start-up times
        // would spread the claims and hide a race.
        ASSERT_TRUE(WaitUntil([&] {
            return std::all_of(helpers.begin(), helpers.end(), [](const auto& p) { return p->Output() == "ready\n"; });
        }));
        for (const auto& pHelper : helpers)
            pHelper->m_process.write("go\n");

        // The others end once handed over; the first stays until its input ends.
        const auto outputs = [&] {
            std::string str;
            for (const auto& pHelper : helpers)
                str += pHelper->Output().toStdString() + pHelper->Errors().toStdString() + "|";
            return str;
        };
        // One helper left running is not enough: it must also have printed the commands of the
        // other two. Two firsts would keep two helpers running, and a lost command would keep the
        // count below 2, so either lets the wait run out.
        ASSERT_TRUE(WaitUntil([&] {
            const auto nRunning = std::count_if(helpers.begin(), helpers.end(),
                                                [](const auto& p) { return !p->Finished(); });
            return nRunning == 1 && std::any_of(helpers.begin(), helpers.end(), [](const auto& p) {
                       return !p->Finished() && p->Received() == kStarts - 1;
                   });
        })) << outputs();
        for (const auto& pHelper : helpers) {
            if (pHelper->Finished()) {
                EXPECT_EQ(pHelper->ExitCode(), 0);
                EXPECT_EQ(pHelper->Output(), "ready\nhanded-over\n");
            } else {
                EXPECT_TRUE(pHelper->Output().startsWith("ready\nfirst\n")) << outputs();
                pHelper->EndInput();
                EXPECT_TRUE(WaitUntil([&] { return pHelper->Finished(); }));
                EXPECT_EQ(pHelper->ExitCode(), 0);
            }
        }
    }
}

// A claim does not create the folder it is given; it reports that it cannot open its file there.
TEST_F(SingleInstanceTest, ClaimInAMissingFolderFails)
{
    CSingleInstance instance(Folder() + QStringLiteral("/missing"));
    EXPECT_EQ(instance.Claim(kOwnCommand), CSingleInstance::EClaim::Failed);
    EXPECT_TRUE(instance.ErrorString().startsWith(QStringLiteral("Cannot open ")))
        << instance.ErrorString().toStdString();
}

// $XDG_RUNTIME_DIR and $TMPDIR set for a test, and put back after it.
class UserFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("tmp")));
        // QDir::tempPath() reads TMPDIR, so the fallback folder lands inside the test's own folder
        // and never touches the user's real one.
        qputenv("TMPDIR", QFile::encodeName(m_dir.filePath(QStringLiteral("tmp"))));
    }

    void TearDown() override
    {
        // A null value means that the variable was not set, which differs from set but empty, so
        // it is removed again instead of being set to nothing.
        for (const auto& [name, value] : {std::pair{"XDG_RUNTIME_DIR", m_runtime}, std::pair{"TMPDIR", m_tmp}}) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }

    QString Fallback() const { return QStringLiteral("%1/dozemark-%2").arg(QDir::tempPath()).arg(geteuid()); }

    // A folder in the test's own with the given mode.
    QString MakeFolder(const QString& strName, mode_t mode) const
    {
        const QString strPath = m_dir.filePath(strName);
        EXPECT_EQ(mkdir(QFile::encodeName(strPath).constData(), mode), 0);
        // mkdir's mode is reduced by the umask: under 077 a folder asked for as 0755 would come
        // out as 0700 and count as private. chmod sets the mode exactly.
        EXPECT_EQ(chmod(QFile::encodeName(strPath).constData(), mode), 0);
        return strPath;
    }

    // Read while the fixture is constructed, before SetUp() changes the environment.
    const QByteArray m_runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray m_tmp = qgetenv("TMPDIR");
    QTemporaryDir m_dir;
};

mode_t ModeOf(const QString& strPath)
{
    // Zeroed, so that a path lstat cannot read gives mode 0 and fails the comparison with 0700.
    // lstat looks at a link itself, not at its target.
    struct stat info {};
    lstat(QFile::encodeName(strPath).constData(), &info);
    return info.st_mode & 07777;
}

TEST_F(UserFolderTest, RuntimeFolderWhenPrivateElseOwnTemporaryFolder)
{
    QString strError;
    const QString strRuntime = MakeFolder(QStringLiteral("run"), 0700);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(strRuntime));
    EXPECT_EQ(CSingleInstance::UserFolder(strError), strRuntime);

    // One open to others, or none, is passed over for a folder made private.
    for (const QByteArray& runtime : {QFile::encodeName(MakeFolder(QStringLiteral("open"), 0755)), QByteArray()}) {
        // The first round finds no fallback folder and has it made; the second finds that same
        // folder and has to accept it.
        SCOPED_TRACE(runtime.toStdString());
        qputenv("XDG_RUNTIME_DIR", runtime);
        EXPECT_EQ(CSingleInstance::UserFolder(strError), Fallback()) << strError.toStdString();
        EXPECT_EQ(ModeOf(Fallback()), 0700u);
    }
    // Passing over the runtime folder is not an error, so no message may be left behind.
    EXPECT_TRUE(strError.isEmpty());
}

TEST_F(UserFolderTest, TemporaryFolderNotPrivateIsRefused)
{
    qunsetenv("XDG_RUNTIME_DIR");
    // The link's target is private itself, so a refusal can only come from the link.
    const QString strPrivate = MakeFolder(QStringLiteral("elsewhere"), 0700);
    struct CCase {
        const char* pszName;
        std::function<bool()> prepare;
    };
    const CCase kCases[] = {
        {"open to others",
         [&] {
             return mkdir(QFile::encodeName(Fallback()).constData(), 0700) == 0
                    && chmod(QFile::encodeName(Fallback()).constData(), 0777) == 0;
         }},
        {"a symbolic link", [&] { return QFile::link(strPrivate, Fallback()); }},
        {"a file", [&] { return QFile(Fallback()).open(QIODevice::WriteOnly); }},
        {"another user's",
         [&] {
             // The check for root comes first, so for other users nothing is created before the
             // case is skipped.
             return geteuid() == 0 && mkdir(QFile::encodeName(Fallback()).constData(), 0700) == 0
                    && chown(QFile::encodeName(Fallback()).constData(), 65534, 65534) == 0;
         }},
    };
    for (const CCase& c : kCases) {
        SCOPED_TRACE(c.pszName);
        if (!c.prepare()) {
            // Only root can give a folder away.
            EXPECT_NE(geteuid(), 0u);
            continue;
        }
        QString strError;
        EXPECT_EQ(CSingleInstance::UserFolder(strError), QString());
        EXPECT_EQ(strError, Fallback() + QStringLiteral(" is not a folder of this user's closed to others."));
        // One call removes a file or a link, the other a folder; the one that does not fit has no
        // effect. The next case needs the path free.
        QFile::remove(Fallback());
        QDir().rmdir(Fallback());
    }
}

} // namespace
