#pragma once
// UTF-8 helpers for texts the player sees or types: decoding, repair of broken byte sequences and
// letter case by character (Latin-1, Latin Extended-A and Cyrillic besides ASCII).
#include <string>
#include <string_view>
#include <vector>

namespace utf8 {

// The code point starting at s[i]; advances i past it. A broken sequence yields U+FFFD and
// advances by one byte.
char32_t Next(std::string_view s, size_t& i);
void Append(std::string& out, char32_t c);
// Byte offsets where each character of `s` starts (as Next reads them), then s.size().
std::vector<size_t> CharacterStarts(std::string_view s);
// The number of characters of `s`, as Next reads them.
size_t Length(std::string_view s);
// True when every byte sequence of `s` is well-formed UTF-8.
bool Valid(std::string_view s);
// `s` with every broken byte sequence replaced by U+FFFD, as Next reads it.
std::string Repair(std::string_view s);

char32_t ToUpper(char32_t c);
char32_t ToLower(char32_t c);
// First character upper case, the rest as written: "usb-C" -> "Usb-C", "jeden Tag" -> "Jeden Tag".
std::string Capitalize(std::string_view s);

}  // namespace utf8
