#pragma once

#include "about/ImageButton.h"

#include <QCoreApplication>
#include <QDialog>
#include <QString>

class COpener;
class CMessageBox;
class QPushButton;

// The modal About box: name and version, the maker's picture with a remark
// beside it, two credited sites and the read-me. Every button but OK opens
// something through the opener and leaves the box open; OK closes it with
// Accepted, Escape and the close box with Rejected.
//
// Each control's object name is its resource symbol (res/resource.h),
// "IDC_STATIC" for the static ones.
class CAboutDlg : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(CAboutDlg)

public:
    CAboutDlg(COpener& opener, CMessageBox& messageBox, QWidget* pParent = nullptr);
    ~CAboutDlg() override;

    // The folder in which the read-me is looked for; the running program's
    // own folder unless set.
    void SetProgramFolder(const QString& strFolder);

private:
    QPushButton* AddButton(const char* pszSymbol, const QString& strCaption, const QRect& rc);
    void Place(QWidget* pControl, const char* pszSymbol, const QString& strName, const QRect& rc);

    void OnPictureButton();
    void OnLink1();
    void OnLink2();
    void OnVersionButton();
    void OnReadMe();
    void OpenPage(const QString& strAddress);

    COpener& m_opener;
    CMessageBox& m_messageBox;
    QString m_strProgramFolder;
    CImageButton m_btnPicture;
};
