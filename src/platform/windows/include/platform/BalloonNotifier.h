#pragma once

#include "alarm/Notifier.h"

#include <windows.h>

#include <functional>

// Notifications as balloons of the program's icon in the notification area,
// one at a time: a new one takes the place of the one shown. Nothing shows
// while the icon is not in the area. Balloons have no buttons: the actions
// are not shown, and neither handler is called, since a click on a balloon
// or its time running out is a message to the icon's window.
class CBalloonNotifier : public CNotifier {
public:
    // The icon's window, asked at each call, and the icon's id.
    void SetIcon(std::function<HWND()> window, UINT nIconId);

    std::uint32_t Show(const std::string& strTitle, const std::string& strBody, const std::vector<CAction>& actions,
                       std::uint32_t nReplaces = 0) override;
    void Withdraw(std::uint32_t nId) override;
    void SetActionHandler(CActionHandler) override {}
    void SetClosedHandler(CClosedHandler) override {}

private:
    bool SetBalloon(const std::wstring& strTitle, const std::wstring& strText) const;

    std::function<HWND()> m_window;
    UINT m_nIconId = 0;
    std::uint32_t m_nLastId = 0;
    std::uint32_t m_nShown = 0; // the balloon up now, 0 for none
};
