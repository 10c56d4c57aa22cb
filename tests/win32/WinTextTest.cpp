#include "WinText.h"

#include <gtest/gtest.h>

TEST(WinTextTest, ArgReplacesNumberedPlacesOnly)
{
    struct {
        const wchar_t* pszText;
        std::wstring strExpected;
    } const kCases[] = {
        {L"%1 at %2", L"Sunday at 7:05 AM"},
        {L"%2, then %1 and %1", L"7:05 AM, then Sunday and Sunday"},
        // A percent sign that numbers no argument stays, at the end too.
        {L"42% of %3 %", L"42% of %3 %"},
        {L"%0%", L"%0%"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(Arg(c.pszText, {L"Sunday", L"7:05 AM"}), c.strExpected) << c.pszText;
}
