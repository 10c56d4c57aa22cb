/*
 * Radio buttons whose exclusivity comes from an explicit list rather than from their parent
 * widget. MakeGroup gives each button the whole list, and any click, whether from the mouse, an
 * arrow key or a screen reader, then ends in the handler that the constructor connects, which
 * checks the clicked button and clears the others. Without a call to MakeGroup a button stands
 * alone.
 */
#include "dialogkit/RadioButton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>

#include <algorithm>

namespace {

// What a screen reader is told of a CRadioButton: the radio-button role, the
// caption without its mnemonic marker as the name, the checked state, and
// the click as the action, so that choosing a button through it checks that
// button, clears the others and runs the window's handler.
class CRadioButtonAccessible : public QAccessibleWidget {
public:
    explicit CRadioButtonAccessible(CRadioButton* pButton) : QAccessibleWidget(pButton, QAccessible::RadioButton) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && Button()->accessibleName().isEmpty())
            return QString(Button()->text()).remove(QLatin1Char('&'));
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = Button()->isChecked();
        return s;
    }

    QStringList actionNames() const override
    {
        // The inherited list is kept behind the toggle action, which is offered only while a click
        // would have an effect.
        QStringList names = QAccessibleWidget::actionNames();
        if (Button()->isEnabled())
            names.prepend(toggleAction());
        return names;
    }

    void doAction(const QString& strAction) override
    {
        // Press is accepted as well as toggle, although only toggle is added to the action names.
        // On a disabled button both end here without effect.
        if (strAction == toggleAction() || strAction == pressAction()) {
            if (Button()->isEnabled())
                Button()->click();
            return;
        }
        QAccessibleWidget::doAction(strAction);
    }

private:
    CRadioButton* Button() const { return static_cast<CRadioButton*>(widget()); }
};

QAccessibleInterface* RadioButtonFactory(const QString& strClass, QObject* pObject)
{
    // Returning null for other classes leaves them to the remaining factories and to Qt's own.
    if (strClass == QLatin1String(CRadioButton::staticMetaObject.className()))
        return new CRadioButtonAccessible(static_cast<CRadioButton*>(pObject));
    return nullptr;
}

} // namespace

CRadioButton::CRadioButton(const QString& strText, QWidget* pParent) : QRadioButton(strText, pParent)
{
    static const bool bFactoryInstalled = [] {
        QAccessible::installFactory(RadioButtonFactory);
        return true;
    }();
    (void)bFactoryInstalled;
    // Qt's own exclusivity would tie together all sibling buttons under one parent, even those of
    // different groups.
    setAutoExclusive(false);
    // Without auto-exclusion a click on a checked button unchecks it, and this loop checks it
    // again. As the first connection made, it runs before handlers the window connects later, so
    // they find the group settled. Calling setChecked emits no clicked signal, so the loop doesn't
    // start itself again.
    connect(this, &QAbstractButton::clicked, this, [this] {
        for (CRadioButton* pOther : m_group)
            pOther->setChecked(pOther == this);
    });
}

// The list must include each button itself, since the click handler and the arrow keys look for it
// there. The pointers are not owned, so the buttons of a group must live equally long.
void CRadioButton::MakeGroup(const std::vector<CRadioButton*>& group)
{
    for (CRadioButton* pButton : group)
        pButton->m_group = group;
}

void CRadioButton::keyPressEvent(QKeyEvent* pEvent)
{
    int nStep = 0;
    if (pEvent->key() == Qt::Key_Down || pEvent->key() == Qt::Key_Right)
        nStep = 1;
    else if (pEvent->key() == Qt::Key_Up || pEvent->key() == Qt::Key_Left)
        nStep = -1;
    const auto it = std::find(m_group.begin(), m_group.end(), this);
    if (nStep == 0 || it == m_group.end()) {
        QRadioButton::keyPressEvent(pEvent);
        return;
    }
    const int nCount = static_cast<int>(m_group.size());
    const int nSelf = static_cast<int>(it - m_group.begin());
    // The search goes around the list, past disabled buttons, and stops before reaching this one
    // again. If no other button is enabled, the key does nothing.
    for (int i = 1; i < nCount; ++i) {
        // Adding nCount before the second remainder keeps the index from going negative: going up
        // from button 0 of 3 gives -1, then 2.
        CRadioButton* pNext = m_group[static_cast<std::size_t>(((nSelf + nStep * i) % nCount + nCount) % nCount)];
        if (pNext->isEnabled()) {
            pNext->setFocus(Qt::TabFocusReason);
            pNext->click();
            return;
        }
    }
}
