/*
 * Shows a message or a yes/no question in a modal box and blocks until it is answered.
 */
#include "platform/ModalMessageBox.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

void CModalMessageBox::Show(QWidget* pParent, const QString& strText, Icon icon)
{
    QMessageBox box(icon == Icon::Stop ? QMessageBox::Critical : QMessageBox::Warning, Caption(), strText,
                    QMessageBox::Ok, pParent);
    box.exec();
}

bool CModalMessageBox::Ask(QWidget* pParent, const QString& strQuestion)
{
    QMessageBox box(QMessageBox::Question, Caption(), strQuestion, QMessageBox::Yes | QMessageBox::No, pParent);
    box.setDefaultButton(QMessageBox::No);
    // Closing the box or pressing Escape counts as No.
    return box.exec() == QMessageBox::Yes;
}

QString CModalMessageBox::Caption()
{
    // Only the last extension is cut: "my.app.bin" gives "my.app".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}
