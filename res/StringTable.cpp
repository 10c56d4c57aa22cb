#include "res/StringTable.h"

#include "res/resource.h"

namespace {

struct SResString {
    int nID;
    const char* pszText;
};

// The texts are kept exactly as the program has always shown them.
constexpr SResString kStrings[] = {
    {IDS_ABOUTBOX, "&About Dozemark..."},

    {IDC_LOCAL, "Play a local file with its associated player (mp3's, avi's, etc...)"},
    {IDC_CD, "Play a CD"},
    {IDC_BEEP, "Use computer speaker to create beep sounds"},
    {IDC_MEDIA_FILE, "Enter the name of the Media File to play"},
    {IDC_BROWSE, "Be lazy, dont type.  Just Browse"},
    {IDC_SKIP_TODAY, "Dont wake me up on this day"},
    {IDC_SAVE_AS, "Save a .dzm file"},
    {IDC_LOAD, "Load a .dzm file"},
    {IDC_TEST, "Test Media File and Sound Volume"},
    {IDC_ABOUT, "Click on it I dare you"},
    {IDC_TIME_LEFT, "How much time is left for you to sleep"},
    {IDC_PROGRESS, "If your still up, this is how much sleep you've wasted"},
    {IDC_RUN, "Run the app.  (Hit Test First to see if your media will play correctly)"},
    {IDC_UPDATE_TIME, "Update all the Alarm Times to the curent time and select the correct day"},
    {IDC_CD_REFRESH, "Click here if you just put in a new CD"},
    {IDC_DRIVE, "Select what CD/DVD drive to use"},
    {IDC_BEEP_SLIDER, "Beep freq 37-15000Hz - Works only in Windows NT"},
    {IDC_DEFAULT_FREQ, "Set Beep Frequency to the Defualt of 500 Hz"},

    {IDP_FILE_NONE + 0, "No error occurred."},
    {IDP_FILE_NONE + 1, "An unknown error occurred while accessing %1."},
    {IDP_FILE_NONE + 2, "%1 was not found."},
    {IDP_FILE_NONE + 3, "%1 contains an invalid path."},
    {IDP_FILE_NONE + 4, "%1 could not be opened because there are too many open files."},
    {IDP_FILE_NONE + 5, "Access to %1 was denied."},
    {IDP_FILE_NONE + 6, "An invalid file handle was associated with %1."},
    {IDP_FILE_NONE + 7, "%1 could not be removed because it is the current directory."},
    {IDP_FILE_NONE + 8, "%1 could not be created because the directory is full."},
    {IDP_FILE_NONE + 9, "Seek failed on %1"},
    {IDP_FILE_NONE + 10, "A hardware I/O error was reported while accessing %1."},
    {IDP_FILE_NONE + 11, "A sharing violation occurred while accessing %1."},
    {IDP_FILE_NONE + 12, "A locking violation occurred while accessing %1."},
    {IDP_FILE_NONE + 13, "Disk full while accessing %1."},
    {IDP_FILE_NONE + 14, "An attempt was made to access %1 past its end."},
};

} // namespace

QString LoadResString(int nID)
{
    for (const SResString& entry : kStrings) {
        if (entry.nID == nID)
            return QString::fromUtf8(entry.pszText);
    }
    return {};
}
