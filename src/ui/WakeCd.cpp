// The main window's CD controls: the drives found, the tracks of the disc in
// the current entry's drive, and the track that an alarm or a test opens.
#include "ui/WakeDlg.h"

#include "PathText.h"
#include "alarm/CdDrives.h"
#include "alarm/MessageBox.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>

QString CWakeDlg::DriveText(int nIndex) const
{
    // No selection is row -1 and gives an empty text, as does a row past the end, for which item
    // returns null.
    const QListWidgetItem* pItem = nIndex >= 0 ? m_lstDrive->item(nIndex) : nullptr;
    return pItem ? pItem->text() : QString();
}

bool CWakeDlg::ScanCdDrives()
{
    // Clearing and filling the list moves its current row. Unblocked, each move would run
    // OnSelchangeDrive and overwrite the drive stored in the entry.
    const QSignalBlocker block(m_lstDrive);
    m_lstDrive->clear();
    bool bFound = false;
    for (const std::string& strDrive : m_services.cdDrives.ScanDrives()) {
        m_lstDrive->addItem(FromPath(strDrive));
        // Device paths are longer than the list is wide.
        m_lstDrive->item(m_lstDrive->count() - 1)->setToolTip(FromPath(strDrive));
        if (!bFound)
            m_lstDrive->setCurrentRow(0);
        bFound = true;
    }
    return bFound;
}

int CWakeDlg::CountDayDriveTracks()
{
    // The drive counted is the one stored in the entry, which need not be the row now selected in
    // the list.
    const int nTracks = m_services.cdDrives.CountTracks(ToPath(DriveText(Day().m_nDrive)));
    m_editor.SetCdTracks(nTracks);
    return nTracks;
}

void CWakeDlg::ShowTracks(int nCount)
{
    m_cboTrack->clear();
    // Numbers are padded to two digits, so track 1 shows as "01" and track 12 as "12".
    for (int n = 1; n <= nCount; ++n)
        m_cboTrack->addItem(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    // Without tracks the box stays empty and nTrack keeps its value.
    if (nCount > 0) {
        m_form.nTrack = 0;
        m_cboTrack->setCurrentIndex(0);
    }
}

void CWakeDlg::SayCd(ECdNotice notice)
{
    m_services.messageBox.Show(
        (notice == ECdNotice::CantDetect ? tr("Can't Detect Audio CD") : tr("No Audio CD Detected")).toStdString());
}

void CWakeDlg::OnCdRefresh()
{
    m_weekForm.RefreshCd();
}

void CWakeDlg::OnSelchangeDrive()
{
    m_editor.SetDrive(m_lstDrive->currentRow());
}

void CWakeDlg::OnSelendokTrack()
{
    // The index counts from 0, so choosing "01" stores 0.
    m_form.nTrack = m_cboTrack->currentIndex();
    m_editor.SetTrack(m_form.nTrack);
    ChooseMediaKind(MEDIA_CD);
}
