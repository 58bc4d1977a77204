// Each line below writes one of the shared words again; the check names every one.
constexpr const char* kWords[] = {"Cpu", "Gpu"};
Node icon = row.Child("Icon").Image("Icons/disk");
int made = store->GetInt("ProcessorsAmount", 0);
store->SetInt("LaptopCurrentProjectNeededPoints", needed);
text->text = CustomMath::FormatInt(store->GetLong("TotalEarned", 0)) + "$";
if (auto* t = label.Get<TextLanguage>()) t->isCap = true;
// Lines like these are fine: one kind word, another icon, a plain sum.
const char* kOne = "Cpu";
Node coin = row.Child("Coin").Image("Icons/coin");
text->text = CustomMath::Money(price);
