#pragma once
// Small text helpers of the clock and the ledger: composite formatting that tolerates missing
// arguments, digit grouping, and counting UTF-8 text by characters.
#include <cstdint>
#include <string>
#include <vector>

namespace textfmt {
// "{0} and {1}" with args; a placeholder without an argument stays as written.
std::string Composite(const std::string& format, const std::vector<std::string>& args);
// 1234567 -> "1,234,567"; negative numbers keep their sign.
std::string GroupDigits(int64_t v);
// "{0:d2}.{1:d2}.{2:d}": 01.01.2012.
std::string Date(int day, int month, int year);
// Byte offsets of each character's start, plus the text's length at the end.
std::vector<size_t> CharacterStarts(const std::string& utf8);
size_t CharacterCount(const std::string& utf8);
// `f` rounded to `decimals` places, ties to even.
float RoundHalfEven(float f, int decimals);
}  // namespace textfmt
