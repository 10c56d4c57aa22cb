/*
 * Turns a resource number into display text in the current language. The table keeps plain English
 * literals, marked for extraction but not translated there; LoadResString finds the entry by
 * number and has Qt translate it at the moment of the call.
 */
#include "res/StringTable.h"

#include "res/resource.h"

#include <QCoreApplication>

namespace {

struct SResString {
    int nID;
    // Serves both as the text shown when no translation is found and as the key the translation is
    // looked up by, so rewording it here detaches existing translations.
    const char* pszText;
};

// The English originals that the translations in context "StringTable"
// translate.
constexpr SResString kStrings[] = {
    {IDS_ABOUTBOX, QT_TRANSLATE_NOOP("StringTable", "&About Dozemark...")},

    {IDC_LOCAL,
     QT_TRANSLATE_NOOP("StringTable", "Play a local file with its associated player (mp3s, videos, playlists...)")},
    {IDC_CD, QT_TRANSLATE_NOOP("StringTable", "Play a CD")},
    {IDC_BEEP, QT_TRANSLATE_NOOP("StringTable", "Beep through the sound card")},
    {IDC_MEDIA_FILE, QT_TRANSLATE_NOOP("StringTable", "Enter the name of the Media File to play")},
    {IDC_BROWSE, QT_TRANSLATE_NOOP("StringTable", "Be lazy, don't type.  Just browse")},
    {IDC_SKIP_TODAY, QT_TRANSLATE_NOOP("StringTable", "Don't wake me up on this day")},
    {IDC_SAVE_AS, QT_TRANSLATE_NOOP("StringTable", "Save a .dzm file")},
    {IDC_LOAD, QT_TRANSLATE_NOOP("StringTable", "Load a .dzm file")},
    {IDC_TEST, QT_TRANSLATE_NOOP("StringTable", "Test Media File and Sound Volume")},
    {IDC_ABOUT, QT_TRANSLATE_NOOP("StringTable", "Click on it I dare you")},
    {IDC_TIME_LEFT, QT_TRANSLATE_NOOP("StringTable", "How much time is left for you to sleep")},
    {IDC_PROGRESS, QT_TRANSLATE_NOOP("StringTable", "If you're still up, this is how much sleep you've wasted")},
    {IDC_RUN,
     QT_TRANSLATE_NOOP("StringTable", "Arm the next alarm and count down to it (press Test first to check the sound)")},
    {IDS_RUN_STOP, QT_TRANSLATE_NOOP("StringTable", "Disarm the alarm, or stop the beeping while it rings")},
    {IDC_UPDATE_TIME,
     QT_TRANSLATE_NOOP("StringTable", "Update all the Alarm Times to the current time and select the correct day")},
    {IDC_CD_REFRESH, QT_TRANSLATE_NOOP("StringTable", "Click here if you just put in a new CD")},
    {IDC_DRIVE, QT_TRANSLATE_NOOP("StringTable", "Select what CD/DVD drive to use")},
    {IDC_BEEP_SLIDER, QT_TRANSLATE_NOOP("StringTable", "Beep frequency, 37-15000 Hz")},
    {IDC_DEFAULT_FREQ, QT_TRANSLATE_NOOP("StringTable", "Set Beep Frequency to the Default of 500 Hz")},

};

} // namespace

// The context passed to translate must stay the same as the one in the table's QT_TRANSLATE_NOOP
// marks, or look-ups fall back to English. A caller that keeps the result must ask again after a
// language change.
QString LoadResString(int nID)
{
    // The first match wins, so a second entry with the same number would not be reached.
    for (const SResString& entry : kStrings) {
        if (entry.nID == nID)
            return QCoreApplication::translate("StringTable", entry.pszText);
    }
    // An unknown number gives a null QString, which also counts as empty.
    return {};
}
