#pragma once

#include <string>

// Modal message boxes over the program's window, captioned with the
// program's name. Texts are UTF-8.
class CMessageBox {
public:
    enum class Icon { Exclamation, Stop };
    virtual ~CMessageBox() = default;
    // A message with an OK button.
    virtual void Show(const std::string& strText, Icon icon = Icon::Exclamation) = 0;
    // A question with Yes and No, No the default; true for Yes.
    virtual bool Ask(const std::string& strQuestion) = 0;
    // A question with Save, Discard and Cancel, Save the default.
    enum class SaveAnswer { Save, Discard, Cancel };
    virtual SaveAnswer AskSave(const std::string& strQuestion) = 0;
};
