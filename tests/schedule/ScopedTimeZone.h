#pragma once

#include <cstdlib>
#include <ctime>
#include <string>

#ifdef _WIN32
#include <cstring>
#include <stdexcept>
#include <string_view>
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

// Sets TZ for the life of the object, so that local time follows a real zone.
//
// Windows' C runtime reads no daylight saving rules from TZ: only the
// system's zone has them. There a zone that is the system's is used by
// clearing TZ; any other keeps its standard offset all year, and HasRules()
// says so, for the tests about a daylight saving change to skip.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            m_old = old, m_hadOld = true;
#ifdef _WIN32
        const CStandIn& standIn = FindStandIn(zone);
        DYNAMIC_TIME_ZONE_INFORMATION system{};
        bool bSystem = false;
        if (GetDynamicTimeZoneInformation(&system) != TIME_ZONE_ID_INVALID) {
            for (const wchar_t* pszKey : standIn.systemKeys)
                bSystem = bSystem || (pszKey && std::wcscmp(system.TimeZoneKeyName, pszKey) == 0);
        }
        m_bHasRules = bSystem || !standIn.systemKeys[0];
        Set(bSystem ? "" : standIn.pszFixed);
#else
        Set(zone);
#endif
    }
    ~ScopedTimeZone()
    {
        Set(m_hadOld ? m_old.c_str() : nullptr);
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

    // Whether local time follows the zone's daylight saving changes.
    bool HasRules() const
    {
        return m_bHasRules;
    }

private:
#ifdef _WIN32
    // A zone as Windows knows it: the keys of the system zones with its
    // daylight saving rules when it has any (Wine gives Berlin the other
    // zone of the same rules), and its standard time as the C runtime reads TZ.
    struct CStandIn {
        const char* pszZone;
        const wchar_t* systemKeys[2];
        const char* pszFixed;
    };

    static const CStandIn& FindStandIn(const char* zone)
    {
        static const CStandIn kStandIns[] = {
            {"America/New_York", {L"Eastern Standard Time", nullptr}, "EST5"},
            {"Asia/Tokyo", {nullptr, nullptr}, "JST-9"},
            {"Australia/Lord_Howe", {L"Lord Howe Standard Time", nullptr}, "LHT-10:30"},
            {"Europe/Berlin", {L"W. Europe Standard Time", L"Central Europe Standard Time"}, "CET-1"},
            {"Europe/London", {L"GMT Standard Time", nullptr}, "GMT0"},
            {"UTC", {nullptr, nullptr}, "UTC0"},
        };
        for (const CStandIn& standIn : kStandIns) {
            if (std::string_view(standIn.pszZone) == zone)
                return standIn;
        }
        throw std::invalid_argument(std::string("no Windows stand-in for the zone ") + zone);
    }

    // Empty or null clears TZ.
    static void Set(const char* value)
    {
        _putenv_s("TZ", value ? value : "");
        _tzset();
    }
#else
    static void Set(const char* value)
    {
        if (value)
            setenv("TZ", value, 1);
        else
            unsetenv("TZ");
        tzset();
    }
#endif

    std::string m_old;
    bool m_hadOld = false;
    bool m_bHasRules = true;
};

// Why a test about a daylight saving change skips.
inline constexpr const char* kNoDaylightRules =
    "this zone keeps its standard offset here: Windows has daylight saving rules for its system zone only";
