#pragma once

#include <string>

// The user's folder for Dozemark's own files, %APPDATA%\Dozemark (not made
// here); empty when Windows does not tell where the roaming application data
// lie.
std::wstring AppDataFolder();
