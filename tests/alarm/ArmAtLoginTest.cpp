/*
 * Checks what state the arm-at-login item gets and what choosing it does to the login entry.
 * ChooseArmAtLogin writes or removes the entry and gives back nothing on success, or a fault with
 * a cause and a name to show. A CFakeAutostart holds the entry in memory, so a test can make
 * writing or removing fail and then look at what is left.
 */
#include "alarm/ArmAtLogin.h"

#include "FakeAutostart.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(ArmAtLoginTest, TheItemNeedsAFileToNameOrAnEntryToRemove)
{
    // Enabled means a file or an entry, checked means an entry alone: without a file, an existing
    // entry still leaves the item enabled so it can be removed.
    const struct {
        bool bHasFile;
        bool bExists;
        bool bEnabled;
        bool bChecked;
    } kCases[] = {
        {false, false, false, false},
        {true, false, true, false},
        {false, true, true, true}, // written by someone else, or by an earlier run
        {true, true, true, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(::testing::Message() << "file " << c.bHasFile << ", entry " << c.bExists);
        CFakeAutostart autostart;
        if (c.bExists)
            autostart.m_entry = "C:\\elsewhere.dzm";
        const CArmAtLoginItem item = ArmAtLoginItem(autostart, c.bHasFile);
        EXPECT_EQ(item.bEnabled, c.bEnabled);
        EXPECT_EQ(item.bChecked, c.bChecked);
    }
}

TEST(ArmAtLoginTest, ChoosingWritesOrRemovesAndSaysWhereItFailed)
{
    using ECause = CArmAtLoginFault::ECause;
    CFakeAutostart autostart;
    EXPECT_FALSE(ChooseArmAtLogin(autostart, true, "C:\\my week \xE2\x8F\xB0.dzm").has_value());
    EXPECT_EQ(autostart.m_entry, std::optional<std::string>("C:\\my week \xE2\x8F\xB0.dzm"));
    // Removal does not depend on the file passed: this name differs from the one written.
    EXPECT_FALSE(ChooseArmAtLogin(autostart, false, "C:\\my week.dzm").has_value());
    EXPECT_FALSE(autostart.m_entry.has_value());

    autostart.m_bWrites = false;
    std::optional<CArmAtLoginFault> fault = ChooseArmAtLogin(autostart, true, "C:\\week.dzm");
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->cause, ECause::NotWritten);
    EXPECT_EQ(fault->strName, "/home/me/.config/autostart/dozemark.desktop");

    // The failed write left no entry, so one is put back by hand for the last check to find.
    autostart.m_entry = "C:\\week.dzm";
    autostart.m_bRemoves = false;
    fault = ChooseArmAtLogin(autostart, false, "C:\\week.dzm");
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->cause, ECause::NotRemoved);
    EXPECT_EQ(fault->strName, "/home/me/.config/autostart/dozemark.desktop");
    EXPECT_TRUE(autostart.m_entry.has_value());
}

// The entry is UTF-8 text: a name that is not is refused before anything is
// written, and shown with each stray byte as U+FFFD.
TEST(ArmAtLoginTest, ANameThatIsNotUtf8IsRefusedUntouched)
{
    // Each bad byte gets its own U+FFFD (EF BF BD), not each broken sequence: the surrogate's
    // three bytes give three.
    const struct {
        const char* pszWhat;
        std::string strName;
        std::string strShown;
    } kCases[] = {
        {"a Latin-1 byte", "/w/caf\xE9.dzm", "/w/caf\xEF\xBF\xBD.dzm"},
        {"an overlong slash", "/w/\xC0\xAF.dzm", "/w/\xEF\xBF\xBD\xEF\xBF\xBD.dzm"},
        {"an encoded surrogate", "/w/\xED\xA0\x80", "/w/\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"beyond U+10FFFF", "/w/\xF4\x90\x80\x80", "/w/\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"cut short at the end", "/w/\xE2\x82", "/w/\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        CFakeAutostart autostart;
        // An earlier entry and a write count of 0 show that Write() was not even tried.
        autostart.m_entry = "/w/before.dzm";
        const std::optional<CArmAtLoginFault> fault = ChooseArmAtLogin(autostart, true, c.strName);
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->cause, CArmAtLoginFault::ECause::NotText);
        EXPECT_EQ(fault->strName, c.strShown);
        EXPECT_EQ(autostart.m_nWrites, 0);
        EXPECT_EQ(autostart.m_entry, std::optional<std::string>("/w/before.dzm"));
    }
    // The largest character and U+FFFD itself are text.
    CFakeAutostart autostart;
    EXPECT_FALSE(ChooseArmAtLogin(autostart, true, "/w/\xF4\x8F\xBF\xBF\xEF\xBF\xBD").has_value());
}

} // namespace
