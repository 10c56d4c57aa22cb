#pragma once

#include <QLineEdit>

// An edit field of the window as a screen reader should meet it: a field the
// user may type in is editable text, or a spin box with its value and range
// while an up-down control (CSpinButtonCtrl) steps it; a read-only field is
// text to read, neither editable nor offering to edit.
class CEditCtrl : public QLineEdit {
    Q_OBJECT
public:
    explicit CEditCtrl(QWidget* pParent);
};
