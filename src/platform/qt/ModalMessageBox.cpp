/*
 * Shows notices and questions as blocking message boxes and turns the button that closed a
 * question into an answer. Each method builds its box on the stack, over the window ModalParent
 * picks at that moment, and returns only once the box is closed. Texts are taken as UTF-8.
 */
#include "platform/ModalMessageBox.h"

#include "ModalParent.h"

#include <QMessageBox>

void CModalMessageBox::Show(const std::string& strText, Icon icon)
{
    QMessageBox box(icon == Icon::Stop ? QMessageBox::Critical : QMessageBox::Warning, Caption(),
                    QString::fromStdString(strText), QMessageBox::Ok, ModalParent(m_pOwner));
    box.exec();
}

bool CModalMessageBox::Ask(const std::string& strQuestion)
{
    QMessageBox box(QMessageBox::Question, Caption(), QString::fromStdString(strQuestion),
                    QMessageBox::Yes | QMessageBox::No, ModalParent(m_pOwner));
    box.setDefaultButton(QMessageBox::No);
    // Escape and the window's close button also give No, because Qt takes the single No button for
    // the escape button.
    return box.exec() == QMessageBox::Yes;
}

CMessageBox::SaveAnswer CModalMessageBox::AskSave(const std::string& strQuestion)
{
    QMessageBox box(QMessageBox::Question, Caption(), QString::fromStdString(strQuestion),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, ModalParent(m_pOwner));
    box.setDefaultButton(QMessageBox::Save);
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
