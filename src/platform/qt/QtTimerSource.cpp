#include "platform/QtTimerSource.h"

#include <QTimer>

namespace {

class CQtOneShotTimer : public COneShotTimer {
public:
    explicit CQtOneShotTimer(std::function<void()> onTimeout)
    {
        m_timer.setSingleShot(true);
        // A coarse timer may run out a twentieth early: a tone before its
        // time, or the opener's deadline missed.
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [onTimeout = std::move(onTimeout)] { onTimeout(); });
    }
    void Start(int nMs) override { m_timer.start(nMs); }
    void Stop() override { m_timer.stop(); }
    bool IsActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace

std::unique_ptr<COneShotTimer> CQtTimerSource::Make(std::function<void()> onTimeout)
{
    return std::make_unique<CQtOneShotTimer>(std::move(onTimeout));
}
