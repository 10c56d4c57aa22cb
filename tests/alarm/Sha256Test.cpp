#include "alarm/Sha256.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

std::string Repeated(std::string_view part, int nTimes)
{
    std::string str;
    for (int i = 0; i < nTimes; ++i)
        str += part;
    return str;
}

// The FIPS 180 test vectors, and messages whose padding fits in the last
// block (55 bytes), spills into a second one (56) or fills one of its own (64).
TEST(Sha256Test, GivesTheStandardsDigests)
{
    const struct {
        std::string strData;
        const char* pszDigest;
    } kCases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {std::string(55, 'x'), "d5e285683cd4efc02d021a5c62014694958901005d6f71e89e0989fac77e4072"},
        {std::string(56, 'x'), "04c26261370ee7541549d16dee320c723e3fd14671e66a099afe0a377c16888e"},
        {std::string(64, 'x'), "7ce100971f64e7001e8fe5a51973ecdfe1ced42befe7ee8d5fd6219506b5393c"},
        // Bytes over 0x7F are taken unsigned.
        {Repeated(std::string_view("\xff\x00", 2), 100),
         "cf30072d8d657f6c01be144e6d1adbceb737964b05ce3b24eedfb80961897509"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.strData.size());
        EXPECT_EQ(Sha256Hex(c.strData), c.pszDigest);
    }
}

} // namespace
