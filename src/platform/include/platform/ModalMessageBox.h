#pragma once

#include "platform/MessageBox.h"

// Message boxes shown with QMessageBox, captioned with the program file's
// name without its folder and extension.
class CModalMessageBox : public CMessageBox {
public:
    void Show(QWidget* pParent, const QString& strText, Icon icon) override;
    bool Ask(QWidget* pParent, const QString& strQuestion) override;
    static QString Caption();
};
