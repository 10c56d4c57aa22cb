#include "platform/ModalFileDialog.h"

#include "ModalParent.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

namespace {

// Qt's dialog reads a typed name holding a quote as a list of quoted names
// ("my "week".dzm" as "week"), so such a name is taken here as the one name
// it is. Any other name is left to Qt.
class CSaveDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // The chosen path: the typed name with a quote, else Qt's choice.
    QString ChosenPath() const { return m_strChosen.isEmpty() ? selectedFiles().value(0) : m_strChosen; }

    void accept() override
    {
        const auto* pName = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString strTyped = pName ? pName->text() : QString();
        if (!strTyped.contains(u'"')) {
            QFileDialog::accept();
            return;
        }
        QString strPath = QDir(directory()).absoluteFilePath(strTyped);
        const QFileInfo typed(strPath);
        if (typed.isDir()) {
            setDirectory(strPath);
            return;
        }
        if (!typed.fileName().contains(u'.') && !defaultSuffix().isEmpty())
            strPath += QLatin1Char('.') + defaultSuffix();
        const QFileInfo info(strPath);
        if (info.exists()) {
            const QString strAsk = QCoreApplication::translate("CModalFileDialog",
                                                               "%1 already exists.\nDo you want to replace it?")
                                       .arg(info.fileName());
            if (QMessageBox::warning(this, windowTitle(), strAsk, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                != QMessageBox::Yes)
                return;
        }
        m_strChosen = strPath;
        QDialog::accept();
    }

private:
    QString m_strChosen;
};

} // namespace

QStringList CModalFileDialog::NameFilters(const QString& strFilter)
{
    QStringList filters;
    const QStringList parts = strFilter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString strName = parts[i];
        const qsizetype nParen = strName.indexOf(u'(');
        if (nParen >= 0)
            strName = strName.left(nParen).trimmed();
        QString strPatterns = parts[i + 1];
        strPatterns.replace(u';', u' ');
        strPatterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        filters << QStringLiteral("%1 (%2)").arg(strName, strPatterns);
    }
    return filters;
}

std::optional<std::string> CModalFileDialog::Open(const std::string& strFilter)
{
    QFileDialog dlg(ModalParent(m_pOwner));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    if (!strFilter.empty())
        dlg.setNameFilters(NameFilters(QString::fromStdString(strFilter)));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    return QFile::encodeName(dlg.selectedFiles().first()).toStdString();
}

std::optional<std::string> CModalFileDialog::Save(const std::string& strFilter, const std::string& strFileName,
                                                  const std::string& strDefaultExt)
{
    CSaveDialog dlg(ModalParent(m_pOwner));
    // Qt's own dialog on every desktop, so that the default extension and
    // the question before replacing a file always work the same way.
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setNameFilters(NameFilters(QString::fromStdString(strFilter)));
    dlg.setDefaultSuffix(QString::fromStdString(strDefaultExt));
    dlg.selectFile(QString::fromStdString(strFileName));
    if (dlg.exec() != QDialog::Accepted || dlg.ChosenPath().isEmpty())
        return std::nullopt;
    return QFile::encodeName(dlg.ChosenPath()).toStdString();
}
