// The main window's CD controls: the drives found, the tracks of the disc in
// the current entry's drive, and the track that an alarm or a test opens.
#include "WakeWnd.h"

#include "WinCdDrives.h"
#include "WinResource.h"
#include "WinText.h"
#include "platform/WideText.h"
#include "sound/CdTrackPath.h"

std::string CWinWakeDlg::DriveText(int nIndex) const
{
    HWND hList = Item(IDC_DRIVE);
    const LRESULT nLength = nIndex >= 0 ? SendMessageW(hList, LB_GETTEXTLEN, static_cast<WPARAM>(nIndex), 0) : LB_ERR;
    if (nLength == LB_ERR)
        return {};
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
    for (const std::wstring& strDrive : ScanCdDriveRoots()) {
        SendMessageW(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(strDrive.c_str()));
        if (!bFound)
            SendMessageW(hList, LB_SETCURSEL, 0, 0);
        bFound = true;
    }
    return bFound;
}

int CWinWakeDlg::CountDayDriveTracks()
{
    const int nTracks = CountCdTracks(Utf8ToWide(DriveText(Day().m_nDrive)));
    m_editor.SetCdTracks(nTracks);
    return nTracks;
}

void CWinWakeDlg::FillTrackList(int nCount)
{
    HWND hTrack = Item(IDC_TRACK);
    for (int n = 1; n <= nCount; ++n) {
        wchar_t szTrack[16];
        wsprintfW(szTrack, L"%02d", n);
        SendMessageW(hTrack, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(szTrack));
    }
}

void CWinWakeDlg::InitCdControls()
{
    if (!ScanCdDrives()) {
        LockCdControls(true);
        return;
    }
    const int nCount = CountDayDriveTracks();
    if (nCount > 0) {
        FillTrackList(nCount);
        m_form.nTrack = 0;
        m_editor.SetTrack(0);
        SendDlgItemMessageW(m_hWnd, IDC_TRACK, CB_SETCURSEL, 0, 0);
        return;
    }
    Show(LoadText(IDS_CANT_DETECT_CD));
    CheckMediaButton(MEDIA_BEEP);
    LockCdControls(true);
}

void CWinWakeDlg::OnCdRefresh()
{
    const int nCount = CountDayDriveTracks();
    SendDlgItemMessageW(m_hWnd, IDC_TRACK, CB_RESETCONTENT, 0, 0);
    if (nCount == 0) {
        Show(LoadText(IDS_NO_AUDIO_CD));
        ChooseMediaKind(MEDIA_BEEP);
        LockCdControls(true);
        return;
    }
    FillTrackList(nCount);
    m_form.nTrack = 0;
    m_editor.SetTrack(0);
    SendDlgItemMessageW(m_hWnd, IDC_TRACK, CB_SETCURSEL, 0, 0);
    LockCdControls(false);
    ChooseMediaKind(MEDIA_CD);
}

void CWinWakeDlg::OnSelchangeDrive()
{
    m_editor.SetDrive(static_cast<int>(SendDlgItemMessageW(m_hWnd, IDC_DRIVE, LB_GETCURSEL, 0, 0)));
}

void CWinWakeDlg::OnSelendokTrack()
{
    m_form.nTrack = static_cast<int>(SendDlgItemMessageW(m_hWnd, IDC_TRACK, CB_GETCURSEL, 0, 0));
    m_editor.SetTrack(m_form.nTrack);
    ChooseMediaKind(MEDIA_CD);
}

std::string CWinWakeDlg::CdTrackTarget()
{
    m_editor.SetDrive(static_cast<int>(SendDlgItemMessageW(m_hWnd, IDC_DRIVE, LB_GETCURSEL, 0, 0)));
    return CdTrackPath(DriveText(Day().m_nDrive), m_form.nTrack);
}
