#pragma once
// The product catalogue (app 7): one page per released product of each kind, with a tab per kind,
// the page counter "n/N", the product's characteristics, money and sales rows, a rating bar and a
// popularity bar, and the product's picture drawn by the design studio's own preview routine. The
// laptop page adds special-function lamps, the battery life, the ports and a browser of the
// laptop's seven component slots. The catalogue only reads the store.
//
// The kinds page differently on purpose: the processor page clicks at its ends and changes
// nothing, the disk page does nothing at all there, the others redraw the end product, and the
// laptop page clicks without redrawing. On every page an arrow that leads nowhere looks disabled.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/core/Routine.h"
#include "platform/ui/Ui.h"
#include "store/Keys.h"
#include "store/StateStore.h"

class MainSceneUIAnimations;

namespace catalogue {

// The catalogue's pages, in the order of the kind words (keys::kKindWords).
enum Page : int { kCpu = 0, kGpu, kMotherboard, kRAM, kPowerSupply, kDisk, kOS, kLaptop };
inline constexpr int kPages = 8;
inline constexpr int kComponentPages = 6;  // the pages with a component picture

inline constexpr std::array<std::string_view, 15> CpuRowTitleKeys{
    "empty",        "cores_number", "base_frequency", "max_frequency", "ram",        "memory_channels",
    "max_memory_size", "max_memory_clock", "heat_release", "max_energy_consumption", "production_cost", "price",
    "copies_sold",  "earned",       "profit"};
// The processor record's field of each characteristic row.
inline constexpr std::array<std::string_view, 12> CpuRowFields{
    "Name",   "CoresNumber", "BasicTactSpeed", "MaximumTactSpeed", "RamType",        "RamChannels",
    "MaxRam", "RamSpeedMax", "HeatRelease",    "EnergyConsumption", "ProductionCost", "Price"};
inline constexpr std::array<std::string_view, 16> GpuRowTitleKeys{
    "empty",  "memory_size", "clock", "memory_type", "memory_bus",  "bandwidth", "rtx",    "max_resolution",
    "max_energy_consumption", "production_cost", "price", "copies_sold", "earned", "profit", "popularity", "rating"};
// The record fields of the rows that show a technology's value: the graphics card's rows 1 to 4,
// the motherboard's 1 to 5, the power supply's 1 to 6.
inline constexpr std::array<std::string_view, 4> GpuLevelRowFields{"MemorySize", "Clock", "MemoryType", "MemoryBus"};
inline constexpr std::array<std::string_view, 16> MotherboardRowTitleKeys{
    "empty", "form_factor", "slots", "type", "max_clock", "max_size", "empty", "empty", "video_card_slots",
    "production_cost", "price", "copies_sold", "earned", "profit", "popularity", "rating"};
inline constexpr std::array<std::string_view, 5> MotherboardLevelRowFields{"FormFactor", "MemorySlots", "MemoryType",
                                                                           "MemoryClock", "MaxMemory"};
inline constexpr std::array<std::string_view, 12> RAMRowTitleKeys{
    "empty", "memory_type", "memory_size", "memory_clock", "energy_consumption", "heat_release", "production_cost",
    "price", "copies_sold", "earned", "profit", "popularity"};
// The memory's rows 1 to 5 show the record's texts.
inline constexpr std::array<std::string_view, 5> RAMTextRowFields{"MemoryType", "MemorySize", "Clock", "EnergyConsumption",
                                                                  "HeatRelease"};
inline constexpr std::array<std::string_view, 13> PowerSupplyRowTitleKeys{
    "empty", "power", "sata", "pci-e", "molex", "floppy", "detachable_cabels", "production_cost", "price",
    "copies_sold", "earned", "profit", "popularity"};
inline constexpr std::array<std::string_view, 6> PowerSupplyLevelRowFields{"Power",        "SATACabels",  "PCIECabels",
                                                                           "MolexCabels",  "FloppyCabels", "DetachableCabels"};
inline constexpr std::array<std::string_view, 11> DiskRowTitleKeys{
    "empty", "disk_type", "memory_size", "empty", "empty", "production_cost", "price", "copies_sold", "earned",
    "profit", "popularity"};
// The disk's rows 2 to 4 follow the disk type: the stems the disk keeps their levels by,
// "<stem><n>". Memory, reading, writing: the page's order (the studio's own table has writing first).
inline constexpr std::array<std::string_view, 3> HDDRowStems{"HDDMemorySize", "HDDSpeed", "HDDCache"};
inline constexpr std::array<std::string_view, 3> SSDRowStems{"SSDMemorySize", "SSDReadingSpeed", "SSDWritingSpeed"};
inline constexpr std::array<std::string_view, 4> DiskTypeRowTitleKeys{"speed", "cache_memory", "reading_speed", "writing_speed"};
inline constexpr std::array<std::string_view, 3> OSRowTitleKeys{"level", "rating", "popularity"};

// The laptop's four special-function lamps and its four port rows, by record field.
inline constexpr std::array<std::string_view, 4> LaptopLampFields{"TouchScreen", "TouchID", "FaceID", "WaterResistance"};
inline constexpr std::array<std::string_view, 4> LaptopPortFields{"USB-A", "USB-C", "HDMI", "MiniJack"};
inline constexpr std::array<std::string_view, 7> LaptopRowTitleKeys{"camera", "screen", "price", "production_cost",
                                                                  "copies_sold", "earned", "profit"};
// The kind word of each laptop component slot: processor, graphics card, memory, first disk,
// operating system, second and third disk.
inline constexpr std::array<std::string_view, 7> LaptopSlotKinds =
    keys::Pick<std::string_view>(keys::kKindWords, {keys::kCpu, keys::kGpu, keys::kRAM, keys::kDisk, keys::kOS, keys::kDisk, keys::kDisk});

// What one page shows for one product: the row texts in the order of the page's row texts, the
// title (the operating system's name, the laptop's name; empty elsewhere), the two bars and their
// texts.
struct PageContent {
  std::vector<std::string> rows;
  std::string title;
  float ratingFill = 0, popularityFill = 0;
  std::string rating, popularity;
};

// What the laptop browser shows for one component slot.
struct ComponentDetails {
  std::string name, description;
  std::array<float, 2> fills{};  // the two half-scale cost bars
};

}  // namespace catalogue

