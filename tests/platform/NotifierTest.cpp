#include "platform/DBusNotifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using CloseReason = CNotifier::CloseReason;
using CInvoked = std::vector<std::pair<std::uint32_t, QString>>;
using CClosed = std::vector<std::pair<std::uint32_t, CloseReason>>;

const char kService[] = "org.freedesktop.Notifications";
const char kPath[] = "/org/freedesktop/Notifications";
const char kInterface[] = "org.freedesktop.Notifications";
// A call that does not wait for the desktop returns well within this.
constexpr qint64 kAtOnceMs = 50;
// Long enough for a call the service never answers to have failed.
constexpr int kPastTimeoutMs = CDBusNotifier::kCallTimeoutMs + 5000;

// How long the call took, in milliseconds.
qint64 MsTaken(const std::function<void()>& call)
{
    QElapsedTimer timer;
    timer.start();
    call();
    return timer.elapsed();
}

// Collects the warnings printed while it lives.
class CWarnings {
public:
    CWarnings() : m_previous(qInstallMessageHandler(Record)) { Recorded().clear(); }
    ~CWarnings() { qInstallMessageHandler(m_previous); }

    static QStringList& Recorded()
    {
        static QStringList warnings;
        return warnings;
    }

private:
    static void Record(QtMsgType type, const QMessageLogContext&, const QString& strMessage)
    {
        if (type == QtWarningMsg)
            Recorded() << strMessage;
    }

    QtMessageHandler m_previous;
};

// A notification service of the test's own, on a bus connection of its own.
// It records every Notify call as it comes, answers it with ids from 101 on
// (a replaced notification keeps its id), keeps the body of each notification
// it shows, and closes one on CloseNotification with the reason "closed by a
// call". Holding, it leaves every call unanswered until Release(), like a
// service that hangs; a service that never answers is one never released.
class CStandIn : public QDBusVirtualObject {
public:
    CStandIn(const QString& strAddress, bool bReadsMarkup, bool bHolding)
        : m_bReadsMarkup(bReadsMarkup),
          m_bHolding(bHolding),
          m_bus(QDBusConnection::connectToBus(strAddress, QStringLiteral("stand-in")))
    {
    }
    ~CStandIn() override
    {
        m_bus.unregisterObject(QLatin1String(kPath));
        QDBusConnection::disconnectFromBus(QStringLiteral("stand-in"));
    }

    // Takes the service's name; false when it could not.
    bool Start()
    {
        return m_bus.registerVirtualObject(QLatin1String(kPath), this)
               && m_bus.registerService(QLatin1String(kService));
    }

    // Answers the calls kept so far, in order, and every later one at once.
    void Release()
    {
        const QMutexLocker lock(&m_mutex);
        m_bHolding = false;
        for (const QDBusMessage& message : std::exchange(m_held, {}))
            Answer(message);
    }

    // Keeps the calls from now on unanswered.
    void Hold()
    {
        const QMutexLocker lock(&m_mutex);
        m_bHolding = true;
    }

    // The user closed the notification nId.
    void Dismiss(uint nId)
    {
        const QMutexLocker lock(&m_mutex);
        m_shown.remove(nId);
        m_bus.send(QDBusMessage::createSignal(QLatin1String(kPath), QLatin1String(kInterface),
                                              QStringLiteral("NotificationClosed"))
                   << nId << 2u);
    }

    // The user pressed the button strKey of the notification nId.
    void Press(uint nId, const QString& strKey)
    {
        m_bus.send(QDBusMessage::createSignal(QLatin1String(kPath), QLatin1String(kInterface),
                                              QStringLiteral("ActionInvoked"))
                   << nId << strKey);
    }

