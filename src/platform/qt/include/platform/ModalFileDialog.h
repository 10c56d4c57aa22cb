#pragma once

#include "alarm/FileDialog.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

// File choosers shown with QFileDialog, modal over the dialog that is up,
// else over the owner window. Paths come back as the file system's bytes.
class CModalFileDialog : public CFileDialog {
public:
    // The window the choosers belong to when no dialog is up; without one
    // they stand on their own.
    void SetOwner(QWidget* pOwner) { m_pOwner = pOwner; }

    std::optional<std::string> Open(const std::string& strFilter) override;
    std::optional<std::string> Save(const std::string& strFilter, const std::string& strFileName,
                                    const std::string& strDefaultExt) override;

    // "Name (*.a)|*.a|All Files (*.*)|*.*||" as Qt name filters; "*.*"
    // becomes "*" so that names without a dot are listed too.
    static QStringList NameFilters(const QString& strFilter);

private:
    QPointer<QWidget> m_pOwner;
};
