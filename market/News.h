#pragma once
// The news feed: the clock hands it every market-timeline entry it publishes. It keeps the
// market's production-cost benchmarks and the rival parts register, counts the unread entries,
// shows the newest entry in the desktop widget and every published entry in the news app (app 4).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "market/Headlines.h"
#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/core/Routine.h"
#include "platform/ui/Ui.h"
#include "store/StateStore.h"

class News : public cw::Component, public HeadlineLink {
  CW_COMPONENT(News)
 public:
  cw::Handle<StateStore> store;
  int maxNew = 0;  // entries published so far (store `MaxNew`)
  int NewId = 0;   // the entry the news app shows
  bool active = false, inAnim = false;  // the widget's slide

  // The desktop widget and the marks of a new entry.
  cw::Handle<cw::ui::RectTransform> MenuNewsPanel;
  cw::Handle<cw::ui::RectTransform> MenuNewsButtonsObjectTransform;
  cw::Handle<cw::ui::Text> MenuNewsTitle, MenuNewsDescription;
  cw::Handle<cw::GameObject> NewsPing, NewButtonBG;
  cw::Handle<cw::ui::Text> UnreadNewsText;  // the top bar's unread count
  cw::Handle<cw::AudioSource> NotificationSound, ClickSound;
  // The news app.
  cw::Handle<cw::GameObject> NoNewsPanel;
  cw::Handle<cw::ui::Text> NewTitle, NewText, DateText;
  cw::Handle<cw::ui::Image> NewImage;
  std::vector<std::string> NewImageSprites;  // by entry type, at least 21
  std::array<cw::Handle<cw::ui::Image>, 2> NewsButtons{};  // 0 the newer button, 1 the older one
  std::array<cw::ui::Color, 2> ButtonColors{};              // 0 usable, 1 not usable
  cw::Handle<cw::GameObject> CharacteristicsButton;
  std::array<cw::Handle<cw::GameObject>, 8> Characteristics{};       // by product kind
  std::array<std::vector<cw::Handle<cw::ui::Text>>, 8> CharacteristicsTexts{};  // one per display line
  std::array<cw::Handle<cw::ui::Image>, 8> RatingProgressBars{};
  cw::Handle<cw::ui::RectTransform> SearchField, SearchHider;
  cw::Handle<cw::ui::Text> SearchText;
  std::string siteAddress = "chipwright.example/news";
  // Called when the app opens (the scene's swipe then pages the news).
  std::function<void()> onOpen;

  // --- a rival laptop's preview (market/NewsLaptop.cpp) ---------------------------------------------
  // The laptop makers' looks, by look index co (companies 16 to 20 give 0 to 4, the ones before 0).
  static constexpr int kLaptopLooks = 5;
  std::array<int, kLaptopLooks> LaptopCompaniesDesigns{0, 1, 2, 3, 4};
  std::array<cw::ui::Color, kLaptopLooks> LaptopCompaniesColor1{}, LaptopCompaniesColor2{}, LaptopCompaniesColor3{},
      LaptopCompaniesKeypadColors{}, LaptopCompaniesKeypadSymbolColors{}, LaptopBackColors{};
  std::array<std::string, kLaptopLooks> LaptopCompaniesLogos{};
  std::array<int, kLaptopLooks> LaptopCompaniesFonts{0, 1, 2, 4, 5};
  std::array<bool, kLaptopLooks> LaptopCompaniesNames{true, true, false, true, true};
  int comId = 0;
  int LaptopSelectedDisk = 0, LaptopSelectedComponent = 0, LaptopPreviewMode = 0;
  bool InFullScreen = false, InFullScreenAnim = false, LaptopOn = true, InOnAnim = false;
  std::vector<cw::Handle<cw::ui::Image>> LaptopSpecialFunctions, LaptopComponentButtons, LaptopDiskButtons, PreviewModeButtons,
      ComponentPreviewProgressBars;
  cw::Handle<cw::GameObject> LaptopSelectDiskButtons;
  cw::Handle<cw::ui::Text> ComponentPreviewName, ComponentPreviewDescription;
  cw::Handle<cw::ui::Image> FullScreenButton, LaptopOnButton, ScreenOnImage, LaptopCharHider;
  cw::Handle<cw::ui::RectTransform> LaptopsPreviewTransform;
  cw::ui::Vec2 previewHome{0, 0}, fullScreenAt{-250, -110};
  // What the zoomed preview covers and would otherwise draw over it.
  std::vector<cw::Handle<cw::GameObject>> FullScreenCovered;  // where the zoom moves the preview from and to
  // Draws the entry's laptop into the preview (set by the studio's drawing, which lives above the news).
  std::function<void()> drawLaptop;

  // The maker look of a laptop by company c.
  static int LaptopLook(int company);
  // The timeline entry of the component slot shown for button id (3: the chosen disk).
  int LaptopComponentSlot(int id) const;
  void UpdateLaptopDesign();
  void SelectLaptopDisk(int id);
  void SelectLaptopComponent(int id);
  void SelectLaptopPreviewMode(int id);
  void FullScreenClick();
  cw::Routine FScreen();
  void OnClick();
  cw::Routine OnEnum();

  // Texts, localised when the component starts (the Russian built-ins until then).
  static const std::array<const char*, 24> menuPanelKeys;
  static const std::array<const char*, 8> textKeys;
  static const std::array<const char*, 3> pensionKeys;
  static const std::array<const char*, 8> OfficeStringKeys;
  std::array<std::string, 24> menuPanelTitles;
  std::array<std::string, 8> textStrings;
  std::array<std::string, 3> pensionStrings{};
  std::array<std::string, 8> OfficeStrings{};

  News();
  // Records the next published entry (index maxNew) of kind `type`.
  void AddNew(int type) override;
  void OpenNews();
  void MoveNews(int id);
  void UpNews() { MoveNews(-1); }
  void DownNews() { MoveNews(1); }
  void ShowCharacteristics();
  // The widget shows entry maxNew (nothing published: maxNew below 0).
  void UpdateMenuNewsPanel();
  void MenuNewsButtonClick();
  cw::Routine MenuPanelEnumerator();
  cw::Routine NewAnimation();
  // The texts of entry n as the widget and the app show them.
  std::string WidgetDescription(int n) const;
  std::string EntryTitle(int n) const;
  std::string EntryText(int n) const;
  void UpdateWidget();
  void Localize();

  static void RegisterOps(cw::OpRegistrar<News>& r) {
    r.Add("AddNew", &News::AddNew);
    r.Add("OpenNews", &News::OpenNews);
    r.Add("MoveNews", &News::MoveNews);
    r.Add("UpNews", &News::UpNews);
    r.Add("DownNews", &News::DownNews);
    r.Add("ShowCharacteristics", &News::ShowCharacteristics);
    r.Add("MenuNewsButtonClick", &News::MenuNewsButtonClick);
    r.Add("UpdateLaptopDesign", &News::UpdateLaptopDesign);
    r.Add("SelectLaptopDisk", &News::SelectLaptopDisk);
    r.Add("SelectLaptopComponent", &News::SelectLaptopComponent);
    r.Add("SelectLaptopPreviewMode", &News::SelectLaptopPreviewMode);
    r.Add("FullScreenClick", &News::FullScreenClick);
    r.Add("OnClick", &News::OnClick);
  }
  static void RegisterFields(cw::FieldRegistrar<News>& r);
  void Awake() override;
  void Start() override;

 private:
  int TypeOf(int n) const;
  std::string CompanyName(int n) const;
};