    // The arguments of every Notify call received.
    QList<QVariantList> Notified()
    {
        const QMutexLocker lock(&m_mutex);
        return m_notified;
    }
    // The body of each notification shown, by its id.
    QMap<uint, QString> Shown()
    {
        const QMutexLocker lock(&m_mutex);
        return m_shown;
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override
    {
        const QMutexLocker lock(&m_mutex);
        if (message.member() == QLatin1String("Notify"))
            m_notified << message.arguments();
        if (m_bHolding)
            m_held << message;
        else
            Answer(message);
        return true;
    }
    QString introspect(const QString&) const override { return {}; }

private:
    void Answer(const QDBusMessage& message)
    {
        if (message.member() == QLatin1String("GetCapabilities")) {
            QStringList capabilities{QStringLiteral("actions"), QStringLiteral("body")};
            if (m_bReadsMarkup)
                capabilities << QStringLiteral("body-markup");
            m_bus.send(message.createReply(QVariant(capabilities)));
        } else if (message.member() == QLatin1String("Notify")) {
            uint nId = message.arguments().value(1).toUInt();
            if (!m_shown.contains(nId))
                nId = m_nNextId++;
            m_shown[nId] = message.arguments().value(4).toString();
            m_bus.send(message.createReply(QVariant::fromValue(nId)));
        } else if (message.member() == QLatin1String("CloseNotification")) {
            const uint nId = message.arguments().value(0).toUInt();
            m_bus.send(message.createReply());
            if (m_shown.remove(nId))
                m_bus.send(QDBusMessage::createSignal(QLatin1String(kPath), QLatin1String(kInterface),
                                                      QStringLiteral("NotificationClosed"))
                           << nId << 3u);
        } else {
            m_bus.send(message.createErrorReply(QDBusError::UnknownMethod, message.member()));
        }
    }

    QMutex m_mutex;
    const bool m_bReadsMarkup;
    bool m_bHolding;
    QDBusConnection m_bus;
    QList<QDBusMessage> m_held;
    QList<QVariantList> m_notified;
    QMap<uint, QString> m_shown;
    uint m_nNextId = 101;
};

// A private session bus for each test, with no service that could be
// started on demand, so a missing one stays missing. Tests that need a real
// notification service start dunst on an Xvfb display of their own. dunst
// is set up to record every notification it shows (the values it read, as
// NAME=value lines in shown/<its id>) and to answer a context menu with the
// line holding the label written to "choice", as if the user picked it.
class NotifierTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("shown")));
        WriteFile(QStringLiteral("bus.conf"),
                  "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                  " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                  "<busconfig>\n"
                  "  <type>session</type>\n"
                  "  <listen>unix:tmpdir=/tmp</listen>\n"
                  "  <auth>EXTERNAL</auth>\n"
                  "  <policy context=\"default\">\n"
                  "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                  "    <allow eavesdrop=\"true\"/>\n"
                  "    <allow own=\"*\"/>\n"
                  "  </policy>\n"
                  "</busconfig>\n");
        m_strAddress = StartReporting(m_busDaemon, QStringLiteral("dbus-daemon"),
                                      {QStringLiteral("--config-file=") + m_dir.filePath(QStringLiteral("bus.conf")),
                                       QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        ASSERT_FALSE(m_strAddress.isEmpty()) << "dbus-daemon did not start: install the Debian package dbus-daemon";
        m_env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_strAddress);
        m_bus = QDBusConnection::connectToBus(m_strAddress, m_strBusName);
        ASSERT_TRUE(m_bus.isConnected()) << m_bus.lastError().message().toStdString();
        // Made before any service runs, as at the program's start.
        m_pNotifier = std::make_unique<CDBusNotifier>(m_bus);
        m_pNotifier->SetActionHandler([this](std::uint32_t nId, const std::string& strKey) {
            m_invoked.emplace_back(nId, QString::fromStdString(strKey));
        });
        m_pNotifier->SetClosedHandler([this](std::uint32_t nId, CloseReason reason) {
            m_closed.emplace_back(nId, reason);
        });
    }

    void TearDown() override
    {
        m_pNotifier.reset();
        m_bus = QDBusConnection(QString());
        QDBusConnection::disconnectFromBus(m_strBusName);
        for (QProcess* pProcess : {&m_dunst, &m_xvfb, &m_busDaemon})
            Stop(*pProcess);
    }

    static void Stop(QProcess& process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        ::kill(static_cast<pid_t>(process.processId()), SIGCONT);
        process.terminate();
        process.waitForFinished(5000);
    }

    void WriteFile(const QString& strName, const QByteArray& text, bool bExecutable = false)
    {
        QFile file(m_dir.filePath(strName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        if (bExecutable)
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Starts the program and returns the first line it prints, empty when it
    // could not be started or printed nothing within 10 s.
    QString StartReporting(QProcess& process, const QString& strProgram, const QStringList& args)
    {
        process.setProcessEnvironment(m_env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(strProgram, args);
        if (!process.waitForStarted())
            return {};
        QElapsedTimer timer;
        timer.start();
        while (!process.canReadLine() && timer.elapsed() < 10000 && process.state() == QProcess::Running)
            process.waitForReadyRead(100);
        return QString::fromLocal8Bit(process.readLine()).trimmed();
    }

    bool ServiceRegistered() { return m_bus.interface()->isServiceRegistered(QLatin1String(kService)).value(); }

    // dunst on the private bus, on an Xvfb display started the first time.
    void StartDunst()
    {
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("dunst")).isEmpty())
            << "dunst is missing: install the Debian package dunst";
        if (m_xvfb.state() == QProcess::NotRunning) {
            ASSERT_NO_FATAL_FAILURE(StartXvfb());
        }
        m_dunst.setProcessEnvironment(m_env);
        m_dunst.setStandardOutputFile(m_dir.filePath(QStringLiteral("dunst.log")), QIODevice::Append);
        m_dunst.setStandardErrorFile(m_dir.filePath(QStringLiteral("dunst.log")), QIODevice::Append);
        m_dunst.start(QStringLiteral("dunst"), {QStringLiteral("-conf"), m_dir.filePath(QStringLiteral("dunstrc"))});
        ASSERT_TRUE(m_dunst.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor([this] { return ServiceRegistered(); }, 10000))
            << "dunst did not take the notification service";
    }

    void StartXvfb()
    {
        const QString strDisplay =
            StartReporting(m_xvfb, QStringLiteral("Xvfb"),
                           {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("640x480x24")});
        ASSERT_FALSE(strDisplay.isEmpty()) << "Xvfb did not start: install the Debian package xvfb";
        m_env.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + strDisplay);

        ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("icons")));
        QImage icon(16, 16, QImage::Format_RGB32);
        icon.fill(Qt::red);
        ASSERT_TRUE(icon.save(m_dir.filePath(QStringLiteral("icons/dozemark.png"))));
        const QByteArray dir = m_dir.path().toUtf8();
        WriteFile(QStringLiteral("record.sh"),
                  "#!/bin/sh\nenv | grep '^DUNST_' > '" + dir + "/shown/.tmp'$$ && mv '" + dir + "/shown/.tmp'$$ '"
                      + dir + "/shown/'\"$DUNST_ID\"\n",
                  true);
        WriteFile(QStringLiteral("pick.sh"),
                  "#!/bin/sh\ncat > '" + dir + "/menu'\ngrep -F -m1 -e \"$(cat '" + dir + "/choice')\" '" + dir
                      + "/menu'\n",
                  true);
        WriteFile(QStringLiteral("dunstrc"), "[global]\n"
                                             "    dmenu = "
                                                 + dir
                                                 + "/pick.sh\n"
                                                   "    icon_path = "
                                                 + dir
                                                 + "/icons\n"
                                                   // A timeout of its own, so that a notification without expiry shows.
                                                   "[urgency_critical]\n"
                                                   "    timeout = 7\n"
                                                   "[record]\n"
                                                   "    appname = \"*\"\n"
                                                   "    script = "
                                                 + dir + "/record.sh\n");
    }

    void StopDunst()
    {
        Stop(m_dunst);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !ServiceRegistered(); }, 5000));
    }

    QString Dunstctl(const QStringList& args)
    {
        QProcess dunstctl;
        dunstctl.setProcessEnvironment(m_env);
        dunstctl.start(QStringLiteral("dunstctl"), args);
        dunstctl.waitForFinished(10000);
        return QString::fromUtf8(dunstctl.readAllStandardOutput()).trimmed();
    }

    bool WaitForDisplayed(int nCount)
    {
        const QString strCount = QString::number(nCount);
        return QTest::qWaitFor(
            [&] {
                return Dunstctl({QStringLiteral("count"), QStringLiteral("displayed")}) == strCount;
            },
            5000);
    }

    // What dunst recorded last of a notification with this title, by name
    // without DUNST_; empty when it recorded none within 5 s.
    QMap<QString, QString> Shown(const QString& strTitle)
    {
        QMap<QString, QString> values;
        const bool bFound = QTest::qWaitFor(
            [&] {
                for (const QFileInfo& info : QDir(m_dir.filePath(QStringLiteral("shown"))).entryInfoList(QDir::Files)) {
                    QFile file(info.filePath());
                    values.clear();
                    if (!file.open(QIODevice::ReadOnly))
                        continue;
                    for (const QByteArray& line : file.readAll().split('\n')) {
                        const qsizetype nEquals = line.indexOf('=');
                        if (nEquals > 0)
                            values.insert(QString::fromUtf8(line.mid(6, nEquals - 6)),
                                          QString::fromUtf8(line.mid(nEquals + 1)));
                    }
                    if (values.value(QStringLiteral("SUMMARY")) == strTitle)
                        return true;
                }
                return false;
            },
            5000);
        return bFound ? values : QMap<QString, QString>();
    }

    // The bodies of the notifications with this title that dunst closed.
    QStringList ClosedBodies(const QString& strTitle)
    {
        QStringList bodies;
        const QJsonDocument history = QJsonDocument::fromJson(Dunstctl({QStringLiteral("history")}).toUtf8());
        for (const QJsonValue& entry : history[QLatin1String("data")][0].toArray()) {
            if (entry[QLatin1String("summary")][QLatin1String("data")].toString() == strTitle)
                bodies << entry[QLatin1String("body")][QLatin1String("data")].toString();
        }
        return bodies;
    }

    // Waits until the notifier has taken in every reply the service sent so
    // far. Replies come in order, and a probe withdrawn at once is closed
    // only after its own reply came; the probe's report is dropped.
    bool WaitForReplies()
    {
        const std::uint32_t nProbe = m_pNotifier->Show("Probe", "", {});
        m_pNotifier->Withdraw(nProbe);
        const auto isProbe = [nProbe](const auto& closed) { return closed.first == nProbe; };
        const bool bClosed = QTest::qWaitFor([&] { return std::any_of(m_closed.begin(), m_closed.end(), isProbe); },
                                             5000);
        std::erase_if(m_closed, isProbe);
        return bClosed;
    }

    // Calls Show and checks that it returned at once.
    std::uint32_t ShowAtOnce(const QString& strTitle, const QString& strBody, std::uint32_t nReplaces = 0,
                             CDBusNotifier* pNotifier = nullptr)
    {
        std::uint32_t nId = 0;
        const qint64 nMs = MsTaken([&] {
            nId = (pNotifier ? *pNotifier : *m_pNotifier)
                      .Show(strTitle.toStdString(), strBody.toStdString(), {}, nReplaces);
        });
        EXPECT_LT(nMs, kAtOnceMs) << "Show waited";
        return nId;
    }

    QTemporaryDir m_dir;
    QProcessEnvironment m_env = QProcessEnvironment::systemEnvironment();
    QProcess m_busDaemon;
    QProcess m_xvfb;
    QProcess m_dunst;
    QString m_strAddress;
    const QString m_strBusName = QStringLiteral("notifier-test");
    QDBusConnection m_bus{QString()};
    std::unique_ptr<CDBusNotifier> m_pNotifier;
    CInvoked m_invoked;
    CClosed m_closed;
};

