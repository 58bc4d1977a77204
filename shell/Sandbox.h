#pragma once
// The sandbox (app 14): sets the money, the fans, the gems or one office's research points
// directly. Its first use in a game asks the player to accept that the achievements stop.
#include <array>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/ui/Ui.h"
#include "store/Keys.h"
#include "store/StateStore.h"

class Sandbox : public cw::Component {
  CW_COMPONENT(Sandbox)
 public:
  // The largest number of gems or research points it sets.
  static constexpr int64_t kMaxValue = 2'000'000'000;

  cw::Handle<cw::GameObject> AchievementsOffPanel;
  std::array<cw::Handle<cw::ui::Image>, 2> RAMCreationDesignImages{};
  cw::ui::Color RAMActiveColor{1, 1, 1, 1}, RAMUnactiveColor{1, 1, 1, 0.4f};
  cw::Handle<cw::GameObject> MaxValuePanel;
  cw::Handle<cw::ui::Dropdown> OfficeDropdown, CharDropdown;
  cw::Handle<cw::ui::InputField> ValueInput;
  cw::Handle<cw::ui::Text> CurrentValue;
  std::string curValueEnter = "Текущее значение: ";
  static constexpr std::array<const char*, 8> OfficeKeys = keys::kKindWords;
  static constexpr std::array<const char*, 8> OfficeNameKeys{"processors", "video_cards", "motherboard", "ram",
                                                             "power_supplies", "disks", "os", "laptops"};
  static constexpr std::array<const char*, 4> CharKeys{"Balance", "ResearchPoints", "Fans", "Gems"};
  static constexpr std::array<const char*, 4> CharStringKeys{"money", "rp", "fans", "gems"};
  std::array<std::string, 8> OfficeStrings{"Процессоры", "Видеокарты", "Материнские платы", "Оперативная память",
                                           "Блоки питания", "Накопители", "Операционные системы", "Ноутбуки"};
  std::array<std::string, 4> CharStrings{"Деньги", "Очки исследований", "Фанаты", "Гемы"};
  cw::Handle<StateStore> store;

  // Shows the chosen value as it stands.
  void OnDropdownValueChanged();
  // Writes the typed number into the chosen value.
  void ApplyValueChange();
  // The warning's accept button: the achievements stop for this game.
  void ConfirmUsingSandbox();
  void RamDesignTextClick(int id);
  // The app's open hook: the current value as it stands now, and the warning again for as long as
  // it has not been accepted (closing the app from the warning leaves the sandbox unused).
  void Open();

  static void RegisterOps(cw::OpRegistrar<Sandbox>& r) {
    r.Add("OnDropdownValueChanged", &Sandbox::OnDropdownValueChanged);
    r.Add("ApplyValueChange", &Sandbox::ApplyValueChange);
    r.Add("ConfirmUsingSandbox", &Sandbox::ConfirmUsingSandbox);
    r.Add("RamDesignTextClick", &Sandbox::RamDesignTextClick);
    r.Add("Open", &Sandbox::Open);
  }
  static void RegisterFields(cw::FieldRegistrar<Sandbox>& r);
  void Awake() override;
  void Start() override;

 private:
  bool Accepted() const { return store && store->Get(keys::SandboxUsed, 0) != 0; }
  int Office() const;
  int Char() const;
};
