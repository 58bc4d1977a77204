#pragma once
// Text helpers of the clock and the ledger that the shared number functions (CustomMath) do not
// cover: composite formatting that tolerates missing arguments, and the calendar's date text.
#include <string>
#include <vector>

namespace textfmt {
// "{0} and {1}" with args; a placeholder without an argument stays as written.
std::string Composite(const std::string& format, const std::vector<std::string>& args);
// "{0:d2}.{1:d2}.{2:d}": 01.01.2012.
std::string Date(int day, int month, int year);
}  // namespace textfmt