// First, as the warning comes once per process: ctest runs each test in a
// process of its own, a run of the whole program would see it spent else.
TEST_F(NotifierTest, AnAbsentOrHungServiceCostsTheCallerNothingAndIsWarnedOnce)
{
    QStringList warnings;
    std::vector<std::uint32_t> ids;
    {
        const CWarnings recording;
        // No service on the bus at all: each id is reported closed once the
        // bus says so.
        ids.push_back(ShowAtOnce(QStringLiteral("Alarm"), QStringLiteral("Wake up")));
        ids.push_back(ShowAtOnce(QStringLiteral("Alarm"), QStringLiteral("Wake up")));
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_closed.size() == 2; }, 5000));
        CDBusNotifier other(m_bus);
        EXPECT_NE(ShowAtOnce(QStringLiteral("Alarm"), QStringLiteral("Wake up"), 0, &other), 0u);

        // A service that holds the name and never answers: neither a new
        // notification, nor a replacement, nor a withdrawal waits for it.
        CStandIn hung(m_strAddress, false, true);
        ASSERT_TRUE(hung.Start());
        for (int n = 0; n < 10; ++n)
            ids.push_back(ShowAtOnce(QStringLiteral("Alarm"), QStringLiteral("Wake up")));
        EXPECT_EQ(ShowAtOnce(QStringLiteral("Alarm"), QStringLiteral("Snoozed"), ids.back()), ids.back());
        EXPECT_LT(MsTaken([&] { m_pNotifier->Withdraw(ids[2]); }), kAtOnceMs);
        // The calls give up in time, and each id is reported closed once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_closed.size() == ids.size(); }, kPastTimeoutMs));
        warnings = CWarnings::Recorded();
    }
    std::vector<std::uint32_t> closedIds;
    for (const auto& [nId, reason] : m_closed) {
        closedIds.push_back(nId);
        EXPECT_EQ(reason, CloseReason::Other);
    }
    std::sort(closedIds.begin(), closedIds.end());
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "an id was handed out twice";
    EXPECT_EQ(closedIds, ids);
    ASSERT_EQ(warnings.size(), 1) << warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings.first().startsWith(QStringLiteral("Dozemark: desktop notifications cannot be shown")))
        << warnings.first().toStdString();
}

