#pragma once

#include <optional>
#include <string>

// Modal file choosers over the program's window. Each returns the chosen
// full path, or nothing when the user cancelled. Texts are UTF-8; paths are
// as the system names files (on POSIX the name's bytes, on Windows UTF-8).
class CFileDialog {
public:
    virtual ~CFileDialog() = default;
    // An existing file; strFilter in the "Name (*.ext)|*.ext|...||" form, empty for all files.
    virtual std::optional<std::string> Open(const std::string& strFilter) = 0;
    // A file to write: proposes strFileName, adds strDefaultExt to a name
    // typed without an extension and asks before replacing a file.
    virtual std::optional<std::string> Save(const std::string& strFilter, const std::string& strFileName,
                                            const std::string& strDefaultExt) = 0;
};