class ItemsList : public cw::Component {
  CW_COMPONENT(ItemsList)
 public:
  using Color = cw::ui::Color;
  cw::Handle<StateStore> store;
  cw::Handle<MainSceneUIAnimations> mainSceneUIAnimations;

  // The product number each page shows.
  int SelectedCpuId = 0, GpuId = 0, MotherboardId = 0, RAMId = 0, PowerSupplyId = 0, DiskId = 0, OSId = 0, LaptopId = 0;
  int& PageId(int page);

  // Titles, built when the component starts: the capitalised text of each key and ": ".
  std::array<std::string, 15> CpuCharacteristicsTitles{};
  std::array<std::string, 16> GpuTitles{}, MotherboardTitles{};
  std::array<std::string, 12> RAMTitles{};
  std::array<std::string, 13> PowerSupplyTitles{};
  std::array<std::string, 11> DiskTitles{};
  std::array<std::string, 4> DiskTypeTitles{};
  std::array<std::string, 3> OSStrings{};
  std::array<std::string, 7> LaptopStrings{};
  void BuildTitles();

  // --- scene elements, by page ---------------------------------------------------------------------
  struct PageView {
    cw::Handle<cw::GameObject> noPanel;
    cw::Handle<cw::ui::Text> pageText, titleText;
    std::vector<cw::Handle<cw::ui::Text>> texts;
    cw::Handle<cw::ui::Image> ratingBar, popularityBar;
    cw::Handle<cw::ui::Text> ratingText, popularityText;
    // The previous (0) and next (1) buttons; the processor page's are `CpuButtons`.
    std::array<cw::Handle<cw::ui::Image>, 2> arrows{};
  };
  std::array<PageView, catalogue::kPages> Pages{};
  // Each kind's page and its tab: opening a kind shows its page alone and marks its tab.
  std::array<cw::Handle<cw::GameObject>, catalogue::kPages> PageRoots{};
  std::array<cw::Handle<cw::ui::Image>, catalogue::kPages> TabButtons{};
  Color TabColor{0.2f, 0.28f, 0.43f, 1}, ChosenTabColor{0.18f, 0.5f, 0.93f, 1};
  // The processor page's previous (0) and next (1) buttons, and the two colours every page's
  // buttons take: active where they lead to another product, disabled where they lead nowhere.
  std::array<cw::Handle<cw::ui::Image>, 2> CpuButtons{};
  Color ActiveColor{0.15f, 0.5f, 0.95f, 1}, DisabledColor{0.55f, 0.58f, 0.64f, 0.6f};
  cw::Handle<cw::AudioSource> ClickSound;
  // Each component page's picture: the studio's preview parts, its box and its logo.
  std::array<cw::Handle<cw::GameObject>, catalogue::kComponentPages> Previews{};

