// Writes a sample week to a schedule file, or prints a schedule file's week
// as loading it gives it, in a fixed text form. Built for Linux and for
// Windows, it shows that a week saved on one system loads on the other with
// the same moments.
//
//   week_file_tool write FILE LOAD      the sample week, as loaded at LOAD
//   week_file_tool print FILE LOAD...   the file's week loaded at each LOAD
//
// LOAD is a moment in seconds since 1970. Loading dates each entry on the
// next date of its weekday from LOAD's and spreads the week from there, as
// the week editor's Load does.
#include "schedule/ScheduleFile.h"
#include "schedule/Week.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

struct CSampleDay {
    int nHour, nMinute, nSecond;
    const char* pszPath;
    int nTrack, nMediaKind, nDrive, bSkip, bPM, nBeepFreq;
};

// Every media kind, paths beyond ASCII, a day's first and last second, and
// on Sunday a time that Berlin's changes skip or repeat.
const CSampleDay kSample[7] = {
    {2, 30, 0, "", 0, MEDIA_BEEP, 0, 0, 0, 440},
    {7, 0, 0,
     "C:\\Users\\J\xc3\xbcrgen\\Musik\\Gr\xc3\xbc\xc3\x9f"
     "e \xe2\x80\x93 Morgen \xe2\x99\xab.mp3",
     0, MEDIA_LOCAL, 0, 0, 0, 500},
    {6, 45, 0, "", 4, MEDIA_CD, 1, 0, 0, 500},
    {22, 15, 30, "/home/me/M\xc3\xbcsik/caf\xc3\xa9 \xe6\x97\xa9\xe5\xae\x89.ogg", 2, MEDIA_LOCAL, -1, 2, 1, 37},
    {12, 0, 0, "", 0, MEDIA_BEEP, 0, 1, 1, 15000},
    {0, 0, 0, "", 11, MEDIA_CD, 0, 0, 0, 880},
    {23, 59, 59, "D:\\Wecker\\\xd0\x91\xd1\x83\xd0\xb4\xd0\xb8\xd0\xbb\xd1\x8c\xd0\xbd\xd0\xb8\xd0\xba.wav", 0,
     MEDIA_LOCAL, 0, 0, 1, 500},
};

bool ParseMoment(const char* psz, CTime& moment)
{
    char* pEnd = nullptr;
    const long long n = std::strtoll(psz, &pEnd, 10);
    if (pEnd == psz || *pEnd != '\0')
        return false;
    moment = CTime(n);
    return true;
}

int Write(const char* pszFile, CTime load)
{
    const CLocalFields date = load.GetLocalFields();
    CWeek week;
    for (int i = 0; i < 7; ++i) {
        const CSampleDay& s = kSample[i];
        CDayAlarm& day = week[static_cast<std::size_t>(i)];
        day.SetOnDate(date.nYear, date.nMonth, date.nDay, CTimeOfDay{s.nHour, s.nMinute, s.nSecond});
        day.m_strMediaFile = s.pszPath;
        day.m_nTrack = s.nTrack;
        day.m_nMediaKind = s.nMediaKind;
        day.m_nDrive = s.nDrive;
        day.m_nSkip = s.bSkip;
        day.m_nPM = s.bPM;
        day.m_nBeepFreq = s.nBeepFreq;
    }
    SpreadWeekFromNow(week, load);
    std::ofstream out(pszFile, std::ios::binary);
    if (!WriteSchedule(out, week)) {
        std::cerr << "cannot write " << pszFile << "\n";
        return 1;
    }
    return 0;
}

int Print(const char* pszFile, CTime load)
{
    std::ifstream in(pszFile, std::ios::binary);
    CWeek week;
    CScheduleFault fault;
    if (!in || !ReadSchedule(in, week, load, &fault)) {
        std::cerr << "cannot read " << pszFile << " (line " << fault.nLine << ")\n";
        return 1;
    }
    SpreadWeekFromNow(week, load);
    std::cout << "load " << load.GetTime() << " " << load.Format("%A %Y %B %d %H:%M:%S") << "\n";
    for (int i = 0; i < 7; ++i) {
        const CDayAlarm& day = week[static_cast<std::size_t>(i)];
        std::cout << kDays[i] << " " << day.m_time.GetTime() << " " << day.m_time.Format("%A %Y %B %d %H:%M:%S")
                  << " kind " << day.m_nMediaKind << " track " << day.m_nTrack << " drive " << day.m_nDrive << " skip "
                  << day.m_nSkip << " pm " << day.m_nPM << " freq " << day.m_nBeepFreq << " path ["
                  << day.m_strMediaFile << "]\n";
    }
    return 0;
}

#ifdef _WIN32
// Wine hands the host's TZ, a zone name such as Europe/Berlin, to Windows
// programs, and Windows' C runtime misreads that as a zone at UTC. Without
// TZ the runtime follows the system's zone, which Wine takes from the host.
void IgnoreZoneName()
{
    const char* psz = std::getenv("TZ");
    if (psz && (std::string_view(psz).find('/') != std::string_view::npos || psz[0] == ':'))
        _putenv_s("TZ", "");
}
#endif

} // namespace

int main(int argc, char* argv[])
{
#ifdef _WIN32
    IgnoreZoneName();
    // The text goes out byte for byte, its line ends too.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const std::string_view command = argc > 1 ? argv[1] : "";
    CTime load;
    if (argc == 4 && command == "write" && ParseMoment(argv[3], load))
        return Write(argv[2], load);
    if (argc >= 4 && command == "print") {
        std::vector<CTime> loads;
        for (int i = 3; i < argc && ParseMoment(argv[i], load); ++i)
            loads.push_back(load);
        if (loads.size() == static_cast<std::size_t>(argc - 3)) {
            for (CTime moment : loads) {
                if (const int nStatus = Print(argv[2], moment))
                    return nStatus;
            }
            return 0;
        }
    }
    std::cerr << "usage: week_file_tool write FILE LOAD | print FILE LOAD...\n";
    return 2;
}
