// What a session in the user's language gets: run once under LANG set to
// German and once under the C locale (see with-locale.sh), each filtered to
// its own suite. The test program lies beside the programs, where the build
// puts the catalogues, so it looks them up as the programs do.

#include "translations/Translators.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString YesButtonText()
{
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No);
    return box.button(QMessageBox::Yes)->text();
}

TEST(GermanSession, SystemLocaleIsGerman)
{
    EXPECT_EQ(QLocale::system().language(), QLocale::German);
    EXPECT_EQ(QLocale().name(), QStringLiteral("de_DE"));
}

TEST(GermanSession, ProgramAndQtSpeakGerman)
{
    const CTranslators translators(QCoreApplication::applicationDirPath());
    EXPECT_EQ(translators.ProgramCatalogue(),
              QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations/dozemark_de.qm")));
    EXPECT_EQ(QCoreApplication::translate("StringTable", "Play a CD"), QStringLiteral("CD abspielen"));
    EXPECT_FALSE(translators.QtCatalogue().isEmpty());
    EXPECT_EQ(YesButtonText(), QStringLiteral("&Ja"));
}

TEST(GermanSession, FindsTheInstalledCatalogue)
{
    const QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    const QDir root(prefix.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("bin")) && root.mkpath(QStringLiteral("share/dozemark/translations")));
    const QString strInstalled = root.filePath(QStringLiteral("share/dozemark/translations/dozemark_de.qm"));
    ASSERT_TRUE(QFile::copy(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations/dozemark_de.qm")),
        strInstalled));

    const CTranslators translators(root.filePath(QStringLiteral("bin")));
    EXPECT_EQ(translators.ProgramCatalogue(), strInstalled);
    EXPECT_EQ(QCoreApplication::translate("CAboutDlg", "About Dozemark"), QStringLiteral("Über Dozemark"));
}

TEST(GermanSession, WithoutACatalogueKeepsEnglish)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const CTranslators translators(folder.path());
    EXPECT_TRUE(translators.ProgramCatalogue().isEmpty());
    EXPECT_EQ(QCoreApplication::translate("StringTable", "Play a CD"), QStringLiteral("Play a CD"));
}

TEST(EnglishSession, KeepsEnglish)
{
    const CTranslators translators(QCoreApplication::applicationDirPath());
    EXPECT_TRUE(translators.ProgramCatalogue().isEmpty());
    EXPECT_EQ(QCoreApplication::translate("StringTable", "Play a CD"), QStringLiteral("Play a CD"));
    EXPECT_EQ(YesButtonText(), QStringLiteral("&Yes"));
}

} // namespace
