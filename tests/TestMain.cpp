// The main of the test programs: a widget application, headless unless told
// otherwise, or with DOZEMARK_TEST_CORE a core one (the opener asks it for
// the program's folder, QProcess and the help text want one).
#ifdef DOZEMARK_TEST_CORE
#include <QCoreApplication>
#else
#include <QApplication>
#endif
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    // The tests read English texts, dates and numbers whatever the caller's
    // language, unless a run chose its language through with-locale.sh.
    if (qEnvironmentVariableIsEmpty("DOZEMARK_TEST_LANG")) {
        qputenv("LC_ALL", "C.UTF-8");
        qunsetenv("LANGUAGE");
    }
    // Settings, login entries and the kept week go to folders of the run's
    // own, never the user's.
    const QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    const QTemporaryDir state;
    qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
#ifdef DOZEMARK_TEST_CORE
    QCoreApplication app(argc, argv);
#else
    // Test discovery runs without a display too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Pictures and sizes compared in the tests are drawn by one known style.
    QApplication::setStyle(QStringLiteral("Fusion"));
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
