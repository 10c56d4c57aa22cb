/*
 * Builds the player's window and keeps its elapsed time fresh by asking the player on a timer, so
 * the playing thread never touches a widget. The Stop button only closes the window, so both ways
 * of stopping meet in closeEvent().
 */
#include "CdPlayerWindow.h"

#include "CdTrackPlayer.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kRefreshMs = 250;

} // namespace

CCdPlayerWindow::CCdPlayerWindow(const QString& strDrive, int nTrack, CCdTrackPlayer& player)
    : m_player(player), m_pElapsed(new QLabel(ElapsedText(0)))
{
    // Pads to two digits: track 7 is shown as "07".
    const QString strTrack = QStringLiteral("%1").arg(nTrack, 2, 10, QLatin1Char('0'));
    setWindowTitle(tr("Track %1 - %2").arg(strTrack, strDrive));

    auto* pDrive = new QLabel(strDrive);
    pDrive->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* pFields = new QFormLayout;
    pFields->addRow(tr("Drive:"), pDrive);
    pFields->addRow(tr("Track:"), new QLabel(strTrack));
    QFont elapsedFont = m_pElapsed->font();
    elapsedFont.setPointSizeF(elapsedFont.pointSizeF() * 1.5);
    elapsedFont.setBold(true);
    m_pElapsed->setFont(elapsedFont);
    pFields->addRow(tr("Elapsed:"), m_pElapsed);

    auto* pStop = new QPushButton(tr("&Stop"));
    pStop->setDefault(true);
    connect(pStop, &QPushButton::clicked, this, &QWidget::close);
    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch();
    pButtons->addWidget(pStop);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pFields);
    pLayout->addLayout(pButtons);
    setMinimumWidth(280);
    // Taken once the layout is filled, as the size hint depends on it; only the width can then
    // change.
    setFixedHeight(sizeHint().height());

    connect(&m_refreshTimer, &QTimer::timeout, this, &CCdPlayerWindow::ShowElapsed);
    m_refreshTimer.start(kRefreshMs);
}

QString CCdPlayerWindow::ElapsedText(int nSeconds)
{
    // Minutes are not split into hours: 125 gives "2:05" and 3725 gives "62:05".
    return QStringLiteral("%1:%2").arg(nSeconds / 60).arg(nSeconds % 60, 2, 10, QLatin1Char('0'));
}

void CCdPlayerWindow::closeEvent(QCloseEvent* pEvent)
{
    m_refreshTimer.stop();
    // Waits for the playing thread to end, so the window closes only after that.
    m_player.Stop();
    pEvent->accept();
}

void CCdPlayerWindow::ShowElapsed()
{
    m_pElapsed->setText(ElapsedText(m_player.ElapsedSeconds()));
}