TEST_F(NotifierTest, ShownByTheDaemonAsDozemarkCriticalWithoutExpiry)
{
    ASSERT_NO_FATAL_FAILURE(StartDunst());
    ASSERT_TRUE(WaitForReplies());
    const std::uint32_t nId = m_pNotifier->Show("Monday's alarm", "07:30 <Tom & Jerry>.ogg", {{"stop", "Stop"}});
    ASSERT_NE(nId, 0u);
    EXPECT_TRUE(WaitForDisplayed(1));
    const QMap<QString, QString> shown = Shown(QStringLiteral("Monday's alarm"));
    EXPECT_EQ(shown.value(QStringLiteral("APP_NAME")), "Dozemark");
    // dunst does not read bodies as markup, so once it said so the text goes as it is.
    EXPECT_EQ(shown.value(QStringLiteral("BODY")), "07:30 <Tom & Jerry>.ogg");
    EXPECT_EQ(shown.value(QStringLiteral("URGENCY")), "CRITICAL");
    EXPECT_EQ(shown.value(QStringLiteral("TIMEOUT")), "0");
    EXPECT_EQ(shown.value(QStringLiteral("ICON_PATH")), m_dir.filePath(QStringLiteral("icons/dozemark.png")));

    const std::uint32_t nSecond = m_pNotifier->Show("Tuesday's alarm", "", {});
    EXPECT_NE(nSecond, 0u);
    EXPECT_NE(nSecond, nId);
    EXPECT_TRUE(WaitForDisplayed(2));
    EXPECT_TRUE(m_closed.empty());
}

