/*
 * Turns the stored counters into the texts of one figure. Value joins the category's prefix and
 * the figure's word into a key, and the figure's number picks how the stored number is formatted.
 * The company's head count and monthly costs are instead added up from the open offices at each
 * call, so nothing here is cached or written back.
 */
#include "records/CompanyFigures.h"

#include "platform/core/Numbers.h"
#include "simulation/Factories.h"
#include "store/CustomMath.h"
#include "store/StateStore.h"

namespace figures {

namespace {
int64_t KindCosts(const StateStore& s, std::string_view k) {
  return cw::num::SaturatingAdd(s.GetLong(keys::OfKind(k, "EmployeesTotalSalary"), 0), s.GetLong(keys::OfKind(k, "OfficeRent"), 10000));
}
// The company's figures are those of its open offices: a closed office has nobody on it and the
// month's end charges it nothing.
bool Open(const StateStore& s, int category) {
  return s.GetInt(keys::OfKind(kOfficeKeys[static_cast<size_t>(category)], "OfficeOpened"), 0) == 1;
}
}  // namespace

int64_t MonthlyCosts(const StateStore& s, int category, bool withFactoryRent) {
  // Only the company sum asks Open: a kind asked for by itself gives its costs whether its office
  // is open or not.
  if (category > 0) return KindCosts(s, kOfficeKeys[static_cast<size_t>(category)]);
  int64_t sum = 0;
  for (int c = 1; c < kCategories; ++c)
    if (Open(s, c)) sum = cw::num::SaturatingAdd(sum, KindCosts(s, kOfficeKeys[static_cast<size_t>(c)]));
  if (withFactoryRent) sum = cw::num::SaturatingAdd(sum, Factories::CurrentRent(s));
  return sum;
}

std::string Value(const StateStore& s, int category, int figure, bool withFactoryRent) {
  // Neither index is checked, so callers must keep category within 0 to 8 and figure within 0 to
  // 9.
  const keys::Text key = keys::OfKind(kOfficeKeys[static_cast<size_t>(category)], kCharKeys[static_cast<size_t>(figure)]);
  switch (figure) {
    case 1:
    case 2:
    case 5:
      return CustomMath::Money(s.GetLong(key, 0));
    case 3:
    case 9:
      return CustomMath::FormatInt(s.GetLong(key, 0));
    case 4:
    case 8:
      return std::to_string(s.GetInt(key, 0));
    case 6: {
      if (category > 0) return std::to_string(s.GetInt(key, 0));
      int64_t sum = 0;
      // With three offices open and only one head count stored, 5, the sum is 5 + 1 + 1 = 7.
      for (int c = 1; c < kCategories; ++c)
        if (Open(s, c)) sum += s.GetInt(keys::OfKind(kOfficeKeys[static_cast<size_t>(c)], "EmployeesAmount"), 1);
      return std::to_string(sum);
    }
    case 7:
      return CustomMath::Money(MonthlyCosts(s, category, withFactoryRent));
    default:
      // Figure 0 ends here: its text comes from PlayTime.
      return "";
  }
}

std::string PlayTime(int minutes, int days, const std::string& h, const std::string& m, const std::string& gameDays) {
  // 1,500 minutes and 12 days give "25h 0m, 12 game days": hours are not carried into days.
  return std::to_string(minutes / 60) + h + " " + std::to_string(minutes % 60) + m + ", " + std::to_string(days) + " " + gameDays;
}

}  // namespace figures
