/*
 * Shows a warning or critical box and blocks in its own event loop until the user closes it.
 */
#include "ModalMessageBox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

void CModalMessageBox::Show(QWidget* pParent, const QString& strText, Icon icon)
{
    QMessageBox box(icon == Icon::Stop ? QMessageBox::Critical : QMessageBox::Warning, Caption(), strText,
                    QMessageBox::Ok, pParent);
    box.exec();
}

QString CModalMessageBox::Caption()
{
    // Only the last suffix goes: a.b.c gives a.b.
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}
