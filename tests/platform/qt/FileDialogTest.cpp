/*
 * Drives the save dialog as a user would and checks the path that comes back, along with the Qt
 * name filters made from a filter string. Save() does not return until its dialog closes, so each
 * test first queues the answer on a zero timer, which fires inside the dialog's own event loop.
 * There the dialog is found as the active modal widget, its name field is filled and its Save
 * button clicked. Quotes in names get the most attention, since Qt's file dialog reads them as
 * marks around several names.
 */
#include "platform/ModalFileDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

std::string Native(const QString& strPath)
{
    // Save() returns a std::string, so expected paths go through Qt's file name encoding before
    // they are compared.
    return QFile::encodeName(strPath).toStdString();
}

TEST(FileDialogTest, FiltersBecomeNameFilters)
{
    // Label and pattern alternate between the bars. The pattern *.* becomes a plain *, which also
    // matches names without a dot.
    EXPECT_EQ(CModalFileDialog::NameFilters("Dozemark Files (*.dzm)|*.dzm|All Files (*.*)|*.*||"),
              QStringList({"Dozemark Files (*.dzm)", "All Files (*)"}));
    // A label without a pattern in parentheses gets one, and the semicolons become the spaces that
    // Qt puts between patterns.
    EXPECT_EQ(CModalFileDialog::NameFilters("Pictures|*.png;*.jpg||"), QStringList{"Pictures (*.png *.jpg)"});
    EXPECT_TRUE(CModalFileDialog::NameFilters("").isEmpty());
}

// Types a name into the file dialog that is up and presses its accept button.
void AnswerFileDialog(const QString& strName)
{
    // Has to be queued before Save() is called; the name is captured by value because the timer
    // fires after this function has returned.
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
    const std::optional<std::string> path = files.Save("Dozemark Files (*.dzm)|*.dzm|All Files (*.*)|*.*||",
                                                       "myalarm.dzm", "dzm");
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, Native(dir.filePath("mine.dzm")));
}

const std::string kFilter = "Dozemark Files (*.dzm)|*.dzm|All Files (*.*)|*.*||";

TEST(FileDialogTest, SaveKeepsANameWithQuotesWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("\"sub\"")));
    // What is typed and what must come back. Split at its quotes, "a" "b" would be two files; here
    // it is one name, quotes included, with .dzm added. The third case has quotes in the folder as
    // well, which is why that folder is made above.
    const struct {
        QString strTyped;
        QString strSaved;
    } kCases[] = {
        {QStringLiteral("my \"week\".dzm"), QStringLiteral("my \"week\".dzm")},
        {QStringLiteral("\"a\" \"b\""), QStringLiteral("\"a\" \"b\".dzm")},
        {QStringLiteral("\"sub\"/it's \"mine\""), QStringLiteral("\"sub\"/it's \"mine\".dzm")},
        {QStringLiteral("\""), QStringLiteral("\".dzm")},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.strTyped.toStdString());
        CModalFileDialog files;
        AnswerFileDialog(dir.filePath(c.strTyped));
        const std::optional<std::string> path = files.Save(kFilter, "myalarm.dzm", "dzm");
        ASSERT_TRUE(path);
        EXPECT_EQ(*path, Native(dir.filePath(c.strSaved)));
    }
}

TEST(FileDialogTest, SaveAsksBeforeReplacingAFileWithQuotesInItsName)
{
    QTemporaryDir dir;
    const QString strExisting = dir.filePath(QStringLiteral("my \"week\".dzm"));
    QFile file(strExisting);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // No test step writes to the file, so it is still there to ask about in the second round.
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(answer == QMessageBox::Yes ? "Yes" : "No");
        bool bAsked = false;
        bool bStillOpen = false;
        QTimer::singleShot(0, [&] {
            auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(pDialog);
            pDialog->findChild<QLineEdit*>("fileNameEdit")->setText(strExisting);
            // Queued before the click below, because the click opens the question and returns only
            // once it is answered.
            QTimer::singleShot(0, [&] {
                auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                ASSERT_TRUE(pBox);
                bAsked = pBox->text().contains(QStringLiteral("my \"week\".dzm already exists."));
                pBox->button(answer)->click();
            });
            pDialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
            // Refused: the dialog waits for another name.
            bStillOpen = pDialog->isVisible();
            // After No the dialog is still up and Save() would wait on; rejecting it makes Save()
            // return no path.
            if (bStillOpen)
                pDialog->reject();
        });
        const std::optional<std::string> path = CModalFileDialog().Save(kFilter, "myalarm.dzm", "dzm");
        EXPECT_TRUE(bAsked);
        EXPECT_EQ(bStillOpen, answer == QMessageBox::No);
        EXPECT_EQ(path, answer == QMessageBox::Yes ? std::optional<std::string>(Native(strExisting)) : std::nullopt);
    }
}

} // namespace