TEST_F(NotifierTest, PickedActionReachesOnlyTheNotifierThatShowedItUnderItsId)
{
    ASSERT_NO_FATAL_FAILURE(StartDunst());
    CDBusNotifier other(m_bus);
    CInvoked otherInvoked;
    other.SetActionHandler([&](std::uint32_t nId, const std::string& strKey) {
        otherInvoked.emplace_back(nId, QString::fromStdString(strKey));
    });
    // The other's notification comes first, so dunst's ids differ from ours.
    other.Show("Other", "", {});
    ASSERT_TRUE(WaitForDisplayed(1));

    const std::uint32_t nId = m_pNotifier->Show("Alarm", "Wake up", {{"snooze", "Snooze 5 minutes"}, {"stop", "Stop"}});
    ASSERT_NE(nId, 0u);
    ASSERT_TRUE(WaitForDisplayed(2));
    ASSERT_NE(Shown(QStringLiteral("Alarm")).value(QStringLiteral("ID")), QString::number(nId));
    WriteFile(QStringLiteral("choice"), "Stop");
    Dunstctl({QStringLiteral("context")});
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_invoked.empty(); }, 5000));
    EXPECT_EQ(m_invoked, (CInvoked{{nId, QStringLiteral("stop")}}));
    EXPECT_TRUE(otherInvoked.empty());

    QFile menu(m_dir.filePath(QStringLiteral("menu")));
    ASSERT_TRUE(menu.open(QIODevice::ReadOnly));
    const QString strMenu = QString::fromUtf8(menu.readAll());
    EXPECT_TRUE(strMenu.contains(QStringLiteral("Snooze 5 minutes"))) << strMenu.toStdString();
    EXPECT_TRUE(strMenu.contains(QStringLiteral(",snooze]"))) << strMenu.toStdString();
}

