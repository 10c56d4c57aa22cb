// The main window's CD controls: the drives found, the tracks of the disc in
// the current entry's drive, and the track that an alarm or a test opens.
#include "WakeWnd.h"

#include "WinResource.h"
#include "WinText.h"
#include "platform/WideText.h"
#include "alarm/CdDrives.h"

// Empty for a negative index or one past the list's end, so a stored drive that was not found
// needs no check by the caller.
std::string CWinWakeDlg::DriveText(int nIndex) const
{
    HWND hList = Item(IDC_DRIVE);
    const LRESULT nLength = nIndex >= 0 ? SendMessageW(hList, LB_GETTEXTLEN, static_cast<WPARAM>(nIndex), 0) : LB_ERR;
    if (nLength == LB_ERR)
        return {};
    // One character more than the length, for the terminator that LB_GETTEXT writes; the resize
    // below cuts it off again.
    std::wstring strText(static_cast<std::size_t>(nLength) + 1, L'\0');
    SendMessageW(hList, LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(strText.data()));
    strText.resize(static_cast<std::size_t>(nLength));
    return WideToUtf8(strText);
}

bool CWinWakeDlg::ScanCdDrives()
{
    HWND hList = Item(IDC_DRIVE);
    SendMessageW(hList, LB_RESETCONTENT, 0, 0);
    bool bFound = false;
    for (const std::string& strDrive : m_services.cdDrives.ScanDrives()) {
        SendMessageW(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Utf8ToWide(strDrive).c_str()));
        // The first drive added becomes the selection, since the reset has cleared the old one.
        if (!bFound)
            SendMessageW(hList, LB_SETCURSEL, 0, 0);
        bFound = true;
    }
    return bFound;
}

// Asks about the current entry's drive, not the list's selection, and tells the editor the count
// as well as returning it.
int CWinWakeDlg::CountDayDriveTracks()
{
    const int nTracks = m_services.cdDrives.CountTracks(DriveText(Day().m_nDrive));
    m_editor.SetCdTracks(nTracks);
    return nTracks;
}

void CWinWakeDlg::ShowTracks(int nCount)
{
    HWND hTrack = Item(IDC_TRACK);
    SendMessageW(hTrack, CB_RESETCONTENT, 0, 0);
    for (int n = 1; n <= nCount; ++n) {
        wchar_t szTrack[16];
        wsprintfW(szTrack, L"%02d", n);
        SendMessageW(hTrack, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(szTrack));
    }
    // The new list starts at its first track. The index counts from 0, so 0 is "01". With no
    // tracks m_form.nTrack keeps its value.
    if (nCount > 0) {
        m_form.nTrack = 0;
        SendMessageW(hTrack, CB_SETCURSEL, 0, 0);
    }
}

void CWinWakeDlg::SayCd(ECdNotice notice)
{
    Show(LoadText(notice == ECdNotice::CantDetect ? IDS_CANT_DETECT_CD : IDS_NO_AUDIO_CD));
}

void CWinWakeDlg::OnCdRefresh()
{
    m_weekForm.RefreshCd();
}

void CWinWakeDlg::OnSelchangeDrive()
{
    m_editor.SetDrive(static_cast<int>(SendDlgItemMessageW(m_hWnd, IDC_DRIVE, LB_GETCURSEL, 0, 0)));
}

void CWinWakeDlg::OnSelendokTrack()
{
    // Must be in m_form before ChooseMediaKind, which ends by writing m_form to the controls and
    // would otherwise put the old track back.
    m_form.nTrack = static_cast<int>(SendDlgItemMessageW(m_hWnd, IDC_TRACK, CB_GETCURSEL, 0, 0));
    m_editor.SetTrack(m_form.nTrack);
    ChooseMediaKind(MEDIA_CD);
}
