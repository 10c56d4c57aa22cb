#pragma once

#include <QString>

class QWidget;

// Modal message boxes captioned with the program's name.
class CMessageBox {
public:
    enum class Icon { Exclamation, Stop };
    virtual ~CMessageBox() = default;
    // A message with an OK button.
    virtual void Show(QWidget* pParent, const QString& strText, Icon icon = Icon::Exclamation) = 0;
    // A question with Yes and No, No the default; true for Yes.
    virtual bool Ask(QWidget* pParent, const QString& strQuestion) = 0;
    // A question with Save, Discard and Cancel, Save the default.
    enum class SaveAnswer { Save, Discard, Cancel };
    virtual SaveAnswer AskSave(QWidget* pParent, const QString& strQuestion) = 0;
};