TEST_F(NotifierTest, WithdrawClosesItBeforeOrAfterTheReplyAndEveryCloseIsReportedOnce)
{
    ASSERT_NO_FATAL_FAILURE(StartDunst());
    // Withdrawn before the service's reply could come in: closed once it does.
    const std::uint32_t nEarly = ShowAtOnce(QStringLiteral("Early"), QStringLiteral("Wake up"));
    ASSERT_NE(nEarly, 0u);
    EXPECT_LT(MsTaken([&] { m_pNotifier->Withdraw(nEarly); }), kAtOnceMs);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_closed.empty(); }, 5000));
    EXPECT_EQ(m_closed, (CClosed{{nEarly, CloseReason::Withdrawn}}));
    EXPECT_TRUE(WaitForDisplayed(0));

    // Withdrawn once shown.
    m_closed.clear();
    const std::uint32_t nId = m_pNotifier->Show("Alarm", "Wake up", {});
    ASSERT_TRUE(WaitForDisplayed(1));
    ASSERT_TRUE(WaitForReplies());
    m_pNotifier->Withdraw(nId);
    EXPECT_TRUE(WaitForDisplayed(0));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_closed.empty(); }, 5000));
    EXPECT_EQ(m_closed, (CClosed{{nId, CloseReason::Withdrawn}}));

    // Closed by the user.
    m_closed.clear();
    const std::uint32_t nSecond = m_pNotifier->Show("Alarm", "Wake up", {});
    ASSERT_TRUE(WaitForDisplayed(1));
    Dunstctl({QStringLiteral("close")});
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_closed.empty(); }, 5000));
    EXPECT_EQ(m_closed, (CClosed{{nSecond, CloseReason::Dismissed}}));

    // A notification already gone is not closed again, nor one never shown.
    m_closed.clear();
    m_pNotifier->Withdraw(nSecond);
    m_pNotifier->Withdraw(nSecond + 1000);
    ASSERT_TRUE(WaitForReplies());
    EXPECT_TRUE(m_closed.empty());
}

TEST_F(NotifierTest, ReplacedOnTheDaemonBeforeAndAfterTheReplyOnlyTheLatestTextShows)
{
    ASSERT_NO_FATAL_FAILURE(StartDunst());
    ASSERT_TRUE(WaitForReplies());
    const std::uint32_t nId = ShowAtOnce(QStringLiteral("Alarm"), QStringLiteral("one"));
    EXPECT_EQ(ShowAtOnce(QStringLiteral("Alarm"), QStringLiteral("two"), nId), nId);
    ASSERT_TRUE(WaitForReplies());
    EXPECT_EQ(ShowAtOnce(QStringLiteral("Alarm"), QStringLiteral("three"), nId), nId);
    m_pNotifier->Withdraw(nId);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_closed.empty(); }, 5000));
    EXPECT_EQ(m_closed, (CClosed{{nId, CloseReason::Withdrawn}}));
    EXPECT_TRUE(WaitForDisplayed(0)) << "an earlier text still shows";
    // dunst keeps what it closed, as it was last.
    EXPECT_EQ(ClosedBodies(QStringLiteral("Alarm")), QStringList{QStringLiteral("three")});
}

