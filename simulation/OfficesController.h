#pragma once
// The eight offices: which are open, their levels, rents and desks, their three selling cells, the
// office screen in front of the 3D view, the upgrade app, and which office the 3D view shows (with
// the camera flight between rooms).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/scene3d/Scene3D.h"
#include "platform/ui/Ui.h"
#include "simulation/CellRefs.h"
#include "simulation/DayRoutine.h"
#include "simulation/StudioLinks.h"
#include "store/Keys.h"
#include "store/StateStore.h"

class FinanceControlller;
class Employees;
class DailyQuests;
class Marketing;
class OfficeModel;

// The camera flight between two rooms: out of the old one along a diagonal, a 50-unit jump to the
// far side while the rooms are swapped, and back into the starting position. Driven by the frame
// time; a flight always ends by its 1.1th second, however long its frames were.
struct OfficeFlight {
  static constexpr float kEndTime = 1.1f;
  static constexpr float kMaxStep = 0.1f;  // one frame never counts for more than this
  enum class Event { None, Midpoint, Arrived };

  bool inAnim = false;
  bool up = true;
  bool animSecondStep = false;
  float animSteps = 0;  // seconds since the flight began
  cw::s3d::Vec3 DefaultCameraPosition, CameraTargetPosition;

  void Begin(cw::s3d::Vec3 camera, bool upward);
  // Moves the camera one frame on; reports the swap of rooms and the arrival.
  Event Step(cw::s3d::Vec3& camera, float dt);
};

