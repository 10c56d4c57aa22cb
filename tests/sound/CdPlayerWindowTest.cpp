#include "AlsaSandbox.h"
#include "CdImage.h"
#include "CdPlayerWindow.h"
#include "CdTrackPlayer.h"
#include "FifoListener.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// ALSA reads its configuration once per process: the sandbox is in place
// before any test, and so before anything in this process touches ALSA.
class CSandboxEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        m_pSandbox = std::make_unique<CAlsaSandbox>(CAlsaSandbox::Sink::WavFile);
        qputenv("XDG_CONFIG_HOME", m_pSandbox->Environment().value(QStringLiteral("XDG_CONFIG_HOME")).toLocal8Bit());
    }
    void TearDown() override { m_pSandbox.reset(); }
    std::unique_ptr<CAlsaSandbox> m_pSandbox;
};
CSandboxEnvironment* const g_pEnvironment =
    static_cast<CSandboxEnvironment*>(::testing::AddGlobalTestEnvironment(new CSandboxEnvironment));

constexpr int kTrackSeconds = 10;
constexpr std::size_t kBytesPerSecond = 44100 * 4;

// Waits for bDone, keeping the window's events flowing; false on time-out.
template <class Condition>
bool WaitFor(Condition bDone, int nTimeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!bDone()) {
        if (timer.elapsed() > nTimeoutMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool ShowsText(const QWidget& window, const QString& strText)
{
    for (const QLabel* pLabel : window.findChildren<QLabel*>())
        if (pLabel->text() == strText)
            return true;
    return false;
}

} // namespace

// The sound sink is a FIFO read at the pace of real playback, so playing
// takes as long as the track does and Stop comes in the middle of it.
TEST(CdPlayerWindowTest, StopEndsPlaybackAndClosesTheWindow)
{
    QTemporaryDir dir;
    const std::string strCue = WriteCdImage(dir.path().toStdString(), {440}, kTrackSeconds);
    CFifoListener listener(g_pEnvironment->m_pSandbox->WavPath().toStdString(), kBytesPerSecond);
    ASSERT_TRUE(listener.IsValid());

    CCdTrackPlayer player(strCue, 1);
    CCdPlayerWindow window(QString::fromStdString(strCue), 1, player);
    bool bFinished = false;
    QObject::connect(&player, &CCdTrackPlayer::Finished, &window, [&] { bFinished = true; });
    window.show();
    player.Start();

    EXPECT_TRUE(ShowsText(window, QStringLiteral("0:00")));
    EXPECT_TRUE(WaitFor([&] { return ShowsText(window, QStringLiteral("0:02")); }, 8000));

    QElapsedTimer stopping;
    stopping.start();
    window.findChild<QPushButton*>()->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_LT(stopping.elapsed(), 1500);

    // Stopping closed the sound device, which ends the listener's stream.
    listener.Join();
    EXPECT_LT(listener.BytesHeard(), kTrackSeconds * kBytesPerSecond / 2);
    QApplication::processEvents();
    EXPECT_FALSE(bFinished);
}
