#pragma once

#include <QString>
#include <optional>

class QWidget;

// Modal file choosers. Each returns the chosen full path, or nothing when
// the user cancelled.
class CFileDialog {
public:
    virtual ~CFileDialog() = default;
    // An existing file; strFilter in the "Name (*.ext)|*.ext|...||" form, empty for all files.
    virtual std::optional<QString> Open(QWidget* pParent, const QString& strFilter) = 0;
    // A file to write: proposes strFileName, adds strDefaultExt to a name
    // typed without an extension and asks before replacing a file.
    virtual std::optional<QString> Save(QWidget* pParent, const QString& strFilter, const QString& strFileName,
                                        const QString& strDefaultExt) = 0;
};
