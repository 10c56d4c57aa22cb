#pragma once

#include <string>
#include <string_view>

// The SHA-256 digest of data (FIPS 180-4) as 64 lower-case hex digits.
std::string Sha256Hex(std::string_view data);
