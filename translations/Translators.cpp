/*
 * Loads two catalogues for one locale and installs each only if its load succeeds. Qt asks the
 * translator installed last first, so the program's texts take precedence over Qt's.
 */
#include "translations/Translators.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

CTranslators::CTranslators(const QString& strProgramFolder)
{
    const QLocale locale;
    if (m_qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_qt);

    const QDir folder(strProgramFolder);
    for (const char* pszFolder : {"translations", "../share/dozemark/translations"}) {
        // cleanPath resolves the dots: /opt/bin leads to /opt/share/dozemark/translations.
        if (m_program.load(locale, QStringLiteral("dozemark"), QStringLiteral("_"),
                           QDir::cleanPath(folder.filePath(QLatin1String(pszFolder))))) {
            QCoreApplication::installTranslator(&m_program);
            break;
        }
    }
}
