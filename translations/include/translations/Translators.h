#pragma once

#include <QString>
#include <QTranslator>

// The translations for the user's language (QLocale(), from LC_ALL,
// LC_MESSAGES, LANG and LANGUAGE), installed into the application while
// this object lives: Qt's own, for the texts of its dialogs and buttons, and
// the program's. The program's catalogue is looked for in the translations
// folder beside the program, where the build puts it, then where an
// installation puts it, ../share/dozemark/translations. A language without
// a catalogue keeps the English texts.
class CTranslators {
public:
    // strProgramFolder is the running program's folder.
    explicit CTranslators(const QString& strProgramFolder);
    CTranslators(const CTranslators&) = delete;
    CTranslators& operator=(const CTranslators&) = delete;

    // Where the program's catalogue was loaded from; empty when none was.
    QString ProgramCatalogue() const { return m_program.filePath(); }
    // Where Qt's catalogue was loaded from; empty when none was.
    QString QtCatalogue() const { return m_qt.filePath(); }

private:
    QTranslator m_qt;
    QTranslator m_program;
};
