#include "alarm/WeekEditor.h"

#include "schedule/ScheduleFile.h"
#include "schedule/TwelveHour.h"
#include "schedule/Week.h"

#include <sstream>

namespace {

// Each entry's AM/PM flag follows its own time, so showing an entry
// changes nothing that is saved.
void MatchPmToTimes(CWeek& week)
{
    for (CDayAlarm& day : week)
        day.m_nPM = ToTwelveHour(day.m_timeOfDay.nHour).bPM;
}

std::string FileText(const CWeek& week)
{
    std::ostringstream out;
    WriteSchedule(out, week);
    return out.str();
}

} // namespace

CWeekEditor::CWeekEditor(CTime now) : m_week(MakeWeek(now))
{
    // The order matters: the flags are derived from the spread times, and the text is taken last,
    // so a new week counts as unchanged.
    m_nDay = SpreadWeekFromNow(m_week, now);
    MatchPmToTimes(m_week);
    m_strSaved = FileText(m_week);
}

std::optional<EFormField> CWeekEditor::Store(const CEntryForm& form)
{
    if (form.nHour < 0 || form.nHour > MaxHour())
        return EFormField::Hour;
    if (form.nMinute < 0 || form.nMinute > kMaxMinute)
        return EFormField::Minute;
    CDayAlarm& day = m_week[static_cast<std::size_t>(m_nDay)];
    if (m_b24Hour) {
        day.SetTimeOfDay(CTimeOfDay{form.nHour, form.nMinute, 0});
        day.m_nPM = ToTwelveHour(form.nHour).bPM;
    } else {
        day.m_nPM = form.bPM ? 1 : 0;
        SetTwelveHourTime(day, form.nHour, form.nMinute);
    }
    day.m_nSkip = form.nSkip;
    day.m_strMediaFile = form.strMediaFile;
    // A kind outside the three stays as it was: the form has no button for it.
    if (form.nMediaKind == MEDIA_LOCAL || form.nMediaKind == MEDIA_CD || form.nMediaKind == MEDIA_BEEP)
        day.m_nMediaKind = form.nMediaKind;
    day.m_nDrive = form.nDrive;
    day.m_nBeepFreq = form.nBeepFreq;
    return std::nullopt;
}

CEntryForm CWeekEditor::Show() const
{
    // The entry's own time of day, not its moment's: 02:30 in a daylight
    // saving gap rings at 03:30, but shows, and is stored again, as 02:30.
    const CDayAlarm& day = Current();
    const CTimeOfDay& time = day.m_timeOfDay;
    const CTwelveHour t = ToTwelveHour(time.nHour);
    CEntryForm form;
    form.nHour = m_b24Hour ? time.nHour : t.nHour;
    form.bPM = t.bPM;
    form.nMinute = time.nMinute;
    form.nSkip = day.m_nSkip;
    form.strMediaFile = day.m_strMediaFile;
    form.nMediaKind = day.m_nMediaKind;
    form.nDrive = day.m_nDrive;
    form.nTrack = day.m_nTrack;
    form.nBeepFreq = day.m_nBeepFreq;
    return form;
}

void CWeekEditor::SelectDay(int nDay)
{
    m_nDay = (nDay % 7 + 7) % 7;
    // AM/PM follows the entry's own time.
    CDayAlarm& day = m_week[static_cast<std::size_t>(m_nDay)];
    day.m_nPM = ToTwelveHour(day.m_timeOfDay.nHour).bPM;
}

void CWeekEditor::ResetToNow(CTime now)
{
    for (CDayAlarm& day : m_week)
        day.SetMoment(StartOfMinute(now));
    SelectDay(SpreadWeekFromNow(m_week, now));
    MatchPmToTimes(m_week);
}

void CWeekEditor::Load(const CWeek& week, CTime now)
{
    m_week = week;
    SelectDay(SpreadWeekFromNow(m_week, now));
    MatchPmToTimes(m_week);
}

void CWeekEditor::SetPM(bool bPM)
{
    m_week[static_cast<std::size_t>(m_nDay)].m_nPM = bPM ? 1 : 0;
}

void CWeekEditor::SetMediaKind(int nKind)
{
    m_week[static_cast<std::size_t>(m_nDay)].m_nMediaKind = nKind;
}

void CWeekEditor::SetMediaFile(const std::string& strPath)
{
    m_week[static_cast<std::size_t>(m_nDay)].m_strMediaFile = strPath;
}

void CWeekEditor::SetDrive(int nDrive)
{
    m_week[static_cast<std::size_t>(m_nDay)].m_nDrive = nDrive;
}

void CWeekEditor::SetTrack(int nTrack)
{
    m_week[static_cast<std::size_t>(m_nDay)].m_nTrack = nTrack;
}

bool CWeekEditor::MakeReadyToArm()
{
    if (Current().m_nMediaKind != MEDIA_CD || HasCd())
        return true;
    // The entry itself is switched to the beep, and false tells the caller that this happened.
    SetMediaKind(MEDIA_BEEP);
    return false;
}

void CWeekEditor::MarkSaved(const CEntryForm* pForm)
{
    // As the form holds it: the controls may show an entry's values
    // slightly otherwise (a drive that is not there, say).
    const CWeek week = m_week;
    // The form goes into the week just long enough to take its text, and the week is then put
    // back. If Store refuses the form, the text is that of the week as it stands.
    if (pForm)
        Store(*pForm);
    m_strSaved = FileText(m_week);
    m_week = week;
}

bool CWeekEditor::IsChangedSinceSaved() const
{
    return FileText(m_week) != m_strSaved;
}