TEST_F(NotifierTest, ReplacedBeforeTheReplyTheLatestTextIsSentOnceTheIdIsKnown)
{
    CStandIn service(m_strAddress, false, true);
    ASSERT_TRUE(service.Start());
    const std::uint32_t nId = ShowAtOnce(QStringLiteral("Alarm"), QStringLiteral("one"));
    ASSERT_NE(nId, 0u);
    EXPECT_EQ(ShowAtOnce(QStringLiteral("Alarm"), QStringLiteral("two"), nId), nId);
    EXPECT_EQ(ShowAtOnce(QStringLiteral("Alarm"), QStringLiteral("three"), nId), nId);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.Notified().isEmpty(); }, 5000));

    service.Release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.Notified().size() == 2; }, 5000));
    const QVariantList latest = service.Notified()[1];
    EXPECT_EQ(latest.value(1).toUInt(), 101u) << "not sent as a replacement";
    EXPECT_EQ(latest.value(4).toString(), "three");

    // After the reply, a new text goes at once as a replacement.
    ASSERT_TRUE(WaitForReplies());
    EXPECT_EQ(ShowAtOnce(QStringLiteral("Alarm"), QStringLiteral("four"), nId), nId);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.Shown().value(101) == "four"; }, 5000));
    EXPECT_EQ(service.Shown(), (QMap<uint, QString>{{101u, QStringLiteral("four")}}));
    for (const QVariantList& args : service.Notified())
        EXPECT_NE(args.value(4).toString(), "two");

    // The service's signals come back under the notifier's id.
    service.Press(101, QStringLiteral("stop"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_invoked.empty(); }, 5000));
    EXPECT_EQ(m_invoked, (CInvoked{{nId, QStringLiteral("stop")}}));
    m_pNotifier->Withdraw(nId);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_closed.empty(); }, 5000));
    EXPECT_EQ(m_closed, (CClosed{{nId, CloseReason::Withdrawn}}));
}

TEST_F(NotifierTest, ClosedByTheUserWhileANewTextIsOnItsWayItIsShownAgainWithIt)
{
    CStandIn service(m_strAddress, false, false);
    ASSERT_TRUE(service.Start());
    const std::uint32_t nId = m_pNotifier->Show("Alarm", "one", {});
    ASSERT_TRUE(WaitForReplies());
    service.Hold();
    EXPECT_EQ(m_pNotifier->Show("Alarm", "two", {}, nId), nId);
    service.Dismiss(101);
    service.Release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.Shown().size() == 1; }, 5000));
    EXPECT_EQ(service.Shown().values(), QStringList{QStringLiteral("two")});
    m_pNotifier->Withdraw(nId);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_closed.empty(); }, 5000));
    EXPECT_EQ(m_closed, (CClosed{{nId, CloseReason::Withdrawn}}));
    EXPECT_TRUE(service.Shown().isEmpty());
}

TEST_F(NotifierTest, AServiceThatDiesWithANewTextOnItsWayIsReportedOnce)
{
    auto pService = std::make_unique<CStandIn>(m_strAddress, false, false);
    ASSERT_TRUE(pService->Start());
    const std::uint32_t nId = m_pNotifier->Show("Alarm", "one", {});
    ASSERT_TRUE(WaitForReplies());
    pService->Hold();
    m_pNotifier->Show("Alarm", "two", {}, nId);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pService->Notified().size() == 3; }, 5000));
    pService.reset();
    // What the bus says of the dead one comes before the replies of the next.
    CStandIn next(m_strAddress, false, false);
    ASSERT_TRUE(next.Start());
    ASSERT_TRUE(WaitForReplies());
    EXPECT_EQ(m_closed, (CClosed{{nId, CloseReason::Other}}));
}

TEST_F(NotifierTest, ForAServiceThatReadsMarkupTheBodyIsNeverTakenAsMarkup)
{
    // Holding, so the capabilities are not known when the first one goes.
    CStandIn service(m_strAddress, true, true);
    ASSERT_TRUE(service.Start());
    const QString strBody = QStringLiteral("<b>Tom</b> & \"Jerry\"");
    const std::uint32_t nFirst = ShowAtOnce(QStringLiteral("First"), strBody);
    m_pNotifier->Withdraw(nFirst);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.Notified().isEmpty(); }, 5000));
    EXPECT_EQ(service.Notified()[0].value(4).toString(), QString::fromUtf8("‹b›Tom‹/b› ＆ \"Jerry\""));

    // The withdrawal waited for the service's id.
    service.Release();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_closed.empty(); }, 5000));
    EXPECT_EQ(m_closed, (CClosed{{nFirst, CloseReason::Withdrawn}}));
    EXPECT_TRUE(service.Shown().isEmpty());

    // Now that the service said it reads markup, the body goes escaped.
    m_pNotifier->Show("Tom & Jerry", strBody.toStdString(), {{"stop", "Stop"}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.Notified().size() == 2; }, 5000));
    const QVariantList args = service.Notified()[1];
    ASSERT_EQ(args.size(), 8);
    EXPECT_EQ(args[3].toString(), "Tom & Jerry"); // the title is never markup
    EXPECT_EQ(args[4].toString(), "&lt;b&gt;Tom&lt;/b&gt; &amp; &quot;Jerry&quot;");
    EXPECT_EQ(args[5].toStringList(), (QStringList{QStringLiteral("stop"), QStringLiteral("Stop")}));
}

