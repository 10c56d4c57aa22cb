#pragma once

#include <string>

// The program's folder among the user's roaming application data:
// %APPDATA%\Dozemark, whether it exists or not. Empty when Windows does not
// know the user's folder.
std::wstring AppDataFolder();
