// Each line below writes one of the shared words again; the check names every one.
constexpr const char* kWords[] = {"Cpu", "Gpu"};
Node icon = row.Child("Icon").Image("Icons/disk");
int made = store->GetInt("ProcessorsAmount", 0);
store->SetInt("LaptopCurrentProjectNeededPoints", needed);
text->text = CustomMath::FormatInt(store->GetLong("TotalEarned", 0)) + "$";
if (auto* t = label.Get<TextLanguage>()) t->isCap = true;
int cores = store->GetInt(keys::Indexed("CpuCoresNumber", n), 0);
for (auto* g : root->GetComponentsInChildren<cw::ui::HorizontalLayoutGroup>(true)) g->childControlWidth = true;
inline cw::ui::ButtonNode IconButton(const cw::ui::Node& parent, const std::string& name, const std::string& icon) {
store->SetLong("Balance", 0);
AddSaturating("Fans", add);
LongRef balance{"Balance"};
if (prefs->GetInt("Training", 0) == 0) store->SetLong(  "Fans", 0);
// Lines like these are fine: one kind word, another icon, a plain sum, a fixed key by its constant,
// a key outside the catalogue, a catalogue spelling that is the preferences', a language text's
// or a declared field's, a walk over texts, the kit's icon button, numbered families and a product
// field.
const char* kOne = "Cpu";
Node coin = row.Child("Coin").Image("Icons/coin");
text->text = CustomMath::Money(price);
store->Set(keys::Balance, store->Get(keys::Fans, 0));
store->GetInt("RatePanelShown", 0);
prefs->GetInt("Balance", 0);
text->text = LanguageController::GetString("Fans");
r.Add("Balance", &Panel::Balance);
auto texts = root->GetComponentsInChildren<cw::ui::Text>(true);
IconButtonNode close = k.IconButton(bar, "CloseButton", "Icons/close", palette::Bad, 44);
int rent = store->GetInt(keys::Indexed("OfficeRent", level), 0) + store->GetInt(keys::KindIndexed("Gpu", "CompanyName", c), 0);
int made = store->GetInt(keys::Product(keys::kCpu, "CoresNumber", n), 0);
