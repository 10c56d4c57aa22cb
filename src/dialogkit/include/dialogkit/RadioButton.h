#pragma once

#include <QRadioButton>

#include <vector>

// A radio button of a group that the window runs itself, so that every
// button stays a tab stop of its own: a click checks it and clears the
// others of its group, and the arrow keys move to the next or previous
// enabled button of the group and click it. Assistive technology sees a
// radio button whose action is that same click.
class CRadioButton : public QRadioButton {
    Q_OBJECT
public:
    CRadioButton(const QString& strText, QWidget* pParent);

    // Makes the buttons one group; each belongs to one group only.
    static void MakeGroup(const std::vector<CRadioButton*>& group);

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    std::vector<CRadioButton*> m_group;
};
