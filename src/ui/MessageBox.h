#pragma once

#include <QString>

class QWidget;

// Modal message boxes with an OK button, captioned with the program's name.
class CMessageBox {
public:
    enum class Icon { Exclamation, Stop };
    virtual ~CMessageBox() = default;
    virtual void Show(QWidget* pParent, const QString& strText, Icon icon = Icon::Exclamation) = 0;
};
