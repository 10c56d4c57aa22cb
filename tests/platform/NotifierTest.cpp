#include "platform/DBusNotifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMutex>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <utility>
#include <vector>

namespace {

using CloseReason = CNotifier::CloseReason;
using CInvoked = std::vector<std::pair<std::uint32_t, QString>>;
using CClosed = std::vector<std::pair<std::uint32_t, CloseReason>>;

const char kService[] = "org.freedesktop.Notifications";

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

// A private session bus for each test, with no service that could be
// started on demand, so a missing one stays missing. Tests that need a real
// notification service start dunst on an Xvfb display of their own. dunst
// is set up to record every notification it shows (the values it read, as
// NAME=value lines in shown/<id>) and to answer a context menu with the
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
        const QString strAddress = StartReporting(
            m_busDaemon, QStringLiteral("dbus-daemon"),
            {QStringLiteral("--config-file=") + m_dir.filePath(QStringLiteral("bus.conf")), QStringLiteral("--nofork"),
             QStringLiteral("--print-address")});
        ASSERT_FALSE(strAddress.isEmpty()) << "dbus-daemon did not start: install the Debian package dbus-daemon";
        m_env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), strAddress);
        m_bus = QDBusConnection::connectToBus(strAddress, m_strBusName);
        ASSERT_TRUE(m_bus.isConnected()) << m_bus.lastError().message().toStdString();
        // Made before any service runs, as at the program's start.
        m_pNotifier = std::make_unique<CDBusNotifier>(m_bus);
        m_pNotifier->SetActionHandler([this](std::uint32_t nId, const QString& strKey) {
            m_invoked.emplace_back(nId, strKey);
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
        for (QProcess* pProcess : {&m_dunst, &m_xvfb, &m_busDaemon}) {
            if (pProcess->state() != QProcess::NotRunning) {
                ::kill(static_cast<pid_t>(pProcess->processId()), SIGCONT);
                pProcess->terminate();
                pProcess->waitForFinished(5000);
            }
        }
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

    // Xvfb on a free display, then dunst on it and on the private bus.
    void StartDunst()
    {
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("dunst")).isEmpty())
            << "dunst is missing: install the Debian package dunst";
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
                  "#!/bin/sh\nenv | grep '^DUNST_' > '" + dir + "/shown/.tmp' && mv '" + dir + "/shown/.tmp' '" + dir
                      + "/shown/'\"$DUNST_ID\"\n",
                  true);
        WriteFile(QStringLiteral("pick.sh"),
                  "#!/bin/sh\ncat > '" + dir + "/menu'\ngrep -F -m1 -e \"$(cat '" + dir + "/choice')\" '" + dir
                      + "/menu'\n",
                  true);
        WriteFile(QStringLiteral("dunstrc"),
                  "[global]\n"
                  "    dmenu = " + dir + "/pick.sh\n"
                  "    icon_path = " + dir + "/icons\n"
                  // A timeout of its own, so that a notification without expiry shows.
                  "[urgency_critical]\n"
                  "    timeout = 7\n"
                  "[record]\n"
                  "    appname = \"*\"\n"
                  "    script = " + dir + "/record.sh\n");
        m_dunst.setProcessEnvironment(m_env);
        m_dunst.setStandardOutputFile(m_dir.filePath(QStringLiteral("dunst.log")));
        m_dunst.setStandardErrorFile(m_dir.filePath(QStringLiteral("dunst.log")), QIODevice::Append);
        m_dunst.start(QStringLiteral("dunst"), {QStringLiteral("-conf"), m_dir.filePath(QStringLiteral("dunstrc"))});
        ASSERT_TRUE(m_dunst.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return m_bus.interface()->isServiceRegistered(QLatin1String(kService)).value(); }, 10000))
            << "dunst did not take the notification service";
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
            [&] { return Dunstctl({QStringLiteral("count"), QStringLiteral("displayed")}) == strCount; }, 5000);
    }

    // What dunst recorded of the notification nId, by name without DUNST_.
    QMap<QString, QString> Shown(std::uint32_t nId)
    {
        QFile file(m_dir.filePath(QStringLiteral("shown/%1").arg(nId)));
        QMap<QString, QString> values;
        if (!QTest::qWaitFor([&] { return file.exists(); }, 5000) || !file.open(QIODevice::ReadOnly))
            return values;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const qsizetype nEquals = line.indexOf('=');
            if (nEquals > 0)
                values.insert(QString::fromUtf8(line.mid(6, nEquals - 6)), QString::fromUtf8(line.mid(nEquals + 1)));
        }
        return values;
    }

    QTemporaryDir m_dir;
    QProcessEnvironment m_env = QProcessEnvironment::systemEnvironment();
    QProcess m_busDaemon;
    QProcess m_xvfb;
    QProcess m_dunst;
    const QString m_strBusName = QStringLiteral("notifier-test");
    QDBusConnection m_bus{QString()};
    std::unique_ptr<CDBusNotifier> m_pNotifier;
    CInvoked m_invoked;
    CClosed m_closed;
};

