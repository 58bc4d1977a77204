// Each line below writes one of the shared words again; the check names every one.
constexpr const char* kWords[] = {"Cpu", "Gpu"};
Node icon = row.Child("Icon").Image("Icons/disk");
int made = store->GetInt("ProcessorsAmount", 0);
store->SetInt("LaptopCurrentProjectNeededPoints", needed);
text->text = CustomMath::FormatInt(store->GetLong("TotalEarned", 0)) + "$";
if (auto* t = label.Get<TextLanguage>()) t->isCap = true;
for (auto* g : root->GetComponentsInChildren<cw::ui::HorizontalLayoutGroup>(true)) g->childControlWidth = true;
inline cw::ui::ButtonNode IconButton(const cw::ui::Node& parent, const std::string& name, const std::string& icon) {
// Lines like these are fine: one kind word, another icon, a plain sum, a walk over texts, the
// kit's icon button.
const char* kOne = "Cpu";
Node coin = row.Child("Coin").Image("Icons/coin");
text->text = CustomMath::Money(price);
auto texts = root->GetComponentsInChildren<cw::ui::Text>(true);
IconButtonNode close = k.IconButton(bar, "CloseButton", "Icons/close", palette::Bad, 44);
