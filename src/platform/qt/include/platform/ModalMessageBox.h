#pragma once

#include "alarm/MessageBox.h"

#include <QPointer>
#include <QString>
#include <QWidget>

// Message boxes shown with QMessageBox, captioned "Dozemark", the
// program's name as the user reads it. Each is modal over the dialog that
// is up (the About box, say), else over the owner window.
class CModalMessageBox : public CMessageBox {
public:
    // The window the boxes belong to when no dialog is up; without one they
    // stand on their own.
    void SetOwner(QWidget* pOwner) { m_pOwner = pOwner; }

    void Show(const std::string& strText, Icon icon) override;
    bool Ask(const std::string& strQuestion) override;
    SaveAnswer AskSave(const std::string& strQuestion) override;
    static QString Caption();

private:
    QPointer<QWidget> m_pOwner;
};
