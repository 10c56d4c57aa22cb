#include "about/AboutDlg.h"

#include "res/AboutTexts.h"
#include "dialogkit/DialogUnits.h"
#include "alarm/MessageBox.h"
#include "alarm/Opener.h"
#include "res/Pictures.h"
#include "res/resource.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <tuple>
#include <utility>

namespace {

// Labels carry the template's identifier for static controls.
constexpr int IDC_STATIC = -1;

} // namespace

// A control's object name: its resource symbol, which must exist.
#define CTRL(id) (static_cast<void>(id), #id)

CAboutDlg::CAboutDlg(COpener& opener, CMessageBox& messageBox, QWidget* pParent)
    : QDialog(pParent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      m_opener(opener),
      m_messageBox(messageBox),
      m_strProgramFolder(QCoreApplication::applicationDirPath())
{
    m_btnPicture.SetBitmap(IDB_ABOUT_PICTURE, 100, 119);

    const CDialogUnits du(font());
    setWindowTitle(tr(kAboutCaption));
    setFixedSize(du.X(239), du.Y(124));

    // The controls in tab order; OK is the default button and takes the focus.
    QPushButton* pOk = AddButton(CTRL(IDOK), tr("OK"), du.Rect(116, 103, 50, 14));
    pOk->setDefault(true);
    connect(pOk, &QPushButton::clicked, this, &QDialog::accept);

    // The remark beside the picture: the picture's arrow, and its words
    // written in the user's language rather than the picture's English.
    const QPixmap remark = LoadResBitmap(IDB_ABOUT_STATIC);
    const QRect rcRemark(QPoint(du.X(70), du.Y(60)), remark.size());
    auto* pArrow = new QLabel(this);
    pArrow->setPixmap(remark.copy(0, 0, kRemarkArrowWidth, remark.height()));
    Place(pArrow, CTRL(IDC_STATIC), QString(), QRect(rcRemark.topLeft(), QSize(kRemarkArrowWidth, remark.height())));
    auto* pRemark = new QLabel(tr(kRemark), this);
    QFont fontRemark = pRemark->font();
    fontRemark.setItalic(true);
    pRemark->setFont(fontRemark);
    pRemark->setWordWrap(true);
    pRemark->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    Place(pRemark, CTRL(IDC_STATIC), pRemark->text(), rcRemark.adjusted(kRemarkArrowWidth, du.Y(12), 0, 0));

    m_btnPicture.setParent(this);
    Place(&m_btnPicture, CTRL(IDC_PICTURE_BUTTON), tr("Picture of Dozemark's maker: open the home page"),
          du.Rect(13, 18, 50, 60));
    connect(&m_btnPicture, &QPushButton::clicked, this, &CAboutDlg::OnPictureButton);
    connect(&m_btnPicture, &CImageButton::doubleClicked, this, &CAboutDlg::OnPictureButton);

    for (const auto& [pszSymbol, pszLink, rc, pOnClick] :
         {std::tuple{CTRL(IDC_LINK1), kLink1, du.Rect(116, 50, 116, 14), &CAboutDlg::OnLink1},
          std::tuple{CTRL(IDC_LINK2), kLink2, du.Rect(116, 78, 116, 14), &CAboutDlg::OnLink2}}) {
        QPushButton* pLink = AddButton(pszSymbol, QString::fromLatin1(pszLink), rc);
        pLink->setAccessibleName(tr("Open %1").arg(QString::fromLatin1(pszLink)));
        connect(pLink, &QPushButton::clicked, this, pOnClick);
    }

    for (const auto& [pszText, rc] :
         {std::pair{kCredit1, du.Rect(116, 39, 116, 8)}, std::pair{kCredit2, du.Rect(116, 67, 116, 8)}}) {
        auto* pCredit = new QLabel(tr(pszText), this);
        pCredit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Place(pCredit, CTRL(IDC_STATIC), pCredit->text(), rc);
    }

    const QString strVersion =
        QStringLiteral("%1\n%2\n%3").arg(tr(kVersion), QString::fromLatin1(kContact), tr(kRights));
    QPushButton* pVersion = AddButton(CTRL(IDC_VERSION_BUTTON), strVersion, du.Rect(116, 7, 116, 29));
    pVersion->setAccessibleName(tr("%1: open its page on the web").arg(tr(kVersion)));
    connect(pVersion, &QPushButton::clicked, this, &CAboutDlg::OnVersionButton);
    // The caption is the file's name, never translated; the name says what it does.
    QPushButton* pReadMe = AddButton(CTRL(IDC_README), QStringLiteral("ReadMe.txt"), du.Rect(13, 81, 50, 14));
    pReadMe->setAccessibleName(tr("Open the read-me"));
    connect(pReadMe, &QPushButton::clicked, this, &CAboutDlg::OnReadMe);

    pOk->setFocus();
}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::SetProgramFolder(const QString& strFolder)
{
    m_strProgramFolder = strFolder;
}

QPushButton* CAboutDlg::AddButton(const char* pszSymbol, const QString& strCaption, const QRect& rc)
{
    auto* pButton = new QPushButton(strCaption, this);
    Place(pButton, pszSymbol, QString(strCaption).remove(QLatin1Char('&')), rc);
    return pButton;
}

void CAboutDlg::Place(QWidget* pControl, const char* pszSymbol, const QString& strName, const QRect& rc)
{
    pControl->setObjectName(QLatin1String(pszSymbol));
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
    m_messageBox.Show(tr(kReadMeMissing).toStdString());
    OpenPage(QString::fromLatin1(kReadMePage));
}

void CAboutDlg::OpenPage(const QString& strAddress)
{
    m_opener.Open(strAddress.toStdString());
}
