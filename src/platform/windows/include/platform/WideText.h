#pragma once

#include <string>
#include <string_view>

// Text is UTF-8 inside the program and UTF-16 at the Windows edge, where
// paths may come from old files in another encoding (bytes that are not
// UTF-8) or be names Windows allows that are not text (UTF-16 with unpaired
// surrogates). Neither is refused, and nothing is lost on the way:
//
// Utf8ToWide decodes UTF-8. Each byte that is not part of a well-formed
// sequence becomes the unpaired surrogate U+DC00 + its value (U+DC80 to
// U+DCFF). The three bytes that encode a surrogate as if it were a character
// become that surrogate, where it stays unpaired and is not one of those
// U+DC80 to U+DCFF; else they are three such bytes.
//
// WideToUtf8 encodes UTF-16. An unpaired U+DC80 to U+DCFF gives back the
// byte it stands for; any other unpaired surrogate becomes the three bytes
// that encode it as if it were a character.
//
// So any bytes come back unchanged from Utf8ToWide then WideToUtf8, and any
// UTF-16 from WideToUtf8 then Utf8ToWide, unless it holds unpaired U+DC80 to
// U+DCFF that Utf8ToWide did not make.
std::wstring Utf8ToWide(std::string_view strUtf8);
std::string WideToUtf8(std::wstring_view strWide);
