/*
 * Quits the window in three ways for each of five combinations of changed week, save answer and
 * chosen file, checking whether it asks, closes and writes the file. The fakes are primed before
 * the quit: m_saveAnswer answers the question and m_answers supplies the path. Each round calls
 * Start() again.
 */
#include "WakeDlgFixture.h"

#include <QKeyEvent>
#include <QTemporaryDir>

#include <functional>

namespace {

// No stray key loses the week: a week changed since start, Save or Load is
// saved, discarded or kept by not quitting, whichever way the user quits.
TEST_F(WakeDlgTest, QuittingAChangedWeekAsksToSaveIt)
{
    const QTemporaryDir dir;
    const std::function<void()> kWays[] = {
        [this] { QTest::keyClick(Edit(IDC_MINUTE), Qt::Key_Escape); },
        [this] { Click(IDOK); },
        [this] { m_dlg->close(); },
    };
    // The unchanged row answers Cancel on purpose: were the question asked, that answer would keep
    // the window open and the row would fail.
    const struct {
        const char* pszName;
        bool bChange;
        CMessageBox::SaveAnswer answer;
        bool bChooseFile;
        bool bAsked;
        bool bQuits;
    } kRows[] = {
        {"unchanged", false, CMessageBox::SaveAnswer::Cancel, false, false, true},
        {"changed, Discard", true, CMessageBox::SaveAnswer::Discard, false, true, true},
        {"changed, Cancel", true, CMessageBox::SaveAnswer::Cancel, false, true, false},
        {"changed, Save", true, CMessageBox::SaveAnswer::Save, true, true, true},
        {"changed, Save but no file chosen", true, CMessageBox::SaveAnswer::Save, false, true, false},
    };
    for (const auto& way : kWays) {
        for (const auto& row : kRows) {
            SCOPED_TRACE(row.pszName);
            Start();
            m_messages.m_asked.clear();
            m_messages.m_saveAnswer = row.answer;
            const QString strWeek = dir.filePath(QStringLiteral("saved.dzm"));
            // All rounds share one path, so a file saved by an earlier round must go before its
            // existence can count for this one.
            QFile::remove(strWeek);
            // With nothing queued the file dialog reports a cancel, and a Save without a file must
            // leave the window open.
            if (row.bChooseFile)
                m_files.m_answers.push_back(strWeek);
            if (row.bChange)
                Type(IDC_MINUTE, QStringLiteral("42"));
            bool bFinished = false;
            QObject::connect(m_dlg.get(), &QDialog::finished, [&] { bFinished = true; });
            way();
            QApplication::processEvents();
            EXPECT_EQ(m_messages.m_asked, row.bAsked ? QStringList{"Save the week before quitting?"} : QStringList{});
            EXPECT_EQ(bFinished || !m_dlg->isVisible(), row.bQuits);
            EXPECT_EQ(QFile::exists(strWeek), row.bChooseFile);
            // A path left unused would otherwise answer the next round's dialog.
            m_files.m_answers.clear();
        }
    }
}

} // namespace
