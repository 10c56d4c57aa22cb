#include "platform/ScheduleFileStore.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMaxLinks = 40; // as the kernel allows
constexpr std::string_view kTempPrefix = ".dozemark-";

EStoreCause CauseOf(int nErrno)
{
    switch (nErrno) {
    case ENOENT: return EStoreCause::NotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP: return EStoreCause::BadPath;
    case EMFILE:
    case ENFILE: return EStoreCause::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return EStoreCause::AccessDenied;
    case EIO: return EStoreCause::HardwareIo;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return EStoreCause::DiskFull;
    default: return EStoreCause::Unknown;
    }
}

mode_t CurrentUmask()
{
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
}

bool WriteAll(int fd, const std::string& data)
{
    const char* p = data.data();
    std::size_t nLeft = data.size();
    while (nLeft > 0) {
        const ssize_t n = ::write(fd, p, nLeft);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        nLeft -= static_cast<std::size_t>(n);
    }
    return true;
}

// Refuses with AccessDenied to follow the link at path, whose lstat is
// link, when it lies in a world-writable sticky folder and belongs neither
// to the user nor to the folder's owner: anyone may put a link there.
EStoreCause CheckSharedFolderLink(const std::string& path, const struct stat& link)
{
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    struct stat st {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &st) != 0)
        return CauseOf(errno);
    const bool bShared = (st.st_mode & S_ISVTX) != 0 && (st.st_mode & S_IWOTH) != 0;
    if (bShared && link.st_uid != ::geteuid() && link.st_uid != st.st_uid)
        return EStoreCause::AccessDenied;
    return EStoreCause::None;
}

// Follows a chain of symbolic links to the path of its final target, which
// need not exist. A relative link is read from the link's own folder.
EStoreCause ResolveLinks(std::string& path)
{
    for (int nHops = 0;; ++nHops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0)
            return errno == ENOENT ? EStoreCause::None : CauseOf(errno);
        if (!S_ISLNK(st.st_mode))
            return EStoreCause::None;
        if (nHops == kMaxLinks)
            return CauseOf(ELOOP);
        if (const EStoreCause cause = CheckSharedFolderLink(path, st); cause != EStoreCause::None)
            return cause;
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0)
            return CauseOf(errno);
        if (n == PATH_MAX)
            return CauseOf(ENAMETOOLONG);
        link.resize(static_cast<std::size_t>(n));
        if (!link.starts_with('/'))
            link.insert(0, path.substr(0, path.rfind('/') + 1));
        path = std::move(link);
    }
}

// Removes the temporary files in the folder left by saves whose process no
// longer runs ("<prefix><pid>-XXXXXX").
void RemoveStaleTemps(const std::string& folder)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(kTempPrefix))
            continue;
        const char* pszPid = name.data() + kTempPrefix.size();
        const char* pszEnd = name.data() + name.size();
        pid_t pid = 0;
        const auto [pszRest, ec] = std::from_chars(pszPid, pszEnd, pid);
        if (ec != std::errc() || pid <= 0 || pszEnd - pszRest != 7 || *pszRest != '-')
            continue;
        if (::kill(pid, 0) == -1 && errno == ESRCH)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// Reads a regular file of at most kMaxFileSize bytes from fd.
EStoreCause ReadSmallFile(int fd, std::string& data)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return CauseOf(errno);
    if (S_ISDIR(st.st_mode))
        return EStoreCause::IsFolder;
    if (!S_ISREG(st.st_mode))
        return EStoreCause::NotRegular;
    if (static_cast<std::size_t>(st.st_size) > CScheduleStore::kMaxFileSize)
        return EStoreCause::TooLarge;
    // One byte more than allowed tells a file that grew since fstat.
    data.resize(CScheduleStore::kMaxFileSize + 1);
    std::size_t nRead = 0;
    while (nRead < data.size()) {
        const ssize_t n = ::read(fd, data.data() + nRead, data.size() - nRead);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return CauseOf(errno);
        }
        if (n == 0)
            break;
        nRead += static_cast<std::size_t>(n);
    }
    if (nRead > CScheduleStore::kMaxFileSize)
        return EStoreCause::TooLarge;
    data.resize(nRead);
    return EStoreCause::None;
}

} // namespace

EStoreCause CScheduleFileStore::WriteFile(const std::string& strPath, const std::string& data)
{
    std::string target = strPath;
    if (const EStoreCause cause = ResolveLinks(target); cause != EStoreCause::None)
        return cause;

    struct stat st {};
    const bool bReplacing = ::stat(target.c_str(), &st) == 0;
    if (!bReplacing && errno != ENOENT)
        return CauseOf(errno);
    if (bReplacing) {
        // Root may write anything, so a file without any write bit counts
        // as protected on its own.
        if (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0)
            return EStoreCause::AccessDenied;
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            return CauseOf(errno);
    }

    // "dir/" or "" for the current folder; a short temporary name there
    // leaves room for a target name of any legal length.
    const std::string folder = target.substr(0, target.rfind('/') + 1);
    RemoveStaleTemps(folder);
    std::string temp = folder + std::string(kTempPrefix) + std::to_string(::getpid()) + "-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return CauseOf(errno);

    EStoreCause cause = EStoreCause::None;
    const auto fine = [&cause] { return cause == EStoreCause::None; };
    if (bReplacing) {
        // Only root may give a file away; anyone else saves as its owner.
        if (::fchown(fd, st.st_uid, st.st_gid) != 0 && errno != EPERM)
            cause = CauseOf(errno);
        if (fine() && ::fchmod(fd, st.st_mode & 07777) != 0)
            cause = CauseOf(errno);
    } else if (::fchmod(fd, 0666 & ~CurrentUmask()) != 0) {
        cause = CauseOf(errno);
    }
    if (fine() && (!WriteAll(fd, data) || ::fsync(fd) != 0))
        cause = CauseOf(errno);
    if (::close(fd) != 0 && fine())
        cause = CauseOf(errno);
    if (fine() && ::rename(temp.c_str(), target.c_str()) != 0)
        cause = CauseOf(errno);
    if (!fine()) {
        ::unlink(temp.c_str());
        return cause;
    }
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return EStoreCause::None;
}

EStoreCause CScheduleFileStore::ReadFile(const std::string& strPath, std::string& data)
{
    // Non-blocking, so that opening a FIFO without a writer returns at once;
    // the type is then checked on what was opened.
    const int fd = ::open(strPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    // A socket, or a device without its driver.
    if (fd < 0 && errno == ENXIO)
        return EStoreCause::NotRegular;
    if (fd < 0)
        return CauseOf(errno);
    const EStoreCause cause = ReadSmallFile(fd, data);
    ::close(fd);
    return cause;
}
