#pragma once

#include "alarm/FileDialog.h"

#include <QStringList>

// File choosers shown with QFileDialog.
class CModalFileDialog : public CFileDialog {
public:
    std::optional<QString> Open(QWidget* pParent, const QString& strFilter) override;
    std::optional<QString> Save(QWidget* pParent, const QString& strFilter, const QString& strFileName,
                                const QString& strDefaultExt) override;

    // "Name (*.a)|*.a|All Files (*.*)|*.*||" as Qt name filters; "*.*"
    // becomes "*" so that names without a dot are listed too.
    static QStringList NameFilters(const QString& strFilter);
};
