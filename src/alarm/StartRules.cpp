#include "alarm/StartRules.h"

#include "alarm/WeekKeeper.h"

void ApplyStart(CStartWindow& window, CWeekKeeper& keeper, const CStartRequest& request, bool bAtStart, CTime now)
{
    if (bAtStart && request.bRun) {
        if (const std::optional<CKeptWeek> kept = keeper.Load(request.strFile);
            kept && kept->m_armedFor && *kept->m_armedFor < now) {
            window.ReportMissed(*kept->m_armedFor);
            // Said once: the copy no longer says it is armed.
            keeper.Keep(kept->m_week, request.strFile, now, std::nullopt);
        }
    }
    if (bAtStart && request.bMinimized)
        window.StartMinimized();
    else if (bAtStart)
        window.ShowAtStart();
    else if (!request.bMinimized)
        window.BringToFront();
    bool bArm = request.bRun;
    if (!request.strFile.empty() && !window.LoadQuietly(request.strFile)) {
        std::optional<EStartNotice> notice;
        CTime keptAt;
        if (request.bRun) {
            // The alarm the user set stays armed from the copy kept when Run
            // last armed this file; without one, nothing is armed rather
            // than some other week.
            if (const std::optional<CKeptWeek> kept = keeper.Load(request.strFile)) {
                window.UseKeptWeek(*kept, request.strFile);
                notice = EStartNotice::ArmedFromCopy;
                keptAt = kept->m_keptAt;
            } else {
                bArm = false;
                notice = EStartNotice::NothingArmed;
            }
        }
        if (request.bMinimized) {
            window.NotifyAtStart(notice.value_or(EStartNotice::Unreadable), keptAt);
        } else {
            if (notice)
                window.NotifyAtStart(*notice, keptAt);
            window.ShowLoadErrorAfterArming();
        }
    }
    // A second --run does not stop an alarm that is armed already.
    if (bArm && !window.IsArmed())
        window.Arm();
}
