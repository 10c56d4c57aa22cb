#pragma once

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

class CCdTrackPlayer;
class QLabel;

// The player's small window: the drive, the track number, the time heard so
// far and a Stop button. Stop and closing the window both stop the player
// and close the window.
class CCdPlayerWindow : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(CCdPlayerWindow)

public:
    CCdPlayerWindow(const QString& strDrive, int nTrack, CCdTrackPlayer& player);

    // "m:ss" of a count of seconds.
    static QString ElapsedText(int nSeconds);

protected:
    void closeEvent(QCloseEvent* pEvent) override;

private:
    void ShowElapsed();

    CCdTrackPlayer& m_player;
    QLabel* m_pElapsed;
    QTimer m_refreshTimer;
};
