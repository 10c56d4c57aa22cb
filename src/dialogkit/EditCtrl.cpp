#include "dialogkit/EditCtrl.h"

#include "dialogkit/DataExchange.h"
#include "dialogkit/SpinButtonCtrl.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QStyle>

#include <algorithm>

namespace {

// What a screen reader is told of a CEditCtrl. Its role, states and
// interfaces are read from the field each time, as the window makes a field
// read-only or attaches its up-down control after creating it. Edits made
// through it go through the field as typing does, so the field's validator
// and the window's handlers see them.
class CEditCtrlAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface,
                            public QAccessibleValueInterface {
public:
    explicit CEditCtrlAccessible(CEditCtrl* pEdit) : QAccessibleWidget(pEdit, QAccessible::EditableText) {}

    QAccessible::Role role() const override { return Spin() ? QAccessible::SpinBox : QAccessible::EditableText; }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = Edit()->isReadOnly();
        s.editable = !s.readOnly;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return Edit()->text();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString& strText) override
    {
        if (t == QAccessible::Value)
            replaceText(0, characterCount(), strText);
        else
            QAccessibleWidget::setText(t, strText);
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        switch (t) {
        case QAccessible::TextInterface: return static_cast<QAccessibleTextInterface*>(this);
        case QAccessible::EditableTextInterface:
            return Edit()->isReadOnly() ? nullptr : static_cast<QAccessibleEditableTextInterface*>(this);
        case QAccessible::ValueInterface: return Spin() ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
        default: return QAccessibleWidget::interface_cast(t);
        }
    }

    // The text: selection and caret.
    void selection(int nSelection, int* pnStart, int* pnEnd) const override
    {
        *pnStart = *pnEnd = 0;
        if (nSelection == 0 && Edit()->hasSelectedText()) {
            *pnStart = Edit()->selectionStart();
            *pnEnd = *pnStart + static_cast<int>(Edit()->selectedText().size());
        }
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int nStart, int nEnd) override { setSelection(0, nStart, nEnd); }
    void removeSelection(int nSelection) override
    {
        if (nSelection == 0)
            Edit()->deselect();
    }
    void setSelection(int nSelection, int nStart, int nEnd) override
    {
        if (nSelection == 0)
            Edit()->setSelection(nStart, nEnd - nStart);
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int nPos) override { Edit()->setCursorPosition(nPos); }

    // The text: characters and where they sit.
    QString text(int nStart, int nEnd) const override
    {
        const QString strText = Edit()->text();
        if (nEnd < 0 || nEnd > strText.size())
            nEnd = static_cast<int>(strText.size());
        nStart = std::clamp(nStart, 0, nEnd);
        return strText.mid(nStart, nEnd - nStart);
    }
    int characterCount() const override { return static_cast<int>(Edit()->text().size()); }

    // Where the character sits on the screen, for text that fits its field
    // (the window sizes its fields for their text).
    QRect characterRect(int nOffset) const override
    {
        const QString strText = Edit()->text();
        if (nOffset < 0 || nOffset >= strText.size())
            return QRect();
        const QFontMetrics fm(Edit()->font());
        const QMargins margins = Edit()->textMargins();
        // QLineEdit keeps 2 pixels between its contents and its text.
        const QRect rcText = Edit()->contentsRect().marginsRemoved(margins).adjusted(2, 0, -2, 0);
        const int nWidth = fm.horizontalAdvance(strText);
        const Qt::Alignment align = QStyle::visualAlignment(Edit()->layoutDirection(), Edit()->alignment());
        int x = rcText.left();
        if (align & Qt::AlignRight)
            x = rcText.right() + 1 - nWidth;
        else if (align & Qt::AlignHCenter)
            x = rcText.left() + (rcText.width() - nWidth) / 2;
        x += fm.horizontalAdvance(strText.left(nOffset));
        const int y = rcText.top() + (rcText.height() - fm.height()) / 2;
        const QRect rc(x, y, fm.horizontalAdvance(strText.at(nOffset)), fm.height());
        return QRect(Edit()->mapToGlobal(rc.topLeft()), rc.size());
    }
    int offsetAtPoint(const QPoint& pt) const override
    {
        const QPoint ptLocal = Edit()->mapFromGlobal(pt);
        return Edit()->rect().contains(ptLocal) ? Edit()->cursorPositionAt(ptLocal) : -1;
    }
    // Moving the caret to the ends brings the text between them into view.
    void scrollToSubstring(int nStart, int nEnd) override
    {
        Edit()->setCursorPosition(nEnd);
        Edit()->setCursorPosition(nStart);
    }
    QString attributes(int, int* pnStart, int* pnEnd) const override
    {
        *pnStart = 0;
        *pnEnd = characterCount();
        return QString();
    }

    // Editing, as typing does: a change the validator refuses is undone.
    void deleteText(int nStart, int nEnd) override { replaceText(nStart, nEnd, QString()); }
    void insertText(int nOffset, const QString& strText) override { replaceText(nOffset, nOffset, strText); }
    void replaceText(int nStart, int nEnd, const QString& strText) override
    {
        if (Edit()->isReadOnly() || !Edit()->isEnabled())
            return;
        nEnd = std::clamp(nEnd, 0, characterCount());
        nStart = std::clamp(nStart, 0, nEnd);
        if (nStart == nEnd && strText.isEmpty())
            return;
        Edit()->setSelection(nStart, nEnd - nStart);
        if (strText.isEmpty())
            Edit()->del();
        else
            Edit()->insert(strText);
    }

    // The value of a spin box: the field's number within the up-down
    // control's range at the time.
    QVariant currentValue() const override
    {
        int n = 0;
        return ParseDialogInt(Edit()->text(), n) ? QVariant(n) : QVariant();
    }
    void setCurrentValue(const QVariant& value) override
    {
        const CSpinButtonCtrl* pSpin = Spin();
        if (pSpin == nullptr || !value.canConvert<int>())
            return;
        const int n = std::clamp(value.toInt(), std::min(pSpin->Lower(), pSpin->Upper()),
                                 std::max(pSpin->Lower(), pSpin->Upper()));
        replaceText(0, characterCount(), QString::number(n));
    }
    QVariant minimumValue() const override { return Spin() ? QVariant(Spin()->Lower()) : QVariant(); }
    QVariant maximumValue() const override { return Spin() ? QVariant(Spin()->Upper()) : QVariant(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    CEditCtrl* Edit() const { return static_cast<CEditCtrl*>(widget()); }
    CSpinButtonCtrl* Spin() const { return CSpinButtonCtrl::OfBuddy(Edit()); }
};

QAccessibleInterface* EditCtrlFactory(const QString& strClass, QObject* pObject)
{
    if (strClass == QLatin1String(CEditCtrl::staticMetaObject.className()))
        return new CEditCtrlAccessible(static_cast<CEditCtrl*>(pObject));
    return nullptr;
}

} // namespace

CEditCtrl::CEditCtrl(QWidget* pParent) : QLineEdit(pParent)
{
    static const bool bFactoryInstalled = [] {
        QAccessible::installFactory(EditCtrlFactory);
        return true;
    }();
    (void)bFactoryInstalled;
}
