#pragma once

#include "alarm/MessageBox.h"

// Message boxes shown with QMessageBox, captioned "Dozemark", the
// program's name as the user reads it.
class CModalMessageBox : public CMessageBox {
public:
    void Show(QWidget* pParent, const QString& strText, Icon icon) override;
    bool Ask(QWidget* pParent, const QString& strQuestion) override;
    SaveAnswer AskSave(QWidget* pParent, const QString& strQuestion) override;
    static QString Caption();
};
