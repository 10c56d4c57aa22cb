#include "ScheduleStore.h"

#include "res/StringTable.h"
#include "schedule/ScheduleFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kFileErrorBase = 61856;

int CauseOf(int nErrno)
{
    switch (nErrno) {
    case ENOENT: return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return 5;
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

} // namespace

namespace ScheduleStore {

int Save(const QString& strPath, const CWeek& week)
{
    std::ostringstream text;
    if (!WriteSchedule(text, week))
        return 1;

    const QByteArray target = QFile::encodeName(strPath);
    const QByteArray folder = QFile::encodeName(QFileInfo(strPath).absolutePath());
    QByteArray temp = target + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return CauseOf(errno);

    // Keep the permissions of a file being replaced.
    struct stat st {};
    if (::stat(target.constData(), &st) == 0)
        ::fchmod(fd, st.st_mode & 07777);
    else
        ::fchmod(fd, 0666 & ~CurrentUmask());

    int nCause = 0;
    if (!WriteAll(fd, text.str()) || ::fsync(fd) != 0)
        nCause = CauseOf(errno);
    if (::close(fd) != 0 && nCause == 0)
        nCause = CauseOf(errno);
    if (nCause == 0 && ::rename(temp.constData(), target.constData()) != 0)
        nCause = CauseOf(errno);
    if (nCause != 0) {
        ::unlink(temp.constData());
        return nCause;
    }
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return 0;
}

int Load(const QString& strPath, CWeek& week, CTime loadMoment)
{
    const int fd = ::open(QFile::encodeName(strPath).constData(), O_RDONLY);
    if (fd < 0)
        return CauseOf(errno);
    std::string data;
    char buf[65536];
    int nCause = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            nCause = CauseOf(errno);
            break;
        }
        if (n == 0)
            break;
        data.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (nCause != 0)
        return nCause;

    CWeek copy = week;
    std::istringstream in(data);
    if (!ReadSchedule(in, copy, loadMoment))
        return 1;
    week = copy;
    return 0;
}

QString ErrorText(int nCause, const QString& strPath)
{
    return LoadResString(kFileErrorBase + nCause).replace(QStringLiteral("%1"), strPath);
}

} // namespace ScheduleStore
