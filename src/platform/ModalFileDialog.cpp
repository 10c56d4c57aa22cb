/*
 * Asks for a file to open or save with Qt's own modal dialog. Both methods translate the
 * "|"-separated filter text through NameFilters and block in exec. Cancelling gives an empty
 * optional.
 */
#include "platform/ModalFileDialog.h"

#include <QFileDialog>

QStringList CModalFileDialog::NameFilters(const QString& strFilter)
{
    QStringList filters;
    const QStringList parts = strFilter.split(u'|');
    // "Text (*.txt)|*.txt|All|*.*||" gives "Text (*.txt)" and "All (*)". The empty name after the
    // last pair ends the loop, and a name without a pattern is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString strName = parts[i];
        // Qt takes the patterns from the parentheses, so any in the name are cut off before the
        // real ones are added.
        const qsizetype nParen = strName.indexOf(u'(');
        if (nParen >= 0)
            strName = strName.left(nParen).trimmed();
        QString strPatterns = parts[i + 1];
        strPatterns.replace(u';', u' ');
        // In Qt "*.*" would match only names that contain a dot.
        strPatterns.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        filters << QStringLiteral("%1 (%2)").arg(strName, strPatterns);
    }
    return filters;
}

std::optional<QString> CModalFileDialog::Open(QWidget* pParent, const QString& strFilter)
{
    QFileDialog dlg(pParent);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    // With no filter set, the dialog lists all files.
    if (!strFilter.isEmpty())
        dlg.setNameFilters(NameFilters(strFilter));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    return dlg.selectedFiles().first();
}

std::optional<QString> CModalFileDialog::Save(QWidget* pParent, const QString& strFilter, const QString& strFileName,
                                              const QString& strDefaultExt)
{
    QFileDialog dlg(pParent);
    // Qt's own dialog on every desktop, so that the default extension and
    // the question before replacing a file always work the same way.
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setNameFilters(NameFilters(strFilter));
    dlg.setDefaultSuffix(strDefaultExt);
    dlg.selectFile(strFileName);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    return dlg.selectedFiles().first();
}
