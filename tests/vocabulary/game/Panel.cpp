// Each line below writes one of the shared words again; the check names every one.
constexpr const char* kWords[] = {"Cpu", "Gpu"};
Node icon = row.Child("Icon").Image("Icons/disk");
int made = store->GetInt("ProcessorsAmount", 0);
store->SetInt("LaptopCurrentProjectNeededPoints", needed);
text->text = CustomMath::FormatInt(store->GetLong("TotalEarned", 0)) + "$";
if (auto* t = label.Get<TextLanguage>()) t->isCap = true;
int cores = store->GetInt(keys::Indexed("CpuCoresNumber", n), 0);
// Lines like these are fine: one kind word, another icon, a plain sum, numbered families, a product field.
const char* kOne = "Cpu";
Node coin = row.Child("Coin").Image("Icons/coin");
text->text = CustomMath::Money(price);
int rent = store->GetInt(keys::Indexed("OfficeRent", level), 0) + store->GetInt(keys::KindIndexed("Gpu", "CompanyName", c), 0);
int made = store->GetInt(keys::Product(keys::kCpu, "CoresNumber", n), 0);
