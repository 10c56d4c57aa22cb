#include "about/AboutDlg.h"

#include "about/AboutTexts.h"
#include "res/Pictures.h"
#include "res/resource.h"
#include "platform/Opener.h"
#include "platform/DialogUnits.h"
#include "platform/MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <utility>

CAboutDlg::CAboutDlg(COpener& opener, CMessageBox& messageBox, QWidget* pParent)
    : QDialog(pParent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , m_opener(opener)
    , m_messageBox(messageBox)
    , m_strProgramFolder(QCoreApplication::applicationDirPath())
{
    m_btnPicture.SetBitmap(IDB_ABOUT_PICTURE, 100, 119);

    const CDialogUnits du(font());
    setWindowTitle(tr(kAboutCaption));
    setFixedSize(du.X(239), du.Y(124));

    // The controls in tab order; OK is the default button and takes the focus.
    QPushButton* pOk = AddButton(IDOK, tr("OK"), du.Rect(116, 103, 50, 14));
    pOk->setDefault(true);
    connect(pOk, &QPushButton::clicked, this, &QDialog::accept);

    auto* pRemark = new QLabel(this);
    const QPixmap remark = LoadResBitmap(IDB_ABOUT_STATIC);
    pRemark->setPixmap(remark);
    Place(pRemark, -1, tr("that's me!"), QRect(QPoint(du.X(70), du.Y(60)), remark.size()));

    m_btnPicture.setParent(this);
    Place(&m_btnPicture, IDC_PICTURE_BUTTON, tr("Picture"), du.Rect(13, 18, 50, 60));
    connect(&m_btnPicture, &QPushButton::clicked, this, &CAboutDlg::OnPictureButton);
    connect(&m_btnPicture, &CImageButton::doubleClicked, this, &CAboutDlg::OnPictureButton);

    connect(AddButton(IDC_LINK1, QString::fromLatin1(kLink1), du.Rect(116, 50, 116, 14)), &QPushButton::clicked,
            this, &CAboutDlg::OnLink1);
    connect(AddButton(IDC_LINK2, QString::fromLatin1(kLink2), du.Rect(116, 78, 116, 14)), &QPushButton::clicked,
            this, &CAboutDlg::OnLink2);

    for (const auto& [pszText, rc] : {std::pair{kCredit1, du.Rect(116, 39, 116, 8)},
                                      std::pair{kCredit2, du.Rect(116, 67, 116, 8)}}) {
        auto* pCredit = new QLabel(tr(pszText), this);
        pCredit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Place(pCredit, -1, pCredit->text(), rc);
    }

    const QString strVersion = QStringLiteral("%1\n%2\n%3")
                                   .arg(tr(kVersion), QString::fromLatin1(kContact), tr(kRights));
    connect(AddButton(IDC_VERSION_BUTTON, strVersion, du.Rect(116, 7, 116, 29)), &QPushButton::clicked, this,
            &CAboutDlg::OnVersionButton);
    connect(AddButton(IDC_README, QStringLiteral("ReadMe.txt"), du.Rect(13, 81, 50, 14)), &QPushButton::clicked,
            this, &CAboutDlg::OnReadMe);

    pOk->setFocus();
}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::SetProgramFolder(const QString& strFolder)
{
    m_strProgramFolder = strFolder;
}

QWidget* CAboutDlg::GetDlgItem(int nID) const
{
    for (QWidget* pChild : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (pChild->property("ctrlId").toInt() == nID && nID != -1)
            return pChild;
    }
    return nullptr;
}

QPushButton* CAboutDlg::AddButton(int nID, const QString& strCaption, const QRect& rc)
{
    auto* pButton = new QPushButton(strCaption, this);
    Place(pButton, nID, QString(strCaption).remove(QLatin1Char('&')), rc);
    return pButton;
}

void CAboutDlg::Place(QWidget* pControl, int nID, const QString& strName, const QRect& rc)
{
    pControl->setProperty("ctrlId", nID);
    pControl->setAccessibleName(strName);
    pControl->setGeometry(rc);
}

void CAboutDlg::OnPictureButton()
{
    OpenPage(QString::fromLatin1(kHomePage));
}

void CAboutDlg::OnLink1()
{
    OpenPage(QString::fromLatin1(kLink1) + QLatin1Char('/'));
}

void CAboutDlg::OnLink2()
{
    OpenPage(QString::fromLatin1(kLink2) + QLatin1Char('/'));
}

void CAboutDlg::OnVersionButton()
{
    OpenPage(QString::fromLatin1(kAboutPage));
}

// The read-me beside the program, else where an installation keeps it; the
// folder is the program's own, whatever its command line looked like. When
// neither is there the user is told and taken to the page instead.
void CAboutDlg::OnReadMe()
{
    const QDir folder(m_strProgramFolder);
    for (const char* pszPath : {kReadMeFile, kInstalledReadMe}) {
        const QFileInfo file(folder.filePath(QString::fromLatin1(pszPath)));
        if (file.isFile()) {
            m_opener.Open(QFile::encodeName(QDir::cleanPath(file.absoluteFilePath())).toStdString());
            return;
        }
    }
    m_messageBox.Show(this, tr(kReadMeMissing));
    OpenPage(QString::fromLatin1(kReadMePage));
}

void CAboutDlg::OpenPage(const QString& strAddress)
{
    m_opener.Open(strAddress.toStdString());
}
