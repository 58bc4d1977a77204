// The start scene's tables that the market timeline builds its entries from: the rival roster, the
// operating-system point values and the localised label texts.
#include <string>

#include "menu/Initialization.h"
#include "store/LanguageController.h"

// The position of a name is its index in CompanyNames and in the stored "CompanyName" keys, so
// reordering the list would attach saved names to other rivals.
std::vector<std::string> Initialization::BuiltInCompanyNames() {
  // Index 14 carries a Cyrillic "с" (U+0441) in place of the Latin c.
  return {"Infel",   "AND",    "Mvidia",     "NSI",    "Gygabite", "Asos",     "B-DATA",  "Kinkston",
          "AeroCoal", "CoalerMaster", "Cheftec", "VD",    "Sigate",   "Doshiba",  "Micro\u0441oft",
          "Appel",   "Canonicool", "Lemovo",  "HP",     "Aser",     "Rodeon",   "HiperX",  "Vindows",
          "mucOS",   "Ubunta", "Mucbook",    "Legion", "Victas",   "Predator"};
}

// The first run with a store writes out the names already in CompanyNames and sets the flag. Later
// runs read them back, so a name changed in the store wins over the built-in one.
void Initialization::PrepareStartupTables() {
  if (store) {
    if (store->GetInt("CompaniesInitialized", 0) != 0) {
      for (int i = 0; i < 29; ++i) CompanyNames[i] = store->GetString(keys::Indexed("CompanyName", i), "");
    } else {
      store->SetInt("CompaniesInitialized", 1);
      for (int i = 0; i < 29; ++i) store->SetString(keys::Indexed("CompanyName", i), CompanyNames[i]);
    }
  }
  OSPointValues.assign(36, 0);
  // The cast cuts the fraction off: entry 0 is 5, entry 1 is 26 (from 26.3) and entry 35 is 750
  // (from 750.5).
  for (int n = 0; n < 36; ++n) OSPointValues[n] = static_cast<int>(static_cast<float>(n) * 21.3f + 5.0f);
  UpdateLanguage();
}

// Rebuilds each label from its key, so repeated calls never stack suffixes. ProgressStrings must
// have its size beforehand, since only existing slots are filled.
void Initialization::UpdateLanguage() {
  for (size_t i = 0; i < ProgressStrings.size(); ++i)
    ProgressStrings[i] = LanguageController::GetString("init_string." + std::to_string(i));

  std::vector<std::string> laptop(LaptopStringKeys.size());
  for (size_t i = 0; i < LaptopStringKeys.size(); ++i)
    laptop[i] = i < 4 ? LanguageController::GetCapString(LaptopStringKeys[i]) + ": "
                      : LanguageController::GetString(LaptopStringKeys[i]);
  LaptopStrings = std::move(laptop);

  std::vector<std::string> labels(stringKeys.size());
  // stringCaps and stringEnds may be shorter than stringKeys: a label past their end gets no
  // capital and no suffix.
  for (size_t i = 0; i < stringKeys.size(); ++i) {
    bool cap = i < stringCaps.size() && stringCaps[i];
    labels[i] = (cap ? LanguageController::GetCapString(stringKeys[i]) : LanguageController::GetString(stringKeys[i])) +
                (i < stringEnds.size() ? stringEnds[i] : std::string());
  }
  strings = std::move(labels);
}