TEST_F(NotifierTest, ShownByTheDaemonAsDozemarkCriticalWithoutExpiry)
{
    ASSERT_NO_FATAL_FAILURE(StartDunst());
    const std::uint32_t nId = m_pNotifier->Show(QStringLiteral("Monday's alarm"),
                                                QStringLiteral("07:30 <Tom & Jerry>.ogg"),
                                                {{QStringLiteral("stop"), QStringLiteral("Stop")}});
    ASSERT_NE(nId, 0u);
    EXPECT_TRUE(WaitForDisplayed(1));
    const QMap<QString, QString> shown = Shown(nId);
    EXPECT_EQ(shown.value(QStringLiteral("APP_NAME")), "Dozemark");
    EXPECT_EQ(shown.value(QStringLiteral("SUMMARY")), "Monday's alarm");
    // dunst does not read bodies as markup, so the text goes as it is.
    EXPECT_EQ(shown.value(QStringLiteral("BODY")), "07:30 <Tom & Jerry>.ogg");
    EXPECT_EQ(shown.value(QStringLiteral("URGENCY")), "CRITICAL");
    EXPECT_EQ(shown.value(QStringLiteral("TIMEOUT")), "0");
    EXPECT_EQ(shown.value(QStringLiteral("ICON_PATH")), m_dir.filePath(QStringLiteral("icons/dozemark.png")));

    const std::uint32_t nSecond = m_pNotifier->Show(QStringLiteral("Tuesday's alarm"), QString(), {});
    EXPECT_NE(nSecond, 0u);
    EXPECT_NE(nSecond, nId);
    EXPECT_TRUE(WaitForDisplayed(2));
}

TEST_F(NotifierTest, PickedActionReachesOnlyTheNotifierThatShowedIt)
{
    ASSERT_NO_FATAL_FAILURE(StartDunst());
    CDBusNotifier other(m_bus);
    CInvoked otherInvoked;
    other.SetActionHandler([&](std::uint32_t nId, const QString& strKey) { otherInvoked.emplace_back(nId, strKey); });

    const std::uint32_t nId = m_pNotifier->Show(QStringLiteral("Alarm"), QStringLiteral("Wake up"),
                                                {{QStringLiteral("snooze"), QStringLiteral("Snooze 5 minutes")},
                                                 {QStringLiteral("stop"), QStringLiteral("Stop")}});
    ASSERT_NE(nId, 0u);
    ASSERT_TRUE(WaitForDisplayed(1));
    WriteFile(QStringLiteral("choice"), "Stop");
    Dunstctl({QStringLiteral("context")});
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_invoked.empty(); }, 5000));
    EXPECT_EQ(m_invoked, (CInvoked{{nId, QStringLiteral("stop")}}));
    EXPECT_TRUE(otherInvoked.empty());

    QFile menu(m_dir.filePath(QStringLiteral("menu")));
    ASSERT_TRUE(menu.open(QIODevice::ReadOnly));
    const QString strMenu = QString::fromUtf8(menu.readAll());
    EXPECT_TRUE(strMenu.contains(QStringLiteral("Snooze 5 minutes"))) << strMenu.toStdString();
    EXPECT_TRUE(strMenu.contains(QStringLiteral("[%1,snooze]").arg(nId))) << strMenu.toStdString();
}

TEST_F(NotifierTest, WithdrawClosesItAndEveryCloseIsReportedWithItsReason)
{
    ASSERT_NO_FATAL_FAILURE(StartDunst());
    const std::uint32_t nId = m_pNotifier->Show(QStringLiteral("Alarm"), QStringLiteral("Wake up"), {});
    ASSERT_NE(nId, 0u);
    ASSERT_TRUE(WaitForDisplayed(1));
    m_pNotifier->Withdraw(nId);
    EXPECT_TRUE(WaitForDisplayed(0));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_closed.empty(); }, 5000));
    EXPECT_EQ(m_closed, (CClosed{{nId, CloseReason::Withdrawn}}));

    // Closed by the user.
    m_closed.clear();
    const std::uint32_t nSecond = m_pNotifier->Show(QStringLiteral("Alarm"), QStringLiteral("Wake up"), {});
    ASSERT_TRUE(WaitForDisplayed(1));
    Dunstctl({QStringLiteral("close")});
    EXPECT_TRUE(QTest::qWaitFor([this] { return !m_closed.empty(); }, 5000));
    EXPECT_EQ(m_closed, (CClosed{{nSecond, CloseReason::Dismissed}}));

    // A notification already gone is not closed again, nor one never shown.
    m_closed.clear();
    m_pNotifier->Withdraw(nSecond);
    m_pNotifier->Withdraw(nSecond + 1000);
    QTest::qWait(300);
    EXPECT_TRUE(m_closed.empty());
}

