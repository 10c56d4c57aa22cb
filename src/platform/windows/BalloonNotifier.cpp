/*
 * Shows notices as balloons on a notification-area icon that must already be there, since the icon
 * is only modified. SetIcon comes first: without a window SetBalloon fails and Show returns 0. One
 * balloon is tracked, by its id, so Withdraw with an older id does nothing.
 */
#include "platform/BalloonNotifier.h"

#include "platform/WideText.h"

#include <shellapi.h>

#include <iterator>

void CBalloonNotifier::SetIcon(std::function<HWND()> window, UINT nIconId)
{
    m_window = std::move(window);
    m_nIconId = nIconId;
}

bool CBalloonNotifier::SetBalloon(const std::wstring& strTitle, const std::wstring& strText) const
{
    NOTIFYICONDATAW nid{};
    nid.cbSize = sizeof nid;
    nid.hWnd = m_window ? m_window() : nullptr;
    nid.uID = m_nIconId;
    nid.uFlags = NIF_INFO;
    nid.dwInfoFlags = NIIF_INFO;
    lstrcpynW(nid.szInfoTitle, strTitle.c_str(), static_cast<int>(std::size(nid.szInfoTitle)));
    lstrcpynW(nid.szInfo, strText.c_str(), static_cast<int>(std::size(nid.szInfo)));
    return nid.hWnd && Shell_NotifyIconW(NIM_MODIFY, &nid);
}

std::uint32_t CBalloonNotifier::Show(const std::string& strTitle, const std::string& strBody,
                                     const std::vector<CAction>&, std::uint32_t nReplaces)
{
    if (!SetBalloon(Utf8ToWide(strTitle), Utf8ToWide(strBody)))
        return 0;
    // Replacing the balloon that is up keeps its id: with 5 shown, nReplaces 5 returns 5, while 0
    // or 4 returns 6.
    if (nReplaces == 0 || nReplaces != m_nShown) {
        do
            ++m_nLastId;
        while (m_nLastId == 0);
        m_nShown = m_nLastId;
    }
    return m_nShown;
}

void CBalloonNotifier::Withdraw(std::uint32_t nId)
{
    if (nId == 0 || nId != m_nShown)
        return;
    // A balloon without text goes.
    SetBalloon({}, {});
    m_nShown = 0;
}
