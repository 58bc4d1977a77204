#pragma once
// The assistant beside the desktop (its office dashboard, daily pings and keyword chat), and the
// game scene's way back to the start menu.
#include <array>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/core/Routine.h"
#include "platform/ui/Ui.h"
#include "simulation/DayRoutine.h"
#include "simulation/ShellLinks.h"
#include "store/Keys.h"
#include "store/StateStore.h"
#include "store/TextLanguage.h"

class AppsController;
class MainSceneUIAnimations;
class OS;

class VirtualHelper : public cw::Component, public sim::HelperLink {
  CW_COMPONENT(VirtualHelper)
 public:
  cw::Handle<StateStore> store;
  cw::Link<sim::DayRoutine> timeController;
  cw::Handle<AppsController> appsController;
  cw::Handle<MainSceneUIAnimations> animations;
  cw::Handle<OS> os;
  int dailyChecks = 0;  // days the assistant has looked the company over in this scene

  static constexpr std::array<const char*, 8> Keys = keys::kKindWords;
  std::array<int, 8> NeededResearchPoints{};
  static constexpr std::string_view symbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string SecretCode;
  std::array<std::string, 2> answerStrings{"Чем могу помочь?", "Извините, я не знаю такой функции"};
  static constexpr std::array<const char*, 2> eAnswerStrings{"How can I help you?", "I'm sorry, I don't know this function"};
  bool researchPingActive = false, creationPingActive = false, employeesPingActive = false;
  bool isActive = false;
  bool bn = true;  // start-up is loading the toggles: their change handler writes nothing
  std::array<cw::ui::Vec2, 4> TargetPositions{};  // panel open, closed; save button open, closed
  cw::ui::Color GreenColor{0.30f, 0.75f, 0.45f, 1}, RedColor{0.90f, 0.35f, 0.35f, 1}, GreyColor{0.6f, 0.63f, 0.68f, 1},
      BlueColor{0.28f, 0.55f, 0.95f, 1};

  cw::Handle<cw::GameObject> DisabledPanel;
  cw::Handle<cw::ui::Toggle> HelperToggle;  // the assistant's on/off switch
  std::array<cw::Handle<cw::ui::Toggle>, 4> NotificationsToggle{}, SoundToggles{};
  std::array<cw::Handle<cw::ui::Image>, 8> DevelopmentCircles{}, DevelopmentIcons{}, ResearchCircles{}, EmployeesCircles{};
  std::array<cw::Handle<cw::ui::Text>, 8> ResearchTexts{}, EmployeesTexts{};
  std::array<std::string, 8> OfficeSprites{};
  cw::Handle<cw::GameObject> ResearchPing, CreationPing, EmployeesPing, NewsPing;
  cw::Handle<cw::AudioSource> BubbleSound, ErrorSound, ClickSound;
  cw::Handle<cw::ui::Text> NewsText;
  cw::Handle<cw::GameObject> TrendingPricePanel;
  cw::Handle<cw::ui::Text> TrendingPriceText;
  cw::Handle<cw::ui::Image> TrendingPriceIcon;
  cw::Handle<cw::ui::RectTransform> MainMenuIconTransform, AssistantPanel, ButtonTransform, SaveButtonTransform;
  cw::Handle<cw::ui::Text> AnswerText;
  cw::Handle<cw::ui::InputField> inputField;

  // The scene loader: false leaves for the start scene (build index 0), true reloads the game scene.
  bool style = false;
  cw::Handle<cw::GameObject> LoadScenePanel;
  cw::Handle<cw::ui::Text> LoadingProgressText;
  cw::Handle<cw::ui::Image> LoadingProgressBar;

  void OpenAssistant();
  void OnAssistantButtonClick();
  cw::Routine RotateButton();
  void TrendingPriceClick(int id);
  // The assistant's daily look at the offices and research.
  void DailyUpdate();
  void DailyResearchUpdate();
  void DailyWarningsUpdate();
  void EnableHelper(bool b);
  void NotificationToggle();
  // The research points of the cheapest research open to office `id` now (0: none).
  void UpdateResearchPoints(int id) override;
  // One chat line from the input field.
  void ApplyMessage();
  // The same for a given line (the input field's submit calls it with its text).
  void Answer(const std::string& line);
  cw::Routine CloseApp();
  std::string NewSecretCode();
  // Saves the game and only then loads the start scene behind the loading panel. A tutorial game
  // is never saved: it goes straight to the start scene (LeaveUnsaved), as its last page does.
  void MainMenu() override;
  // Loads the start scene behind the loading panel, saving nothing.
  void LeaveUnsaved();
  // The desktop's exit button: asks before leaving (`LeaveGamePanel`), whose yes calls MainMenu.
  // In a tutorial game the question (`LeaveGameText`) offers no save.
  void AskMainMenu();
  void StayInGame();
  cw::Handle<cw::GameObject> LeaveGamePanel;
  cw::Handle<TextLanguage> LeaveGameText;
  // Shows the loading panel and loads the scene `style` chooses, showing the progress every frame.
  // Saves nothing; the caller starts it.
  cw::Routine AsyncLoading();
  void ReloadScene() { style = true; }

  static void RegisterOps(cw::OpRegistrar<VirtualHelper>& r) {
    r.Add("EnableHelper", &VirtualHelper::EnableHelper);
    r.Add("MainMenu", &VirtualHelper::MainMenu);
    r.Add("AskMainMenu", &VirtualHelper::AskMainMenu);
    r.Add("StayInGame", &VirtualHelper::StayInGame);
    r.Add("ReloadScene", &VirtualHelper::ReloadScene);
    r.Add("OpenAssistant", &VirtualHelper::OpenAssistant);
    r.Add("OnAssistantButtonClick", &VirtualHelper::OnAssistantButtonClick);
    r.Add("TrendingPriceClick", &VirtualHelper::TrendingPriceClick);
    r.Add("NotificationToggle", &VirtualHelper::NotificationToggle);
    r.Add("ApplyMessage", &VirtualHelper::ApplyMessage);
    r.Add("Answer", &VirtualHelper::Answer);
  }
  static void RegisterFields(cw::FieldRegistrar<VirtualHelper>& r);
  void Awake() override;
  void Start() override;

 private:
  int ResearchCount(int office) const;
  int Language() const;
  // The assistant is on: it looks the company over each day (the store's "Helper" when the scene
  // starts, then the toggle).
  bool daily_ = false;
};

namespace assistant {
// The chat's keyword stems and the app each opens, tried in this order (first match wins).
struct Keyword {
  const char* stem;
  int app;
};
extern const std::array<Keyword, 70> kKeywords;
// Lower case by character (Latin and Cyrillic letters included).
std::string Lower(std::string_view s);
}  // namespace assistant
