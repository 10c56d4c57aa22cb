#include "ui/ScheduleStore.h"

#include "res/StringTable.h"
#include "res/resource.h"
#include "schedule/ScheduleFile.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <charconv>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sstream>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kBadPath = 3;
constexpr int kAccessDenied = 5;
constexpr int kMaxLinks = 40; // as the kernel allows
constexpr std::string_view kTempPrefix = ".dozemark-";

int CauseOf(int nErrno)
{
    switch (nErrno) {
    case ENOENT: return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP: return kBadPath;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return kAccessDenied;
    case EIO: return 10;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 13;
    default: return 1;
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

// Refuses with kAccessDenied to follow the link at path, whose lstat is
// link, when it lies in a world-writable sticky folder and belongs neither
// to the user nor to the folder's owner: anyone may put a link there.
int CheckSharedFolderLink(const std::string& path, const struct stat& link)
{
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    struct stat st {};
    if (::stat(folder.empty() ? "." : folder.c_str(), &st) != 0)
        return CauseOf(errno);
    const bool bShared = (st.st_mode & S_ISVTX) != 0 && (st.st_mode & S_IWOTH) != 0;
    if (bShared && link.st_uid != ::geteuid() && link.st_uid != st.st_uid)
        return kAccessDenied;
    return 0;
}

// Follows a chain of symbolic links to the path of its final target, which
// need not exist. A relative link is read from the link's own folder.
int ResolveLinks(std::string& path)
{
    for (int nHops = 0;; ++nHops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0)
            return errno == ENOENT ? 0 : CauseOf(errno);
        if (!S_ISLNK(st.st_mode))
            return 0;
        if (nHops == kMaxLinks)
            return CauseOf(ELOOP);
        if (const int nCause = CheckSharedFolderLink(path, st))
            return nCause;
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
int ReadSmallFile(int fd, std::string& data)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return CauseOf(errno);
    if (S_ISDIR(st.st_mode))
        return ScheduleStore::kIsFolder;
    if (!S_ISREG(st.st_mode))
        return ScheduleStore::kNotRegular;
    if (static_cast<std::size_t>(st.st_size) > ScheduleStore::kMaxFileSize)
        return ScheduleStore::kTooLarge;
    // One byte more than allowed tells a file that grew since fstat.
    data.resize(ScheduleStore::kMaxFileSize + 1);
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
    if (nRead > ScheduleStore::kMaxFileSize)
        return ScheduleStore::kTooLarge;
    data.resize(nRead);
    return 0;
}

} // namespace

namespace ScheduleStore {

int Save(const QString& strPath, const CWeek& week)
{
    std::string text;
    if (const int nCause = WeekText(week, text))
        return nCause;
    return WriteFile(strPath, text);
}

int Load(const QString& strPath, CWeek& week, CTime loadMoment, QString* pstrError)
{
    const auto fail = [&](int nCause, const QString& strError) {
        if (pstrError)
            *pstrError = strError;
        return nCause;
    };
    std::string data;
    if (const int nCause = ReadFile(strPath, data))
        return fail(nCause, ErrorText(nCause, strPath));
    CWeek copy = week;
    std::istringstream in(data);
    CScheduleFault fault;
    if (!ReadSchedule(in, copy, loadMoment, &fault)) {
        if (fault.nLine != 0)
            return fail(kBadValue, FaultText(fault, strPath));
        return fail(1, ErrorText(1, strPath));
    }
    week = copy;
    return 0;
}

int WeekText(const CWeek& week, std::string& text)
{
    if (FirstDayWithLineBreak(week))
        return kBadPath;
    std::ostringstream out;
    if (!WriteSchedule(out, week))
        return 1;
    text = out.str();
    return 0;
}

int WriteFile(const QString& strPath, const std::string& data)
{
    std::string target = FileNameBytes(strPath);
    if (const int nCause = ResolveLinks(target))
        return nCause;

    struct stat st {};
    const bool bReplacing = ::stat(target.c_str(), &st) == 0;
    if (!bReplacing && errno != ENOENT)
        return CauseOf(errno);
    if (bReplacing) {
        // Root may write anything, so a file without any write bit counts
        // as protected on its own.
        if (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0)
            return kAccessDenied;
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

    int nCause = 0;
    if (bReplacing) {
        // Only root may give a file away; anyone else saves as its owner.
        if (::fchown(fd, st.st_uid, st.st_gid) != 0 && errno != EPERM)
            nCause = CauseOf(errno);
        if (nCause == 0 && ::fchmod(fd, st.st_mode & 07777) != 0)
            nCause = CauseOf(errno);
    } else if (::fchmod(fd, 0666 & ~CurrentUmask()) != 0) {
        nCause = CauseOf(errno);
    }
    if (nCause == 0 && (!WriteAll(fd, data) || ::fsync(fd) != 0))
        nCause = CauseOf(errno);
    if (::close(fd) != 0 && nCause == 0)
        nCause = CauseOf(errno);
    if (nCause == 0 && ::rename(temp.c_str(), target.c_str()) != 0)
        nCause = CauseOf(errno);
    if (nCause != 0) {
        ::unlink(temp.c_str());
        return nCause;
    }
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return 0;
}

int ReadFile(const QString& strPath, std::string& data)
{
    // Non-blocking, so that opening a FIFO without a writer returns at once;
    // the type is then checked on what was opened.
    const int fd = ::open(FileNameBytes(strPath).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    // A socket, or a device without its driver.
    if (fd < 0 && errno == ENXIO)
        return kNotRegular;
    if (fd < 0)
        return CauseOf(errno);
    const int nCause = ReadSmallFile(fd, data);
    ::close(fd);
    return nCause;
}

std::string FileNameBytes(const QString& strPath)
{
    // Runs of ordinary text go out as QFile writes names; each stand-in for
    // a byte is that byte.
    std::string bytes;
    qsizetype nRun = 0;
    for (qsizetype i = 0; i < strPath.size(); ++i) {
        const char16_t c = strPath[i].unicode();
        const bool bByte = c >= 0xDC80 && c <= 0xDCFF && (i == 0 || !strPath[i - 1].isHighSurrogate());
        if (!bByte)
            continue;
        bytes += QFile::encodeName(strPath.sliced(nRun, i - nRun)).toStdString();
        bytes += static_cast<char>(c - 0xDC00);
        nRun = i + 1;
    }
    bytes += QFile::encodeName(strPath.sliced(nRun)).toStdString();
    return bytes;
}

std::optional<int> FirstDayWithLineBreak(const CWeek& week)
{
    for (std::size_t i = 0; i < week.size(); ++i) {
        if (week[i].m_strMediaFile.find_first_of("\r\n") != std::string::npos)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

QString TooLargeText(const QString& strPath)
{
    return QStringLiteral("%1 is too large to be a schedule file.").arg(strPath);
}

QString ErrorText(int nCause, const QString& strPath)
{
    switch (nCause) {
    case kTooLarge: return TooLargeText(strPath);
    case kIsFolder: return QCoreApplication::translate("ScheduleStore", "%1 is a folder.").arg(strPath);
    case kNotRegular: return QCoreApplication::translate("ScheduleStore", "%1 is not a regular file.").arg(strPath);
    case kBadValue:
        return QCoreApplication::translate("ScheduleStore", "%1 holds a value out of range.").arg(strPath);
    default: return LoadResString(IDP_FILE_NONE + nCause).replace(QStringLiteral("%1"), strPath);
    }
}

QString FaultText(const CScheduleFault& fault, const QString& strPath)
{
    // By EScheduleField.
    static const char* const kTexts[] = {
        QT_TRANSLATE_NOOP("ScheduleStore", "%1, line %2: %3 is not an hour (0–23)."),
        QT_TRANSLATE_NOOP("ScheduleStore", "%1, line %2: %3 is not a minute (0–59)."),
        QT_TRANSLATE_NOOP("ScheduleStore", "%1, line %2: %3 is not a second (0–59)."),
        QT_TRANSLATE_NOOP("ScheduleStore", "%1, line %2: %3 is not a track number (0 or more, -1 for none)."),
        QT_TRANSLATE_NOOP("ScheduleStore", "%1, line %2: %3 is not a kind of alarm sound (1–3)."),
        QT_TRANSLATE_NOOP("ScheduleStore", "%1, line %2: %3 is not a drive number (0 or more, -1 for none)."),
        QT_TRANSLATE_NOOP("ScheduleStore", "%1, line %2: %3 is not a beep frequency (37–15000 Hz)."),
    };
    return QCoreApplication::translate("ScheduleStore", kTexts[static_cast<int>(fault.field)])
        .arg(strPath.section(QLatin1Char('/'), -1), QString::number(fault.nLine),
             QString::fromStdString(fault.strValue));
}

} // namespace ScheduleStore
