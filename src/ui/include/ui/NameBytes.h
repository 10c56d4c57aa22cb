#pragma once

#include <QString>

#include <string>
#include <string_view>

// Names (files, arguments) as the system holds them, bytes that need not be
// UTF-8, and as the face shows and keeps them, text, with no byte lost on
// the way.

// The text of a name's bytes: valid UTF-8 as such, every other byte
// 0x80..0xFF as U+DC80..U+DCFF.
QString ArgumentText(std::string_view bytes);

// The bytes of a file name in the file system: runs of text as QFile writes
// names, and each U+DC80..U+DCFF, where not the low half of a surrogate
// pair, as the byte 0x80..0xFF (the code less 0xDC00) that it stands for.
// So a name that ArgumentText read comes back byte for byte. Every file
// name the face hands to the services goes through this.
std::string FileNameBytes(const QString& strPath);
