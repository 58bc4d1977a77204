#pragma once
// The company's running figures as the statistics app and the history show them: nine categories
// (the whole company, then the eight product kinds) of ten figures each.
#include <array>
#include <cstdint>
#include <string>

#include "store/Keys.h"

class StateStore;

namespace figures {
// The key prefix of each category: "" for the whole company, then the kind words.
inline constexpr std::array<const char*, 9> kOfficeKeys = keys::With("", keys::kKindWords);
// The language keys of the category titles.
inline constexpr std::array<const char*, 9> kCategoryKeys{"gen_stats", "processors", "video_cards", "motherboards", "ram",
                                                          "power_supplies", "disks", "operating_systems", "laptops"};
// The figures, in their order on a page.
inline constexpr std::array<const char*, 10> kCharKeys{"Time", "TotalEarned", "TotalSpent", "TotalCopiesSold", "TotalDevelopped",
                                                       "Balance", "EmployeesAmount", "Month", "TechnologiesResearched", "Fans"};
inline constexpr int kCategories = 9, kFigures = 10;
// The built-in category titles, until the language's texts replace them.
inline const std::array<std::string, 9> kDefaultCategoryTitles{"Общая статистика", "Процессоры", "Видеокарты", "Материнские платы", "Оперативная память",
                                                               "Блоки питания", "Накопители", "Операционные системы", "Ноутбуки"};

// The value text of figure 1 to 9 of category `category` (0 to 8): money with digit groups and
// "$", counts with digit groups, the rest as plain digits. On the company page the employees and
// the monthly costs are summed over the eight kinds (an absent head count counts 1, an absent rent
// 10,000); `withFactoryRent` adds the factories' rent once to that sum.
std::string Value(const StateStore& store, int category, int figure, bool withFactoryRent);
// The monthly costs of category `category`, as Value sums them.
int64_t MonthlyCosts(const StateStore& store, int category, bool withFactoryRent);
// "<h><hours> <minutes><m>, <days> <game days>" with the given unit words.
std::string PlayTime(int minutes, int days, const std::string& h, const std::string& m, const std::string& gameDays);
}  // namespace figures
