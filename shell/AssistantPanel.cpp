#include "shell/AssistantPanel.h"

#include <array>

#include "platform/audio/Audio.h"
#include "platform/ui/Bind.h"
#include "platform/ui/Build.h"
#include "shell/AppWindow.h"
#include "shell/PanelParts.h"
#include "shell/VirtualHelper.h"
#include "store/TextLanguage.h"

namespace shell {

using namespace cw::ui;

namespace {
constexpr float kTaskbar = 76;
constexpr float kWidth = 460, kHeight = 560;
constexpr std::array<const char*, 8> kOfficeIcons{"Icons/cpu", "Icons/gpu", "Icons/motherboard", "Icons/ram",
                                                  "Icons/powersupply", "Icons/disk", "Icons/os", "Icons/laptop"};
constexpr std::array<const char*, 4> kChannelKeys{"notify_projects", "notify_staff", "notify_research", "notify_news"};

// A switch: a rounded track with a knob that shows while it is on.
Toggle* Switch(Node parent, const std::string& name, float w, float h) {
  Node t = parent.Child(name).Size(w, h).Image("ui/panel-small", Rgb(0xC9D1DE));
  auto* toggle = t.Add<Toggle>();
  Node check = t.Child("Checkmark").Stretch(4).Image("ui/panel-small", palette::Good);
  check.Get<Image>()->raycastTarget = false;
  toggle->graphic = check.Get<Image>();
  return toggle;
}

// A ring with a value in it: the ring's colour and fill tell the state.
Node Ring(Node row, const std::string& name, float x) {
  Node back = row.Child(name + "Back").At({0, 0.5f}, x, 0, 26, 26).Image("ui/circle", Rgb(0xE3E8F0));
  Decor(back);
  Node ring = back.Child(name).Stretch().Image("ui/circle", palette::Good).Fill(FillMethod::Radial360, 1);
  Decor(ring);
  return ring;
}

void BuildDashboard(Node panel, VirtualHelper* helper) {
  Node board = panel.Child("Dashboard").Anchors({0, 0}, {1, 1}).Pivot({0.5f, 1});
  board.rect->sizeDelta = {-24, -190};
  board.rect->anchoredPosition = {0, -150};
  board.Vertical(2);
  Node heads = board.Child("DashboardHeads").Size(0, 24);
  const std::array<std::pair<const char*, float>, 4> columns{{{"assistant_development", 120}, {"assistant_staff", 205},
                                                              {"assistant_research", 290}, {"assistant_prices", 380}}};
  for (auto [key, x] : columns) Keyed(heads.Child(key).At({0, 0.5f}, x, 0, 90, 22), key, 13, palette::TextMuted);
  for (size_t i = 0; i < 8; ++i) {
    const std::string n = std::to_string(i);
    Node row = board.Child("Office" + n).Size(0, 33).Image("ui/panel-small", i % 2 ? palette::Panel : palette::PanelAlt);
    Decor(row);
    Decor(row.Child("OfficeIcon").At({0, 0.5f}, 32, 0, 26, 26).Image(kOfficeIcons[i], palette::TitleBar));
    Node dev = Ring(row, "DevelopmentCircles" + n, 120);
    Node devIcon = dev.Child("DevelopmentIcons" + n).Stretch(6).Image("ui/circle", palette::Good);
    Decor(devIcon);
    helper->DevelopmentCircles[i] = dev.Get<Image>();
    helper->DevelopmentIcons[i] = devIcon.Get<Image>();
    Node staff = Ring(row, "EmployeesCircles" + n, 175);
    helper->EmployeesCircles[i] = staff.Get<Image>();
    Node staffText = row.Child("EmployeesTexts" + n).At({0, 0.5f}, 222, 0, 56, 26);
    staffText.Label("", 15, palette::Text).Bold();
    helper->EmployeesTexts[i] = staffText.Get<Text>();
    Node research = Ring(row, "ResearchCircles" + n, 265);
    helper->ResearchCircles[i] = research.Get<Image>();
    Node researchText = row.Child("ResearchTexts" + n).At({0, 0.5f}, 306, 0, 40, 26);
    researchText.Label("", 15, palette::Text).Bold();
    helper->ResearchTexts[i] = researchText.Get<Text>();
    Node price = row.Child("TrendingPriceButton" + n).At({0, 0.5f}, 380, 0, 60, 26).Image("ui/panel-small", palette::Accent).Button();
    Decor(price.Child("Icon").Stretch(4).Image("Icons/coin", palette::TextLight))->preserveAspect = true;
    BindClick(price.Get<Button>(), helper, "TrendingPriceClick", {static_cast<int>(i)});
    helper->OfficeSprites[i] = kOfficeIcons[i];
  }
  Node news = board.Child("NewsText").Size(0, 26);
  news.Label("", 16, palette::Accent, TextAlign::MiddleLeft).Bold();
  helper->NewsText = news.Get<Text>();

  // The four notification channels, each with its sound.
  Node grid = board.Child("Notifications").Size(0, 64);
  auto* g = grid.Add<GridLayoutGroup>();
  g->cellSize = {214, 30};
  g->spacing = {8, 4};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 2;
  for (size_t c = 0; c < 4; ++c) {
    Node cell = grid.Child("Channel" + std::to_string(c)).Horizontal(6);
    Keyed(cell.Child("Label").Size(110, 30), kChannelKeys[c], 13, palette::Text, TextAlign::MiddleLeft);
    helper->NotificationsToggle[c] = Switch(cell, "NotificationsToggle" + std::to_string(c), 44, 26);
    Decor(cell.Child("SoundIcon").Size(20, 26).Image("Icons/sound", palette::TextMuted))->preserveAspect = true;
    helper->SoundToggles[c] = Switch(cell, "SoundToggles" + std::to_string(c), 30, 26);
    for (auto* t : {helper->NotificationsToggle[c].get(), helper->SoundToggles[c].get()})
      t->onValueChanged.AddListener([h = cw::Handle<VirtualHelper>(helper)](bool) {
        if (h) h->NotificationToggle();
      });
  }

  Node disabled = panel.Child("DisabledPanel").Anchors({0, 0}, {1, 1});
  disabled.rect->sizeDelta = {-16, -186};
  disabled.rect->anchoredPosition = {0, -85};
  disabled.Image("ui/panel-small", Rgb(0xE3E8F0, 0.96f));
  Keyed(disabled.Child("DisabledText").Stretch(30), "assistant_off", 22, palette::TextMuted).Bold();
  helper->DisabledPanel = disabled.object;

  Node popup = panel.Child("TrendingPricePanel").At({0.5f, 0.5f}, 0, -60, 360, 170).Image("ui/panel", palette::Panel).Button();
  Keyed(popup.Child("Title").Top(40, 10), "assistant_prices", 18, palette::TextMuted).Bold();
  Node icon = popup.Child("TrendingPriceIcon").At({0.5f, 0.5f}, -120, -10, 56, 56).Image("Icons/cpu", palette::Accent);
  Decor(icon);
  Node text = popup.Child("TrendingPriceText").At({0.5f, 0.5f}, 40, -10, 240, 50);
  text.Label("", 24, palette::Text).Bold().BestFit(12, 24);
  popup.Get<Button>()->onClick.AddListener([h = cw::Handle<cw::GameObject>(popup.object)] {
    if (h) h->SetActive(false);
  });
  helper->TrendingPricePanel = popup.object;
  helper->TrendingPriceIcon = icon.Get<Image>();
  helper->TrendingPriceText = text.Get<Text>();
  popup.object->SetActive(false);
}

cw::GameObject* Ping(Node parent, const std::string& name, float x, Color color) {
  Node p = parent.Child(name).At({0.5f, 1}, x, -2, 14, 14).Image("ui/circle", color);
  Decor(p);
  p.object->SetActive(false);
  return p.object;
}
}  // namespace

void BuildAssistant(cw::Scene& s, cw::GameObject* desktopObject, VirtualHelper* helper) {
  Node desktop(desktopObject);
  helper->TargetPositions = {Vec2{kWidth / 2 + 12, kTaskbar + 8}, Vec2{-kWidth / 2 - 20, kTaskbar + 8},
                             Vec2{kWidth + 52, kTaskbar + 44}, Vec2{40, kTaskbar + 44}};
  Node panel = desktop.Child("AssistantPanel").At({0, 0}, helper->TargetPositions[1].x, kTaskbar + 8, kWidth, kHeight);
  panel.Pivot({0.5f, 0}).Image("ui/panel", palette::Panel);
  helper->AssistantPanel = panel.rect;
  panel.object->SetActive(false);  // closed until the assistant's button opens it
  Node head = panel.Child("AssistantHead").Top(50).Image("ui/panel-small", palette::TitleBar);
  Keyed(head.Child("Title").At({0, 0.5f}, 20, 0, 250, 40).Pivot({0, 0.5f}), "assistant", 22, palette::TextLight, TextAlign::MiddleLeft).Bold();
  Node menuIcon = head.Child("MainMenuIcon").At({0, 0.5f}, 375, 0, 30, 30).Image("Icons/bulb", Rgb(0xFFFFFF, 0.7f));
  Decor(menuIcon);
  helper->MainMenuIconTransform = menuIcon.rect;
  Node onOff = head.Child("HelperSwitch").At({1, 0.5f}, -16, 0, 64, 30).Pivot({1, 0.5f}).Horizontal();
  Toggle* power = Switch(onOff, "HelperToggle", 64, 30);
  helper->HelperToggle = power;
  power->onValueChanged.AddListener([h = cw::Handle<VirtualHelper>(helper)](bool on) {
    if (h) h->EnableHelper(on);
  });

  Node bubble = panel.Child("AnswerBubble").Top(54, 58).Image("ui/panel-small", Rgb(0xDCEBFF));
  bubble.rect->sizeDelta = {-24, 54};
  Node answer = bubble.Child("AnswerText").Stretch(8);
  answer.Label("", 18, palette::Text, TextAlign::MiddleLeft).BestFit(10, 18);
  helper->AnswerText = answer.Get<Text>();
  Node input = panel.Child("inputField").Top(38, 118).Image("ui/panel-small", palette::PanelAlt);
  input.rect->sizeDelta = {-24, 38};
  auto* field = input.Add<InputField>();
  field->characterLimit = 60;
  Node typed = input.Child("Text").Stretch(8);
  typed.Label("", 17, palette::Text, TextAlign::MiddleLeft);
  Node hint = input.Child("Placeholder").Stretch(8);
  Keyed(hint, "assistant_hint", 17, palette::TextMuted, TextAlign::MiddleLeft);
  field->textComponent = typed.Get<Text>();
  field->placeholder = hint.Get<Text>();
  field->onEndEdit.AddListener([h = cw::Handle<VirtualHelper>(helper)](const std::string&) {
    if (h) h->ApplyMessage();
  });
  helper->inputField = field;
  BuildDashboard(panel, helper);

  // The taskbar's assistant button with its three pings, and the save-and-leave button that
  // moves out beside the open panel.
  Node taskbar(desktopObject->FindChild("Taskbar"));
  Node button = taskbar.Child("AssistantButton").At({0, 0.5f}, 32, 0, 56, 56).Image("ui/circle", palette::Accent).Button();
  Decor(button.Child("Icon").Stretch(12).Image("Icons/assistant", palette::TextLight));
  BindClick(button.Get<Button>(), helper, "OnAssistantButtonClick");
  helper->ButtonTransform = button.rect;
  helper->CreationPing = Ping(button, "CreationPing", -16, palette::Warning);
  helper->EmployeesPing = Ping(button, "EmployeesPing", 0, palette::Bad);
  helper->ResearchPing = Ping(button, "ResearchPing", 16, palette::Good);

  Node save = desktop.Child("SaveButton").At({0, 0}, helper->TargetPositions[3].x, helper->TargetPositions[3].y, 56, 56);
  save.Image("ui/circle", palette::TitleBar).Button();
  Decor(save.Child("Icon").Stretch(13).Image("Icons/exit", palette::TextLight));
  BindClick(save.Get<Button>(), helper, "AskMainMenu");
  helper->SaveButtonTransform = save.rect;

  auto sound = [&](const char* name, const char* clip) {
    auto* a = s.CreateObject(name, panel.object)->AddComponent<cw::AudioSource>();
    a->clip = clip;
    return a;
  };
  helper->BubbleSound = sound("BubbleSound", "Sounds/bubble");
  helper->ErrorSound = sound("AssistantErrorSound", "Sounds/error");
  helper->ClickSound = sound("AssistantClickSound", "Sounds/click");
}

}  // namespace shell
