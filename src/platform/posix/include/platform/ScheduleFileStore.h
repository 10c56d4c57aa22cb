#pragma once

#include "alarm/ScheduleStore.h"

// Schedule files on a POSIX file system, named by their bytes.
//
// WriteFile follows a symbolic link to its final target, which is the file
// replaced (a dangling link's target is created), so the link stays a link.
// A replaced file keeps its permissions and owner; a new one gets 0666 less
// the umask. It refuses with AccessDenied, writing nothing: a target that is
// not a regular file, that has no write permission bit at all (root
// included) or that the user may not write; and a link in a world-writable
// sticky folder (such as /tmp) owned neither by the user nor by the folder's
// owner, at any hop of a chain, as the kernel's protected_symlinks does:
// another user's link there must not redirect the write onto one of the
// user's files. Temporary files are named ".dozemark-<pid>-XXXXXX"; each
// write removes those in the folder whose process no longer runs, left by a
// crash.
class CScheduleFileStore : public CScheduleStore {
public:
    EStoreCause WriteFile(const std::string& strPath, const std::string& data) override;
    EStoreCause ReadFile(const std::string& strPath, std::string& data) override;
};