  // --- the laptop page -----------------------------------------------------------------------------
  std::array<int, 7> LaptopComponents{}, LaptopComponentCompanies{};
  std::vector<Color> LaptopColors;
  int LaptopSelectedDisk = 0;
  int LaptopSelectedComponent = 0;  // the browser's slot after a page change: the processor
  bool InFullScreen = false, InFullScreenAnim = false, LaptopOn = false, InOnAnim = false;
  std::array<cw::Handle<cw::ui::Image>, 4> LaptopSpecialFunction{};
  cw::Handle<cw::ui::Text> ComponentPreviewName, ComponentPreviewDescription;
  std::array<cw::Handle<cw::ui::Image>, 2> ComponentPreviewProgressBars{};
  std::array<cw::Handle<cw::ui::Image>, 5> LaptopComponentButtons{};
  cw::Handle<cw::GameObject> LaptopSelectDiskButtons;
  std::array<cw::Handle<cw::ui::Image>, 3> LaptopDiskButtons{};
  // The picture's views (front, top, sides, back, box): their buttons and the one shown.
  std::vector<cw::Handle<cw::ui::Image>> PreviewModeButtons;
  int LaptopPreviewMode = 0;
  // The drawn laptop's parts (the studio's laptop drawing) and the rectangle that zooms them.
  cw::Handle<cw::GameObject> LaptopStage;
  cw::Handle<cw::ui::RectTransform> LaptopsPreviewTransform;
  cw::Handle<cw::ui::Image> LaptopCharHider, FullScreenButton, LaptopOnButton, ScreenOnImage;
  // The zoomed picture's rest and full-screen places.
  cw::ui::Vec2 PreviewRestPosition{395, 240}, PreviewFullPosition{0, 75};

  // --- operations ------------------------------------------------------------------------------------
  void OpenProcessorsList();
  void UpProcessorList();
  void DownProcessorList();
  void OpenGpuList() { OpenList(catalogue::kGpu); }
  void OpenMotherboardList() { OpenList(catalogue::kMotherboard); }
  void OpenRAMList() { OpenList(catalogue::kRAM); }
  void OpenPowerSupplyList() { OpenList(catalogue::kPowerSupply); }
  void OpenDiskList() { OpenList(catalogue::kDisk); }
  void OpenOSList() { OpenList(catalogue::kOS); }
  void MoveGpuList(int id) { Move(catalogue::kGpu, id); }
  void MoveMotherboardsList(int id) { Move(catalogue::kMotherboard, id); }
  void MoveRAMList(int id) { Move(catalogue::kRAM, id); }
  void MovePowerSupplyList(int id) { Move(catalogue::kPowerSupply, id); }
  void MoveDiskList(int id) { Move(catalogue::kDisk, id); }
  void MoveOSList(int id) { Move(catalogue::kOS, id); }
  void UpdateRAMDesign() { DrawPicture(catalogue::kRAM, RAMId); }
  void UpdatePowerSupplyDesign() { DrawPicture(catalogue::kPowerSupply, PowerSupplyId); }
  void UpdateDiskDesign() { DrawPicture(catalogue::kDisk, DiskId); }
  void UpdateLaptopDesign();
  void OpenLaptopList();
  void MoveLaptopList(int id);
  void SelectLaptopComponent(int id);
  void SelectLaptopDisk(int id);
  void SelectLaptopPreviewMode(int id);
  void FullScreenClick();
  void OnClick();
  cw::Routine FScreen();
  cw::Routine OnEnum();

  // --- what the pages show (no scene needed) -------------------------------------------------------
  // Page `page` for product n.
  catalogue::PageContent Content(int page, int n) const;
  // The laptop browser's slot j of laptop n.
  catalogue::ComponentDetails Details(int n, int j) const;
  // The laptop's battery life in hours, or nothing when its energy consumption is not positive.
  bool BatteryHours(int n, float& hours) const;

  void Awake() override;
  void Start() override;

  static void RegisterOps(cw::OpRegistrar<ItemsList>& r);
  static void RegisterFields(cw::FieldRegistrar<ItemsList>& r);

 private:
  void OpenList(int page);
  void Move(int page, int id);
  void Redraw(int page);
  void RedrawLaptop();
  void DrawPicture(int page, int n);
  void ShowPanel(int page, bool on);
  void ShowTab(int page);
  void Click();
  std::string LogoSprite() const;
  // The technology value of the level product n of kind K keeps as `field`.
  std::string Level(std::string_view K, std::string_view field, int n, const std::string& fallback) const;
  // The same for the levels a disk keeps by its type's stems ("<stem><n>").
  std::string DiskLevel(std::string_view stem, int n, const std::string& fallback) const;
  std::string Title(std::string_view stem, const std::string& fallback) const;
  bool titlesBuilt_ = false;
};