TEST_F(NotifierTest, WithoutAnAnsweringServiceShowGivesUpQuicklyAndWarnsOnce)
{
    const auto showTakesUnderOneSecond = [](CDBusNotifier& notifier) {
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(notifier.Show(QStringLiteral("Alarm"), QStringLiteral("Wake up"), {}), 0u);
        EXPECT_LT(timer.elapsed(), 1000);
    };
    QStringList warnings;
    {
        const CWarnings recording;
        // No service on the bus at all, twice, and from another notifier.
        showTakesUnderOneSecond(*m_pNotifier);
        showTakesUnderOneSecond(*m_pNotifier);
        CDBusNotifier other(m_bus);
        showTakesUnderOneSecond(other);

        // A service that holds the name but never answers.
        ASSERT_NO_FATAL_FAILURE(StartDunst());
        ASSERT_EQ(::kill(static_cast<pid_t>(m_dunst.processId()), SIGSTOP), 0);
        showTakesUnderOneSecond(*m_pNotifier);
        ::kill(static_cast<pid_t>(m_dunst.processId()), SIGCONT);
        warnings = CWarnings::Recorded();
    }
    ASSERT_EQ(warnings.size(), 1) << warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings.first().startsWith(QStringLiteral("Dozemark: desktop notifications cannot be shown")))
        << warnings.first().toStdString();
    // Once the service answers again, notifications are shown again.
    EXPECT_NE(m_pNotifier->Show(QStringLiteral("Alarm"), QStringLiteral("Wake up"), {}), 0u);
}

// A notification service that reads bodies as markup: it records each
// Notify call's arguments and gives the id 7. It runs on a thread of its
// own, so that it answers while the notifier waits.
class CMarkupService : public QDBusVirtualObject {
public:
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() == QLatin1String("GetCapabilities")) {
            const QStringList capabilities{QStringLiteral("actions"), QStringLiteral("body"),
                                           QStringLiteral("body-markup")};
            connection.send(message.createReply(QVariant(capabilities)));
            return true;
        }
        if (message.member() == QLatin1String("Notify")) {
            const QMutexLocker lock(&m_mutex);
            m_notified << message.arguments();
            connection.send(message.createReply(QVariant::fromValue(7u)));
            return true;
        }
        return false;
    }
    QString introspect(const QString&) const override { return {}; }

    QList<QVariantList> Notified()
    {
        const QMutexLocker lock(&m_mutex);
        return m_notified;
    }

private:
    QMutex m_mutex;
    QList<QVariantList> m_notified;
};

TEST_F(NotifierTest, ForAServiceThatReadsMarkupTheBodyIsEscaped)
{
    CMarkupService service;
    QThread thread;
    service.moveToThread(&thread);
    thread.start();
    QDBusConnection serviceBus = QDBusConnection::connectToBus(m_env.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")),
                                                               QStringLiteral("markup-service"));
    ASSERT_TRUE(serviceBus.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"), &service));
    ASSERT_TRUE(serviceBus.registerService(QLatin1String(kService)));

    EXPECT_EQ(m_pNotifier->Show(QStringLiteral("Tom & Jerry"), QStringLiteral("<b>Tom</b> & \"Jerry\""),
                                {{QStringLiteral("stop"), QStringLiteral("Stop")}}),
              7u);
    const QList<QVariantList> notified = service.Notified();
    ASSERT_EQ(notified.size(), 1);
    const QVariantList& args = notified.first();
    ASSERT_EQ(args.size(), 8);
    EXPECT_EQ(args[3].toString(), "Tom & Jerry"); // the title is never markup
    EXPECT_EQ(args[4].toString(), "&lt;b&gt;Tom&lt;/b&gt; &amp; &quot;Jerry&quot;");
    EXPECT_EQ(args[5].toStringList(), (QStringList{QStringLiteral("stop"), QStringLiteral("Stop")}));

    serviceBus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    QDBusConnection::disconnectFromBus(QStringLiteral("markup-service"));
    thread.quit();
    thread.wait();
}

} // namespace
