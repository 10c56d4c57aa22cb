/*
 * Checks how a pipe-separated filter string is split into Qt name filters, and that a name typed
 * without an extension comes back from the save dialog with the default one. The second check
 * works on a real dialog, which a queued callback fills in and accepts.
 */
#include "platform/ModalFileDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(FileDialogTest, FiltersBecomeNameFilters)
{
    // Descriptions and patterns alternate between the bars, and a description that already shows
    // its pattern does not get it twice. "*.*" is expected as "*", which in Qt also matches names
    // without a dot.
    EXPECT_EQ(CModalFileDialog::NameFilters("Dozemark Files (*.dzm)|*.dzm|All Files (*.*)|*.*||"),
              QStringList({"Dozemark Files (*.dzm)", "All Files (*)"}));
    EXPECT_EQ(CModalFileDialog::NameFilters("Pictures|*.png;*.jpg||"), QStringList{"Pictures (*.png *.jpg)"});
    EXPECT_TRUE(CModalFileDialog::NameFilters("").isEmpty());
}

// Types a name into the file dialog that is up and presses its accept button.
void AnswerFileDialog(const QString& strName)
{
    // Must be queued before the dialog opens: the callback runs only once an event loop turns, by
    // which time the dialog is the active modal widget.
    QTimer::singleShot(0, [strName] {
        auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(pDialog);
        auto* pName = pDialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(pName);
        pName->setText(strName);
        pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
    });
}

TEST(FileDialogTest, SaveAddsTheDefaultExtension)
{
    QTemporaryDir dir;
    CModalFileDialog files;
    AnswerFileDialog(dir.filePath("mine"));
    const std::optional<QString> path =
        files.Save(nullptr, "Dozemark Files (*.dzm)|*.dzm|All Files (*.*)|*.*||", "myalarm.dzm", "dzm");
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, dir.filePath("mine.dzm"));
}

} // namespace
