#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Desktop notifications: messages the desktop shows outside the window, with
// buttons of their own. All are critical, so they stay until the user or the
// program closes them. Texts are UTF-8.
class CNotifier {
public:
    // A button: the key comes back when it is pressed, the label is shown.
    struct CAction {
        std::string strKey;
        std::string strLabel;
    };
    // Why a notification went away.
    enum class CloseReason { Expired, Dismissed, Withdrawn, Other };
    // A button of the notification nId was pressed.
    using CActionHandler = std::function<void(std::uint32_t nId, const std::string& strKey)>;
    // The notification nId was closed, for the reason given.
    using CClosedHandler = std::function<void(std::uint32_t nId, CloseReason reason)>;

    virtual ~CNotifier() = default;
    // Shows a notification; the title and the body are plain text. It never
    // waits for the desktop: it returns the notification's id at once, or 0
    // when it is known that nothing can be shown. With nReplaces, an id this
    // notifier returned, that notification is changed in place and keeps its
    // id.
    virtual std::uint32_t Show(const std::string& strTitle, const std::string& strBody,
                               const std::vector<CAction>& actions, std::uint32_t nReplaces = 0) = 0;
    // Closes the notification nId if it is still shown, or as soon as it is.
    virtual void Withdraw(std::uint32_t nId) = 0;
    // The handlers are called from the event loop, only for notifications
    // this notifier showed.
    virtual void SetActionHandler(CActionHandler onAction) = 0;
    virtual void SetClosedHandler(CClosedHandler onClosed) = 0;
};
