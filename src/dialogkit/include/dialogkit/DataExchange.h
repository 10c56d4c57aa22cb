#pragma once

#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSlider;
class QWidget;

// Reads an integer field: at most its first 31 characters, blanks or tabs,
// an optional sign, decimal digits, blanks or tabs, nothing else. A value of
// zero must start with the digit 0, so an empty field is no number. Values
// beyond int saturate.
bool ParseDialogInt(const QString& strText, int& nValue);

// One exchange between a dialog's members and its controls, in either
// direction. Each step returns false when a read failed validation: the
// message has been shown, the control has the focus with its text selected,
// and the caller stops the exchange there.
//
// Writing sets a control only when its content differs, so a repeated
// exchange redraws only what changed.
class CDataExchange {
public:
    // Tells the user over the dialog why a read failed.
    using ShowFailure = std::function<void(QWidget* pDialog, const QString& strMessage)>;

    CDataExchange(bool bSaveAndValidate, ShowFailure showFailure, QWidget* pDialog);
    // Failures are shown by a message box: anything with Show(parent, text).
    template <class TMessageBox>
    requires requires(TMessageBox& box, QWidget* pParent, const QString& str) { box.Show(pParent, str); }
    CDataExchange(bool bSaveAndValidate, TMessageBox& messageBox, QWidget* pDialog)
        : CDataExchange(
            bSaveAndValidate, [&messageBox](QWidget* pParent, const QString& str) { messageBox.Show(pParent, str); },
            pDialog)
    {
    }

    const bool m_bSaveAndValidate;

    bool Text(QLineEdit* pEdit, QString& strValue);
    // A whole number from nMin to nMax; strFailure is the message when the
    // field holds anything else. Written with at least nDigits digits.
    bool Int(QLineEdit* pEdit, int& nValue, int nMin, int nMax, const QString& strFailure, int nDigits = 1);
    // 0 unchecked, 1 checked, 2 indeterminate; writing replaces any other value by 0.
    bool Check(QCheckBox* pCheck, int& nValue);
    // Writing puts a value outside the range at the nearer end.
    bool Slider(QSlider* pSlider, int& nValue);
    // The selected index, -1 for none; writing an index outside the list clears the selection.
    bool CBIndex(QComboBox* pCombo, int& nIndex);

private:
    bool Fail(QLineEdit* pEdit, const QString& strMessage);

    ShowFailure m_showFailure;
    QWidget* m_pDialog;
};
