/*
 * Each call builds a modal box on the stack under the shared caption, blocks in exec() until the
 * user responds, and maps the pressed button to the caller's result.
 */
#include "platform/ModalMessageBox.h"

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
    // Enter gives No, and so does Escape, so only a deliberate Yes returns true.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

CMessageBox::SaveAnswer CModalMessageBox::AskSave(QWidget* pParent, const QString& strQuestion)
{
    QMessageBox box(QMessageBox::Question, Caption(), strQuestion,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, pParent);
    box.setDefaultButton(QMessageBox::Save);
    // Escape or closing the window counts as Cancel, so dismissing the question never comes back
    // as Discard.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save: return SaveAnswer::Save;
    case QMessageBox::Discard: return SaveAnswer::Discard;
    default: return SaveAnswer::Cancel;
    }
}

QString CModalMessageBox::Caption()
{
    // The program's name as the user reads it, not its lower-case file name.
    return QStringLiteral("Dozemark");
}
