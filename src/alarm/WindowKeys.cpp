/*
 * Maps a window key to an action without changing the run: while anything sounds, even a test or a
 * stopped tone, keys are mostly swallowed; otherwise an armed run decides.
 */
#include "alarm/WindowKeys.h"

#include "alarm/AlarmRun.h"

EKeyAction WindowKeyAction(const CAlarmRun& run, EWindowKey key, bool bOnPushButton, bool bRunOrTestMnemonic)
{
    if (run.IsSounding()) {
        const bool bQuiet = key == EWindowKey::Escape || key == EWindowKey::Enter
                            || (key == EWindowKey::Mnemonic && !bRunOrTestMnemonic);
        return bQuiet ? EKeyAction::Swallow : EKeyAction::Pass;
    }
    // Enter on a push button falls through to Pass, while Escape asks even there.
    if (run.State() == CAlarmRun::EState::Armed
        && (key == EWindowKey::Escape || (key == EWindowKey::Enter && !bOnPushButton)))
        return EKeyAction::AskQuitWhileArmed;
    return key == EWindowKey::Escape ? EKeyAction::ConfirmQuit : EKeyAction::Pass;
}
