/*
 * Puts up real message boxes and checks their caption, text, icon, parent and the answer they
 * return. A box blocks its caller until it is answered, so AnswerMessageBox() is called first: its
 * zero timer fires in the box's event loop, copies what is shown into an SSeen and then answers.
 * The tests look at that record once the blocking call has returned.
 */
#include "platform/ModalMessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// What a message box showed while it was up.
struct SSeen {
    QString strTitle;
    QString strText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Only compared with the expected parent, never followed.
    QWidget* pParent = nullptr;
};

// Once the message box is up, notes what it shows and answers it: with the
// given button, or with Enter (the default button) for NoButton.
void AnswerMessageBox(SSeen& seen, QMessageBox::StandardButton answer)
{
    // The record is filled after this function has returned, so the caller's SSeen must live until
    // the box has been answered.
    QTimer::singleShot(0, [&seen, answer] {
        auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(pBox);
        // Copied before the answer, which closes the box.
        seen = {pBox->windowTitle(), pBox->text(), pBox->icon(), pBox->parentWidget()};
        if (answer == QMessageBox::NoButton)
            QTest::keyClick(pBox, Qt::Key_Return);
        else
            pBox->button(answer)->click();
    });
}

TEST(MessageBoxTest, MessagesAreCaptionedWithTheProgramsName)
{
    const struct {
        CMessageBox::Icon icon;
        QMessageBox::Icon shown;
    } cases[] = {
        {CMessageBox::Icon::Exclamation, QMessageBox::Warning},
        {CMessageBox::Icon::Stop, QMessageBox::Critical},
    };
    for (const auto& c : cases) {
        CModalMessageBox messageBox;
        SSeen seen;
        AnswerMessageBox(seen, QMessageBox::Ok);
        messageBox.Show("The disc is gone.", c.icon);
        EXPECT_EQ(seen.strTitle.toStdString(), "Dozemark");
        EXPECT_EQ(seen.strText.toStdString(), "The disc is gone.");
        EXPECT_EQ(seen.icon, c.shown);
    }
}

TEST(MessageBoxTest, QuestionsAnswerYesOnlyWhenYesIsChosen)
{
    const struct {
        QMessageBox::StandardButton answer;
        bool bExpected;
    } cases[] = {
        {QMessageBox::Yes, true}, {QMessageBox::No, false}, {QMessageBox::NoButton, false}, // Enter takes No, the
                                                                                            // default
    };
    for (const auto& c : cases) {
        CModalMessageBox messageBox;
        SSeen seen;
        AnswerMessageBox(seen, c.answer);
        // The call returns only after the queued answer, so the record is complete for the checks
        // that follow.
        EXPECT_EQ(messageBox.Ask("Disarm it?"), c.bExpected) << c.answer;
        EXPECT_EQ(seen.strTitle.toStdString(), "Dozemark");
        EXPECT_EQ(seen.icon, QMessageBox::Question);
    }
}

TEST(MessageBoxTest, BoxesGoOverTheDialogThatIsUpElseOverTheOwner)
{
    CModalMessageBox messageBox;
    SSeen seen;
    AnswerMessageBox(seen, QMessageBox::Ok);
    messageBox.Show("Alone.", CMessageBox::Icon::Exclamation);
    EXPECT_EQ(seen.pParent, nullptr);

    QWidget owner;
    // From here on the owner is the parent unless a dialog is up; before this call the parent was
    // null.
    messageBox.SetOwner(&owner);
    AnswerMessageBox(seen, QMessageBox::Ok);
    messageBox.Show("Over the window.", CMessageBox::Icon::Exclamation);
    EXPECT_EQ(seen.pParent, &owner);

    // Asked from a dialog of the window's, as the About box asks.
    QDialog dialog(&owner);
    // Fires once dialog.exec() below is running, so the dialog is the active modal widget when the
    // question is asked. The answer to that question is queued in turn from inside, since
    // AskSave() blocks as well.
    QTimer::singleShot(0, &dialog, [&] {
        AnswerMessageBox(seen, QMessageBox::Cancel);
        EXPECT_EQ(messageBox.AskSave("Save it?"), CMessageBox::SaveAnswer::Cancel);
        // Without this, dialog.exec() would not return and the test would hang.
        dialog.accept();
    });
    dialog.exec();
    EXPECT_EQ(seen.pParent, &dialog);
    EXPECT_EQ(seen.strText.toStdString(), "Save it?");
}

} // namespace