TEST_F(NotifierTest, AStoppedServiceDoesNotHoldUpLaterNotificationsOnceItRunsAgain)
{
    ASSERT_NO_FATAL_FAILURE(StartDunst());
    ASSERT_EQ(::kill(static_cast<pid_t>(m_dunst.processId()), SIGSTOP), 0);
    const std::uint32_t nStopped = ShowAtOnce(QStringLiteral("While stopped"), QStringLiteral("Wake up"));
    EXPECT_NE(nStopped, 0u);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_closed.empty(); }, kPastTimeoutMs));
    EXPECT_EQ(m_closed, (CClosed{{nStopped, CloseReason::Other}}));
    ::kill(static_cast<pid_t>(m_dunst.processId()), SIGCONT);

    m_closed.clear();
    const std::uint32_t nId = ShowAtOnce(QStringLiteral("Again"), QStringLiteral("Wake up"));
    EXPECT_FALSE(Shown(QStringLiteral("Again")).isEmpty());
    ASSERT_TRUE(WaitForReplies());
    m_pNotifier->Withdraw(nId);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_closed.empty(); }, 5000));
    EXPECT_EQ(m_closed, (CClosed{{nId, CloseReason::Withdrawn}}));
}

TEST_F(NotifierTest, AServiceThatDiesTakesItsNotificationsAndOneRestartedIsUsed)
{
    ASSERT_NO_FATAL_FAILURE(StartDunst());
    const std::uint32_t nOld = m_pNotifier->Show("Old", "Wake up", {});
    ASSERT_TRUE(WaitForDisplayed(1));
    const QString strOldServiceId = Shown(QStringLiteral("Old")).value(QStringLiteral("ID"));
    ASSERT_TRUE(WaitForReplies());
    ASSERT_NO_FATAL_FAILURE(StopDunst());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_closed.empty(); }, 5000));
    EXPECT_EQ(m_closed, (CClosed{{nOld, CloseReason::Other}}));

    // The new dunst counts its ids from the start again, so a stale id of
    // the old one would name one of its notifications.
    m_closed.clear();
    ASSERT_NO_FATAL_FAILURE(StartDunst());
    const std::uint32_t nNew = ShowAtOnce(QStringLiteral("New"), QStringLiteral("Wake up"));
    ASSERT_TRUE(WaitForDisplayed(1));
    ASSERT_EQ(Shown(QStringLiteral("New")).value(QStringLiteral("ID")), strOldServiceId);
    m_pNotifier->Withdraw(nOld);
    m_pNotifier->Show("Old", "Changed", {}, nOld);
    ASSERT_TRUE(WaitForReplies());
    EXPECT_TRUE(WaitForDisplayed(2));
    EXPECT_EQ(Shown(QStringLiteral("New")).value(QStringLiteral("BODY")), "Wake up");
    EXPECT_TRUE(m_closed.empty());

    // Its signals are heard too.
    Dunstctl({QStringLiteral("close-all")});
    EXPECT_TRUE(QTest::qWaitFor([this] { return m_closed.size() == 2; }, 5000));
    for (const auto& [nId, reason] : m_closed)
        EXPECT_EQ(reason, CloseReason::Dismissed);
    EXPECT_TRUE(std::any_of(m_closed.begin(), m_closed.end(),
                            [&](const auto& closed) { return closed.first == nNew; }));
}

} // namespace