class OfficesController : public cw::Component {
  CW_COMPONENT(OfficesController)
 public:
  // --- tables -------------------------------------------------------------------------------------
  const std::array<const char*, 8>& OfficeKeys() const { return keys::kKindWords; }
  static constexpr std::array<const char*, 8> OfficeNameKeys{"processors", "video_cards", "motherboard", "ram",
                                                             "power_supplies", "disks", "os", "laptops"};
  std::array<std::string, 8> OfficeTitles{"Процессоры", "Видеокарты", "Материнские платы", "Оперативная память",
                                          "Блоки питания", "Диски", "Операционные системы", "Ноутбуки"};
  std::array<std::string, 2> strings{"Закрыто", "Ничего не продается"};
  static constexpr std::array<const char*, 3> prices{"0$", "50,000,000$", "150,000,000$"};
  static constexpr std::array<int64_t, 3> CellPrices{0, 50'000'000, 150'000'000};
  static constexpr std::array<int, 7> OfficeUnlockYears{2013, 2014, 2015, 2016, 2017, 2018, 2019};
  static constexpr std::array<int64_t, 7> OfficeUnlockPrices{50'000'000,    150'000'000,   300'000'000,  750'000'000,
                                                             1'500'000'000, 2'500'000'000, 5'000'000'000};
  static constexpr std::array<int64_t, 7> OfficeUnlockPricesDifficulty2{750'000'000,   250'000'000,   500'000'000,
                                                                        1'500'000'000, 3'000'000'000, 5'000'000'000,
                                                                        10'000'000'000};
  static constexpr std::array<int64_t, 7> OfficeUnlockPricesDifficulty3{100'000'000,   375'000'000,   750'000'000,
                                                                        2'250'000'000, 4'500'000'000, 7'500'000'000,
                                                                        15'000'000'000};
  std::array<int64_t, 7> unlockPrices = OfficeUnlockPrices;  // chosen by difficulty at start
  static constexpr std::array<const char*, 6> OfficeInfoKeys{"employees", "office_capacity", "salaries",
                                                             "expenses",  "per_month",       "factory_service"};
  std::array<std::string, 6> OfficeInfoTitles{"Сотрудники: ", "Вместимость офиса: ", "Зарплаты: ",
                                              "Расходы на офис: ", "$/мес.", "Обслуживание фабрики: "};
  std::array<std::string, 8> OfficeSprites = keys::All<std::string>(keys::kKindIcons);

  // --- state --------------------------------------------------------------------------------------
  int selOffice = -1;
  int UpgradeOfficeId = -1;
  int agreeId = -3;  // -3: nothing pending
  // The office whose cell the confirmation panel asks about (the shown office may change meanwhile).
  int agreeOffice = -1;
  bool instantChange = false;

  // --- 3D view --------------------------------------------------------------------------------------
  std::vector<cw::Handle<OfficeModel>> OfficeModels, DarkOfficeModels;  // one per level
  cw::Handle<OfficeModel> currentModel, nextModel, officeModel;
  cw::Handle<cw::s3d::Transform3D> MainCamera;
  OfficeFlight flight;
  cw::Handle<cw::GameObject> pcMenu;  // the desktop panel; rooms are not shown over it

  // --- references -----------------------------------------------------------------------------------
  cw::Handle<StateStore> store;
  cw::Handle<FinanceControlller> financeControlller;
  cw::Link<sim::DayRoutine> timeController;
  // The studio's release: the product waiting for a selling cell.
  cw::Link<sim::ReleaseLink> creation;
  cw::Handle<Employees> employees;
  cw::Handle<DailyQuests> dailyQuests;
  cw::Handle<Marketing> marketing;

  // --- the office screen ------------------------------------------------------------------------------
  std::array<cw::Handle<cw::ui::Text>, 3> CellNames, CellProfits, CellPopularity;
  std::array<cw::Handle<cw::ui::Image>, 3> CopiesBars;
  std::array<cw::Handle<cw::GameObject>, 3> CopiesBarBackgrounds;
  std::array<cw::Handle<cw::GameObject>, 3> DailyEarnedGeneratePositions;  // where a cell's earnings float up
  cw::Handle<cw::ui::Image> DevelopmentBar;
  cw::Handle<cw::ui::Text> CurrentDevelopmentText, NeededPointsText;
  std::array<cw::Handle<cw::ui::Image>, 7> OtherOfficeIcons, OtherOfficeProgressBars;
  std::array<cw::Handle<cw::ui::Text>, 7> OtherOfficeResearchTexts;
  std::array<int, 7> otherOfficeIds{};  // the kind each strip icon shows
  cw::Handle<cw::ui::Image> CurrentOfficeIcon;
  cw::Handle<cw::GameObject> OfficeLockedImage;
  cw::Handle<cw::ui::Text> OfficeLockedDate;
  std::vector<cw::Handle<cw::ui::Text>> OfficeLockedPrices;
  // The unlock date's and price's colours on the closed office's card: not met yet, and met.
  cw::ui::Color LockedUnmetColor = cw::ui::Rgb(0xC0392B), LockedMetColor = cw::ui::Rgb(0x1A7340);
  cw::Handle<cw::GameObject> AgreePanel;
  cw::Handle<cw::ui::Text> AgreeText;
  cw::Handle<cw::GameObject> OfficeInfoPanel;
  std::array<cw::Handle<cw::ui::Text>, 5> OfficeInfoTexts;
  cw::Handle<cw::ui::Text> MoneyText, ResearchPointsText, FansText;
  cw::Handle<cw::ui::Text> DailyEarnedTextTemplate;
  // --- the upgrade app ----------------------------------------------------------------------------------
  std::array<cw::Handle<cw::ui::Text>, 8> OfficeUpgradeTexts;
  cw::Handle<cw::ui::Text> UpgradeTitle, UpgradeMoneyText;
  cw::Handle<cw::GameObject> UpgradeButton, UpgradeOfficeClosed, maximumHider;
  cw::Handle<cw::AudioSource> ClickSound, ErrorSound, BuySound;

  // --- operations ----------------------------------------------------------------------------------------
  void SelectOffice(int id);
  void SwitchOffice(int i);
  void DailyUpdate();
  void UpdateStats();
  void ChangePoints(const std::string& office, int64_t value, int type);
  void UpdateProgressBar();
  void GenerateManufacturingPoints(const std::string& key, int id, int amount);
  void GenerateResearchPoint(const std::string& key, int id);
  // Whether office `kind`'s room is the one on screen, where the points above are shown.
  bool ShowsRoomOf(int kind) const { return selOffice >= 0 && selOffice == kind && officeModel; }
  void EmployeesUpdate();
  void OfficeUpdate();
  void UnlockOfficeClick();
  void AgreeOfficeUnlocked();
  void SwitchUpgradeOffice(bool up);
  void UpgradeOffice();
  void OnCellClick(int id);
  void Agree();
  void CloseAgree();
  void OpenOfficeInfo();
  void CloseOfficeInfo();
  // The upgrade app opens on the office it showed last, redrawn.
  void OpenUpgradeApp();
  // A strip icon: shows the office it stands for.
  void OtherOfficeClick(int slot);

  // Development progress of office k: 0 without a project, else generated / needed to 3 decimals.
  float Progress(int k) const;
  // The stored level of office k, kept to 1 .. 10.
  int Level(int k) const;
  // The share of a product's copies still in stock, 0 .. 1.
  static float StockShare(const keys::Copies& copies);

  static void RegisterOps(cw::OpRegistrar<OfficesController>& r);
  static void RegisterFields(cw::FieldRegistrar<OfficesController>& r);
  void Awake() override;
  void Start() override;
  void Update() override;
  // The stats texts marked changed by ChangePoints are redrawn once, at the end of the frame.
  void LateUpdate() override;

 private:
  bool statsChanged_ = false;
  const std::string& Kind(int k) const { return keys::KindWord(k); }
  int ShownOffice() const { return selOffice < 0 ? 0 : selOffice; }
  void EndFlight();
  void DrawStrip(int id);
  void ShowModel(cw::Handle<OfficeModel>& m, bool on);
  void PlaceProduct(int office, int cell);
  void DrawUpgrade();
  void Play(cw::Handle<cw::AudioSource>& s);
  cw::Routine AnimateBar(cw::Handle<cw::ui::Image> bar, float target, bool ground);
  // One animation per bar: a new target takes over from the animation still moving the bar.
  void MoveBar(cw::RoutineHandle& run, const cw::Handle<cw::ui::Image>& bar, float target, bool ground);
  std::array<cw::RoutineHandle, 3> copiesBarRuns_;
  std::array<cw::RoutineHandle, 7> otherBarRuns_;
  cw::RoutineHandle developmentBarRun_;
  cw::Routine FloatEarnings(int cell, int64_t amount);

  // The keys an office's view reads each time it is drawn (every day and at every switch), made
  // on its first draw; a cell's product keys follow the product last found in the cell.
  struct ViewRefs {
    struct Cell : CellRefs {
      int n = -1;
      StateStore::StringRef name;
      StateStore::IntRef popularity;
      StateStore::LongRef made, sold;
    };
    std::array<Cell, 3> cells;
    StateStore::StringRef project;
    StateStore::IntRef needed, generated, research, opened;
  };
  mutable std::array<std::unique_ptr<ViewRefs>, keys::kKinds> viewRefs_;
  ViewRefs& ViewOf(int kind) const;
  ViewRefs::Cell& ProductIn(int kind, int cell);
};
