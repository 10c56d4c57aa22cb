#pragma once

#include <QApplication>
#include <QWidget>

// The window a modal box or dialog goes over: the dialog that is up, else
// the owner (none for a box on its own).
inline QWidget* ModalParent(QWidget* pOwner)
{
    QWidget* pModal = QApplication::activeModalWidget();
    return pModal ? pModal : pOwner;
}
