// The catalogue's paging, its page texts, the laptop's component browser, zoom and screen switch.
#include "records/ItemsList.h"

#include <algorithm>
#include <cmath>

#include "design/CreationTables.h"
#include "design/laptop/LaptopDrawing.h"
#include "design/MainSceneUIAnimations.h"
#include "design/OS.h"
#include "design/ProductPreview.h"
#include "platform/core/Numbers.h"
#include "platform/core/Runtime.h"
#include "store/CustomMath.h"
#include "store/Keys.h"
#include "store/LanguageController.h"

using namespace catalogue;
using cw::ui::Color;

namespace {

// Turns the product records of the store into catalogue pages and answers the paging and laptop
// buttons. An open method sets the page's product number, a move method keeps it within 1 and the
// stored amount, and Redraw has Content build the strings before copying them into the page's
// widgets. The laptop page then goes on through RedrawLaptop, which draws the machine and shows
// one component through Details. Product numbers start at 1, and title tables must be built before
// Content uses them. Flags hold off a second click while the zoom or the screen switch is still
// animating.
std::string Str(std::string_view s) { return std::string(s); }
std::string Plain(int64_t v) { return std::to_string(v); }
std::string Grouped(int64_t v) { return CustomMath::FormatInt(v); }

// Puts the separator only between parts, so three parts get two separators and a count of 0 gives
// an empty string. The count must not exceed N, since it is not checked against the array.
template <size_t N>
std::string Join(const std::array<std::string, N>& parts, size_t count, const char* sep) {
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    if (i) out += sep;
    out += parts[i];
  }
  return out;
}

// Where a title table's text comes from: the key's capitalised text and ": "; "empty" titles are
// placeholders of the layout and stay blank.
std::string TitleOf(std::string_view key) {
  if (key == "empty") return "";
  return LanguageController::GetCapString(Str(key)) + ": ";
}

// Entries below first are left untouched, so a table filled from 1 gets no title for row 0. Keys
// and titles share one index, which is also the index Content uses to pick a title.
template <size_t N>
void BuildTable(std::array<std::string, N>& out, const std::array<std::string_view, N>& keys, size_t first) {
  for (size_t i = first; i < N; ++i) out[i] = TitleOf(keys[i]);
}

constexpr Color kLampOn{0.4f, 1, 0.4f, 1}, kLampOff{1, 0.4f, 0.4f, 1};
constexpr Color kButton{1, 1, 1, 0.2f}, kButtonChosen{1, 1, 1, 0.4f};
constexpr int kLaptopColorSlots = 9;

}  // namespace

namespace catalogue {
}  // namespace catalogue

// The strings are the names the fields are registered under. They are separate from the C++ names,
// so renaming a member does not rename its registration.
void ItemsList::RegisterFields(cw::FieldRegistrar<ItemsList>& r) {
  r.Add("mainSceneUIAnimations", &ItemsList::mainSceneUIAnimations);
  r.Add("PageRoots", &ItemsList::PageRoots);
  r.Add("TabButtons", &ItemsList::TabButtons);
  r.Add("CpuButtons", &ItemsList::CpuButtons);
  r.Add("ClickSound", &ItemsList::ClickSound);
  r.Add("Previews", &ItemsList::Previews);
  r.Add("LaptopSpecialFunction", &ItemsList::LaptopSpecialFunction);
  r.Add("ComponentPreviewName", &ItemsList::ComponentPreviewName);
  r.Add("ComponentPreviewDescription", &ItemsList::ComponentPreviewDescription);
  r.Add("ComponentPreviewProgressBars", &ItemsList::ComponentPreviewProgressBars);
  r.Add("LaptopComponentButtons", &ItemsList::LaptopComponentButtons);
  r.Add("LaptopSelectDiskButtons", &ItemsList::LaptopSelectDiskButtons);
  r.Add("LaptopDiskButtons", &ItemsList::LaptopDiskButtons);
  r.Add("PreviewModeButtons", &ItemsList::PreviewModeButtons);
  r.Add("LaptopStage", &ItemsList::LaptopStage);
  r.Add("LaptopsPreviewTransform", &ItemsList::LaptopsPreviewTransform);
  r.Add("LaptopCharHider", &ItemsList::LaptopCharHider);
  r.Add("FullScreenButton", &ItemsList::FullScreenButton);
  r.Add("LaptopOnButton", &ItemsList::LaptopOnButton);
  r.Add("ScreenOnImage", &ItemsList::ScreenOnImage);
}

// Operations are registered by name in the same way. A button bound by a string depends on that
// string staying as it is, even if the method behind it is renamed.
void ItemsList::RegisterOps(cw::OpRegistrar<ItemsList>& r) {
  r.Add("OpenProcessorsList", &ItemsList::OpenProcessorsList);
  r.Add("UpProcessorList", &ItemsList::UpProcessorList);
  r.Add("DownProcessorList", &ItemsList::DownProcessorList);
  r.Add("OpenGpuList", &ItemsList::OpenGpuList);
  r.Add("OpenMotherboardList", &ItemsList::OpenMotherboardList);
  r.Add("OpenRAMList", &ItemsList::OpenRAMList);
  r.Add("OpenPowerSupplyList", &ItemsList::OpenPowerSupplyList);
  r.Add("OpenDiskList", &ItemsList::OpenDiskList);
  r.Add("OpenOSList", &ItemsList::OpenOSList);
  r.Add("OpenLaptopList", &ItemsList::OpenLaptopList);
  r.Add("MoveGpuList", &ItemsList::MoveGpuList);
  r.Add("MoveMotherboardsList", &ItemsList::MoveMotherboardsList);
  r.Add("MoveRAMList", &ItemsList::MoveRAMList);
  r.Add("MovePowerSupplyList", &ItemsList::MovePowerSupplyList);
  r.Add("MoveDiskList", &ItemsList::MoveDiskList);
  r.Add("MoveOSList", &ItemsList::MoveOSList);
  r.Add("MoveLaptopList", &ItemsList::MoveLaptopList);
  r.Add("UpdateRAMDesign", &ItemsList::UpdateRAMDesign);
  r.Add("UpdatePowerSupplyDesign", &ItemsList::UpdatePowerSupplyDesign);
  r.Add("UpdateDiskDesign", &ItemsList::UpdateDiskDesign);
  r.Add("UpdateLaptopDesign", &ItemsList::UpdateLaptopDesign);
  r.Add("SelectLaptopComponent", &ItemsList::SelectLaptopComponent);
  r.Add("SelectLaptopDisk", &ItemsList::SelectLaptopDisk);
  r.Add("SelectLaptopPreviewMode", &ItemsList::SelectLaptopPreviewMode);
  r.Add("FullScreenClick", &ItemsList::FullScreenClick);
  r.Add("OnClick", &ItemsList::OnClick);
}

// A store that was set beforehand is kept; otherwise the shared instance is taken. The paging
// methods read the store without testing it, so it has to be set before the first of them runs.
void ItemsList::Awake() {
  if (!store) store = StateStore::instance;
}

void ItemsList::Start() { BuildTitles(); }

std::string ItemsList::LogoSprite() const {
  // The company's logo; a game whose store has no picture for it shows its chosen built-in logo.
  std::string logo = store ? store->LogoSprite : "";
  // The clamp keeps the picture name within the six from logo-0 to logo-5: a stored 9 gives logo-5
  // and a stored -2 gives logo-0. Without a store the name stays empty.
  if (logo.empty() && store) logo = "Logos/logo-" + std::to_string(std::clamp(store->Get(keys::LogoID, 0), 0, 5));
  return logo;
}

// The titles are fetched once and kept as finished strings, so a later change of language shows
// only after another call. The disk type, OS and laptop tables are filled from 0 because Content
// picks their entries by meaning rather than by row number.
void ItemsList::BuildTitles() {
  BuildTable(CpuCharacteristicsTitles, CpuRowTitleKeys, 1);
  BuildTable(GpuTitles, GpuRowTitleKeys, 1);
  BuildTable(MotherboardTitles, MotherboardRowTitleKeys, 1);
  BuildTable(RAMTitles, RAMRowTitleKeys, 1);
  BuildTable(PowerSupplyTitles, PowerSupplyRowTitleKeys, 1);
  BuildTable(DiskTitles, DiskRowTitleKeys, 1);
  BuildTable(DiskTypeTitles, DiskTypeRowTitleKeys, 0);
  BuildTable(OSStrings, OSRowTitleKeys, 0);
  BuildTable(LaptopStrings, LaptopRowTitleKeys, 0);
  titlesBuilt_ = true;
}

// Returns a reference, so Move can change the page's number in place through it. A page without a
// case of its own falls to the laptop's number.
int& ItemsList::PageId(int page) {
  switch (page) {
    case kCpu: return SelectedCpuId;
    case kGpu: return GpuId;
    case kMotherboard: return MotherboardId;
    case kRAM: return RAMId;
    case kPowerSupply: return PowerSupplyId;
    case kDisk: return DiskId;
    case kOS: return OSId;
    default: return LaptopId;
  }
}

// --- reading the record ---------------------------------------------------------------------------

std::string ItemsList::Level(std::string_view K, std::string_view field, int n, const std::string& fallback) const {
  // The lookup has two steps: the product's record holds a level, and the technology's value at
  // that level is the text shown. A product without the field reads as level 0, so the fallback
  // appears only when the technology has no text for the level found.
  const int level = store->GetInt(keys::Product(K, field, n), 0);
  return store->GetString(keys::Tech(keys::OfKind(K, field), "Value", level), fallback);
}

// Works like Level, but the stem is already the full technology name and is not joined to a kind
// word.
std::string ItemsList::DiskLevel(std::string_view stem, int n, const std::string& fallback) const {
  const int level = store->GetInt(keys::Indexed(stem, n), 0);
  return store->GetString(keys::Tech(stem, "Value", level), fallback);
}

std::string ItemsList::Title(std::string_view stem, const std::string& fallback) const {
  return store->GetString(keys::Tech(stem, "Title"), fallback);
}

// Only reads the store and builds values; no widget is touched here. Redraw matches rows to text
// fields by position, so adding, dropping or reordering a row shifts everything below it on that
// page.
catalogue::PageContent ItemsList::Content(int page, int n) const {
  PageContent c;
  const StateStore& s = *store;
  const std::string& K = keys::KindWord(page);
  // The record's fields of product n.
  auto integer = [&](std::string_view field) { return static_cast<int64_t>(s.GetInt(keys::Product(K, field, n), 0)); };
  auto figure = [&](std::string_view field) { return s.GetLong(keys::Product(K, field, n), 0); };
  auto text = [&](std::string_view field, const std::string& fallback) { return s.GetString(keys::Product(K, field, n), fallback); };
  auto level = [&](std::string_view field, const std::string& fallback) { return Level(K, field, n, fallback); };
  // A damaged record (an edited save) is drawn within what its figures can be: no price, cost,
  // sale or earning below zero, a rating of 0 to 10 and a popularity of 0 to 100.
  auto amount = [&](std::string_view field) { return std::max<int64_t>(0, integer(field)); };
  auto total = [&](std::string_view field) { return std::max<int64_t>(0, figure(field)); };
  const keys::Copies copies = keys::ReadCopies(s, K, n);
  auto& rows = c.rows;

  float rating = s.GetFloat(keys::Product(K, "Rating", n), page == kOS ? 1.0f : 0.0f);
  // The finite test has to come before the clamp, because a NaN passes through std::clamp
  // unchanged and would reach the bar. A rating of 7.5 fills the bar to 0.75, and one of 14 is
  // held at 10.
  rating = std::isfinite(rating) ? std::clamp(rating, 0.0f, 10.0f) : 0.0f;
  const int popularity = std::clamp(s.GetInt(keys::Product(K, "Popularity", n), page == kOS ? 1 : 0), 0, 100);
  c.ratingFill = rating / 10;
  c.popularityFill = static_cast<float>(popularity) / 100;
  c.rating = GpuTitles[15] + cw::num::FloatText(rating) + "/10";
  // Each table keeps its popularity title at a different index. The power supply's title is the
  // default and also serves disks and laptops; the OS case further down replaces both the rating
  // and the popularity text with its own.
  const std::string* popularityTitle = &PowerSupplyTitles[12];
  if (page == kCpu || page == kGpu) popularityTitle = &GpuTitles[14];
  if (page == kMotherboard) popularityTitle = &MotherboardTitles[14];
  if (page == kRAM) popularityTitle = &RAMTitles[11];
  c.popularity = *popularityTitle + Plain(popularity) + "%";

  switch (page) {
    case kCpu: {
      // The units run parallel to CpuRowFields, so both need the same order and the fields may not
      // outnumber the units. The dollar sign doubles as the mark for money rows, which are held at
      // zero or above. Rows 0 and 4 are stored as text and are read that way.
      static constexpr std::array<const char*, 12> units{"", "", "mHz", "mHz", "", "", "gb", "mHz", "w", "w", "$", "$"};
      for (size_t r = 0; r < CpuRowFields.size(); ++r) {
        const bool isText = r == 0 || r == 4;
        const bool money = units[r][0] == '$';
        const std::string value = isText ? text(CpuRowFields[r], "") : Plain(money ? amount(CpuRowFields[r]) : integer(CpuRowFields[r]));
        rows.push_back(CpuCharacteristicsTitles[r] + value + units[r]);
      }
      rows.push_back(CpuCharacteristicsTitles[12] + Grouped(copies.sold));
      rows.push_back(CpuCharacteristicsTitles[13] + CustomMath::Money(total("Earned")));
      // The benefit is read through figure and not total, because a product can lose money and the
      // negative number must stay visible.
      rows.push_back(CpuCharacteristicsTitles[14] + CustomMath::Money(figure("Benefit")));
      break;
    }
    case kGpu:
      rows.push_back(text("Name", "No name"));
      // Row 0 is the name, so the title index runs one ahead of the field index: r = 1 pairs
      // GpuTitles[1] with the first level field.
      for (size_t r = 1; r <= 4; ++r) rows.push_back(GpuTitles[r] + level(GpuLevelRowFields[r - 1], "0"));
      // Bandwidth and energy consumption are stored in the graphics card's record as finished text
      // with their unit, so they skip the level lookup used by the rows around them.
      rows.push_back(GpuTitles[5] + text("Bandwidth", "0gb/s"));
      rows.push_back(GpuTitles[6] + level("RTX", "0"));
      rows.push_back(GpuTitles[7] + level("Resolution", "0"));
      rows.push_back(GpuTitles[8] + text("EnergyConsumption", "0w"));
      rows.push_back(GpuTitles[9] + Plain(amount("ProductionCost")) + "$");
      rows.push_back(GpuTitles[10] + Plain(amount("Price")) + "$");
      rows.push_back(GpuTitles[11] + Grouped(copies.sold));
      rows.push_back(GpuTitles[12] + CustomMath::Money(total("Earned")));
      rows.push_back(GpuTitles[13] + CustomMath::Money(figure("Benefit")));
      break;
    case kMotherboard:
      rows.push_back(text("Name", ""));
      for (size_t r = 1; r <= 5; ++r) rows.push_back(MotherboardTitles[r] + level(MotherboardLevelRowFields[r - 1], "None"));
      // Port count and speed share one row with the word SATA between them. If the technologies
      // have no text for the levels, it reads "x0 SATA 0gb/s".
      rows.push_back(level("SATAPorts", "x0") + " SATA " + level("SATASpeed", "0gb/s"));
    {
      // The layout leaves this row's title blank; the technology's own title names it.
      const std::string speed = Title(keys::OfKind(K, "SATASpeed"), "");
      rows.push_back((speed.empty() ? "" : speed + ": ") + level("SATASpeed", "None"));
    }
      rows.push_back(MotherboardTitles[8] + level("VideoSlots", "None"));
      rows.push_back(MotherboardTitles[9] + CustomMath::Money(amount("ProductionCost")));
      rows.push_back(MotherboardTitles[10] + CustomMath::Money(amount("Price")));
      rows.push_back(MotherboardTitles[11] + Grouped(copies.sold));
      rows.push_back(MotherboardTitles[12] + CustomMath::Money(total("Earned")));
      rows.push_back(MotherboardTitles[13] + CustomMath::Money(figure("Benefit")));
      break;
    case kRAM:
      rows.push_back(text("Name", ""));
      // Memory records hold these five values as text, not as levels, so they are shown just as
      // stored.
      for (size_t r = 1; r <= 5; ++r) rows.push_back(RAMTitles[r] + text(RAMTextRowFields[r - 1], ""));
      rows.push_back(RAMTitles[6] + Plain(amount("ProductionCost")) + "$");
      rows.push_back(RAMTitles[7] + Plain(amount("Price")) + "$");
      rows.push_back(RAMTitles[8] + Grouped(copies.sold));
      rows.push_back(RAMTitles[9] + CustomMath::Money(total("Earned")));
      rows.push_back(RAMTitles[10] + CustomMath::Money(figure("Benefit")));
      break;
    case kPowerSupply:
      rows.push_back(text("Name", "None"));
      for (size_t r = 1; r <= 6; ++r) rows.push_back(PowerSupplyTitles[r] + level(PowerSupplyLevelRowFields[r - 1], "None"));
      rows.push_back(PowerSupplyTitles[7] + Plain(amount("ProductionCost")) + "$");
      rows.push_back(PowerSupplyTitles[8] + Plain(amount("Price")) + "$");
      rows.push_back(PowerSupplyTitles[9] + Grouped(copies.sold));
      rows.push_back(PowerSupplyTitles[10] + CustomMath::Money(total("Earned")));
      rows.push_back(PowerSupplyTitles[11] + CustomMath::Money(figure("Benefit")));
      break;
    case kDisk: {
      // Rows 2 to 4 and the titles of rows 3 and 4 follow the disk's type.
      const bool hdd = integer("Type") == 0;
      // A record without a type reads as 0 and is therefore shown as an HDD. Titles 0 and 1 belong
      // to the HDD's second and third stems, titles 2 and 3 to the SSD's, so stems and titles must
      // switch together.
      const auto& stems = hdd ? HDDRowStems : SSDRowStems;
      const std::string& title3 = DiskTypeTitles[hdd ? 0 : 2];
      const std::string& title4 = DiskTypeTitles[hdd ? 1 : 3];
      rows.push_back(text("Name", "None"));
      rows.push_back(DiskTitles[1] + level("Type", "None"));
      rows.push_back(DiskTitles[2] + DiskLevel(stems[0], n, "None"));
      rows.push_back(title3 + DiskLevel(stems[1], n, "None"));
      rows.push_back(title4 + DiskLevel(stems[2], n, "None"));
      rows.push_back(DiskTitles[5] + CustomMath::Money(amount("ProductionCost")));
      rows.push_back(DiskTitles[6] + CustomMath::Money(amount("Price")));
      rows.push_back(DiskTitles[7] + Grouped(copies.sold));
      rows.push_back(DiskTitles[8] + CustomMath::Money(total("Earned")));
      rows.push_back(DiskTitles[9] + CustomMath::Money(figure("Benefit")));
      break;
    }
    case kOS: {
      // The stored numbers count from 0 and are shown counting from 1, so a stored 0 appears as 1.
      // These rows all carry the same title, and the name goes to the page title instead of row 0.
      for (std::string_view field : OS::recordFields) rows.push_back(OSStrings[0] + Plain(integer(field) + 1));
      c.title = text("Name", "No name");
      const int points = s.GetInt(keys::Product(K, "Points", n), 50);
      rows.push_back(Plain(points));
      rows.push_back(Plain(amount("Price")) + "$");
      // This is a whole-number division: 50 points give 2$, and so do 74, while 75 give 3$.
      rows.push_back(Plain(points / 25) + "$");
      rows.push_back(Grouped(copies.sold));
      rows.push_back(CustomMath::Money(total("Earned")));
      c.rating = OSStrings[1] + cw::num::FloatText(rating);
      c.popularity = OSStrings[2] + Plain(popularity) + "%";
      break;
    }
    default: {  // the laptop
      c.title = text("Name", "No name");
      const int camera = static_cast<int>(integer("Camera"));
      std::string row = LaptopStrings[0] + level("Camera", "No");
      // The resolution is added only from camera level 1 upwards; at level 0 the row ends after
      // the camera's own text, even if the record holds a resolution.
      if (camera >= 1) row += " " + level("CameraResolution", "No");
      rows.push_back(row);
      rows.push_back(LaptopStrings[1] + level("ScreenTechnology", "No") + ", " + level("ScreenResolution", "No") + ", " +
                     level("ScreenRefreshRate", "No"));
      rows.push_back(level("Battery", "No"));
      float hours = 0;
      // BatteryHours runs as the condition and fills hours before the text is made from it. When
      // it returns false, hours is not used and a dash takes its place.
      rows.push_back(LanguageController::GetCapString("up_to") + (BatteryHours(n, hours) ? cw::num::FloatText(hours) : "—") +
                     LanguageController::GetString("hours_of_work"));
      for (std::string_view port : LaptopPortFields) rows.push_back(Title(keys::OfKind(K, port), "No") + ": " + level(port, "No"));
      rows.push_back(LaptopStrings[2] + Plain(amount("Price")) + "$");
      rows.push_back(LaptopStrings[3] + Plain(amount("ProductionCost")) + "$");
      rows.push_back(LaptopStrings[4] + Grouped(copies.sold));
      rows.push_back(LaptopStrings[5] + CustomMath::Money(total("Earned")));
      rows.push_back(LaptopStrings[6] + CustomMath::Money(figure("Benefit")));
      break;
    }
  }
  return c;
}

// The battery level is first turned into its figure through the technology's IntValue, then
// divided by the consumption and multiplied by 4: a figure of 50 and a consumption of 20 give 10
// hours. The casts keep the division from dropping its fraction. On false, hours is left as the
// caller set it.
bool ItemsList::BatteryHours(int n, float& hours) const {
  // A record without its energy consumption (an older or prepared save) has no battery life to
  // show rather than an infinite one.
  const int e = store->GetInt(keys::Product(keys::kLaptop, "EnergyConsumption", n), 0);
  if (e <= 0) return false;
  const int b = store->GetInt(keys::Tech("LaptopBattery", "IntValue", store->GetInt(keys::Product(keys::kLaptop, "Battery", n), 0)), 0);
  hours = CustomMath::Round(static_cast<float>(b) / static_cast<float>(e) * 4, 1);
  return true;
}

// Describes slot j of laptop n. A negative company number marks a part the player made, read from
// the product records; otherwise the part is an entry of the market. Both branches set the name,
// the description and v, the figure the two bars measure at the end. A slot outside the table
// returns empty details.
catalogue::ComponentDetails ItemsList::Details(int n, int j) const {
  ComponentDetails d;
  if (j < 0 || j >= static_cast<int>(LaptopSlotKinds.size())) return d;
  const StateStore& s = *store;
  const std::string K = Str(LaptopSlotKinds[static_cast<size_t>(j)]);
  const int company = s.GetInt(keys::ProductPart(keys::kLaptop, n, "ComponentCompany", j), 0);
  const int part = s.GetInt(keys::ProductPart(keys::kLaptop, n, "Component", j), 0);
  const std::string osPoints = LanguageController::GetCapString("os_points") + ": ";
  int v = 0;
  if (company < 0) {
    // The laptop stores its part counting from 0 while product records count from 1, so a stored 2
    // means product 3.
    const int m = part + 1;
    d.name = s.GetString(keys::Product(K, "Name", m), "");
    // An operating system is measured by its points, other parts by their production cost.
    v = K == "OS" ? s.GetInt(keys::Product(K, "Points", m), 50) : s.GetInt(keys::Product(K, "ProductionCost", m), 0);
    if (j == 0) {
      std::array<std::string, 7> parts;
      for (size_t i = 0; i < parts.size(); ++i) {
        // One index picks both the record field and the title, so CpuRecordFields and
        // processorStatsNames must keep the same order. The tests on i below depend on that order
        // too: field 3 is text and the rest are numbers that may need a unit.
        const keys::Text field = keys::Product(K, creation::CpuRecordFields[i], m);
        std::string value = i == 3 ? s.GetString(field, "") : Plain(s.GetInt(field, 0));
        if (i == 1 || i == 2 || i == 6) value += "mHz";
        if (i == 5) value += "gb";
        parts[i] = Title(creation::processorStatsNames[i], "") + ": " + value;
      }
      d.description = Join(parts, parts.size(), ", ");
    } else if (j == 1) {
      for (size_t i = 0; i < 6; ++i) {
        const std::string_view field = creation::GpuRecordFields[i];
        // The comma after each part is kept even on the last round, because the bandwidth follows.
        // It stands outside the loop since it is stored as text rather than as a level.
        d.description += Title(keys::OfKind(K, field), "None") + ": " + Level(K, field, m, "None") + ", ";
      }
      d.description += Title(keys::OfKind(K, "Bandwidth"), "None") + ": " + s.GetString(keys::Product(K, "Bandwidth", m), "0gb/s");
    } else if (j == 2) {
      std::array<std::string, 3> parts;
      for (size_t i = 0; i < parts.size(); ++i) {
        const std::string_view field = creation::RAMRecordFields[i];
        parts[i] = Title(keys::OfKind(K, field), "None") + ": " + s.GetString(keys::Product(K, field, m), "None");
      }
      d.description = Join(parts, parts.size(), ", ");
    } else if (j == 4) {
      d.description = osPoints + Plain(v);
    } else {
      // What remains here are the disk slots: 3 for the first disk, 5 and 6 for the further ones.
      // A missing type counts as an HDD, just as on the disk page.
      const bool hdd = s.GetInt(keys::Product(K, "Type", m), 0) == 0;
      const auto& stems = hdd ? creation::HDDKeys : creation::SSDKeys;
      std::array<std::string, 3> parts;
      for (size_t i = 0; i < parts.size(); ++i) parts[i] = Title(stems[i], "None") + ": " + DiskLevel(stems[i], m, "None");
      d.description = (hdd ? "HDD, " : "SSD, ") + Join(parts, parts.size(), ", ");
    }
  } else {
    const int e = part;
    // The maker's place among the rival names; a stored index outside them reads as the first.
    int rival = s.GetInt(keys::KindIndexed(K, "CompanyName", company), 0);
    if (rival < 0 || rival >= static_cast<int>(creation::DefaultCompanyNames.size())) rival = 0;
    d.name = s.GetString(keys::Indexed("CompanyName", rival), "") + " " + s.GetString(keys::Entry("Name", e), "No name");
    // For a market entry the same cost field also supplies the points of an operating system,
    // which is why the description of slot 4 below prints v.
    v = s.GetInt(keys::Entry("ProductionCost", e), 0);
    auto line = [&](int k) { return s.GetString(keys::Entry(e, "Characteristic", k), "None"); };
    if (j == 1) {
      static constexpr std::array<int, 8> lines{1, 2, 3, 4, 5, 7, 8, 11};
      std::array<std::string, 8> parts;
      for (size_t i = 0; i < lines.size(); ++i) parts[i] = line(lines[i]);
      d.description = Join(parts, parts.size(), ", ");
    } else if (j == 4) {
      d.description = osPoints + Plain(v);
    } else {
      std::array<std::string, 4> parts;
      for (size_t i = 0; i < parts.size(); ++i) parts[i] = line(static_cast<int>(i) + 1);
      d.description = Join(parts, parts.size(), ", ");
    }
  }
  // Against the kind's highest cost, the market's or the player's; a save without either (both
  // written as 1 by a new game) measures against 1 rather than dividing by nothing.
  int top = std::max(s.GetInt(keys::OfKind(K, "ProductionCost"), 0), s.GetInt(keys::OfKind(K, "MaxProductionCost"), 0));
  if (top <= 0) top = 1;
  const float share = static_cast<float>(v) / static_cast<float>(top);
  // The two bars work as one scale split at the middle. A share of 0.3 fills the first to 0.6 and
  // leaves the second empty; a share of 0.75 fills the first and half of the second. The clamps
  // hold both within 0 and 1 when v is above the top.
  d.fills = {std::clamp(share * 2, 0.0f, 1.0f), std::clamp((share - 0.5f) * 2, 0.0f, 1.0f)};
  // The amount of memory belongs to the laptop and not to the module, so it is read from product n
  // and put before the name whichever branch made it.
  if (j == 2) d.name = Level(keys::KindWord(keys::kLaptop), "RAMAmount", n, "") + " " + d.name;
  return d;
}

// --- paging ---------------------------------------------------------------------------------------

void ItemsList::Click() {
  if (ClickSound) ClickSound->Play();
}

void ItemsList::ShowPanel(int page, bool on) {
  if (auto& panel = Pages[static_cast<size_t>(page)].noPanel) panel->SetActive(on);
}

// Shows the root whose index equals the page and hides the others, so one page is open at a time.
// Roots and tab buttons share the index and must have the same order.
void ItemsList::ShowTab(int page) {
  for (size_t i = 0; i < PageRoots.size(); ++i) {
    if (PageRoots[i]) PageRoots[i]->SetActive(static_cast<int>(i) == page);
    if (TabButtons[i]) TabButtons[i]->color = static_cast<int>(i) == page ? ChosenTabColor : TabColor;
  }
}

void ItemsList::OpenProcessorsList() {
  ShowTab(kCpu);
  // Starts one below the last product because UpProcessorList adds one: with 3 processors it goes
  // from 2 to 3 and shows the newest.
  SelectedCpuId = store->GetInt(keys::Amount(keys::kCpu), 0) - 1;
  UpProcessorList();
}

void ItemsList::UpProcessorList() {
  const int count = store->GetInt(keys::Amount(keys::kCpu), 0);
  if (count <= 0) {
    ShowPanel(kCpu, true);
    return;
  }
  if (SelectedCpuId < count) {
    ShowPanel(kCpu, false);
    // The lower bound matters after the list was opened empty, which leaves the number at -1. Once
    // a first product exists, -1 + 1 = 0 is raised to 1, the first valid number.
    SelectedCpuId = std::max(SelectedCpuId + 1, 1);
    Redraw(kCpu);
  }
  Click();
}

void ItemsList::DownProcessorList() {
  const int count = store->GetInt(keys::Amount(keys::kCpu), 0);
  if (count <= 0) {
    ShowPanel(kCpu, true);
    return;
  }
  if (SelectedCpuId > 1) {
    ShowPanel(kCpu, false);
    // The upper bound brings back a number that lies beyond the stored amount: at 6 with only 3
    // products, one step down lands on 3 rather than 5.
    SelectedCpuId = std::min(SelectedCpuId - 1, count);
    Redraw(kCpu);
  }
  Click();
}

// Sets the number to the amount, which is the newest product, and then moves by 0 so that Move
// does the check, the drawing and the sound.
void ItemsList::OpenList(int page) {
  ShowTab(page);
  PageId(page) = store->GetInt(keys::Amount(page), 0);
  Move(page, 0);
}

void ItemsList::Move(int page, int id) {
  int& n = PageId(page);
  // The number changes before the amount is known. With no products it stays shifted, but the
  // clamp corrects it on the next move that finds one.
  n += id;
  const int count = store->GetInt(keys::Amount(page), 0);
  if (count < 1) {
    ShowPanel(page, true);
    return;
  }
  if (page == kOS) Click();
  ShowPanel(page, false);
  const int clamped = std::clamp(n, 1, count);
  const bool atEnd = clamped != n;
  n = clamped;
  // A step past either end of the disk list stops here, with neither a redraw nor a click, after
  // the number has been put back. Opening the list is not affected, because a number equal to the
  // amount is within range.
  if (page == kDisk && atEnd) return;
  Redraw(page);
  if (page != kOS) Click();
}

void ItemsList::Redraw(int page) {
  if (!store) return;
  // Content joins titles to values, so a redraw that comes before Start has to build the tables
  // first.
  if (!titlesBuilt_) BuildTitles();
  const int n = PageId(page);
  const int count = store->GetInt(keys::Amount(page), 0);
  const PageContent c = Content(page, n);
  PageView& view = Pages[static_cast<size_t>(page)];
  // Text fields beyond the rows of this product are blanked, so nothing is left over from the page
  // shown before.
  for (size_t r = 0; r < view.texts.size(); ++r)
    if (view.texts[r]) view.texts[r]->text = r < c.rows.size() ? c.rows[r] : "";
  if (view.titleText) view.titleText->text = c.title;
  if (view.pageText) view.pageText->text = std::to_string(n) + "/" + std::to_string(count);
  if (view.ratingBar) view.ratingBar->fillAmount = std::clamp(c.ratingFill, 0.0f, 1.0f);
  if (view.ratingText) view.ratingText->text = c.rating;
  if (view.popularityBar) view.popularityBar->fillAmount = std::clamp(c.popularityFill, 0.0f, 1.0f);
  if (view.popularityText) view.popularityText->text = c.popularity;
  // The arrows look active only where they lead to another product.
  auto& arrows = page == kCpu ? CpuButtons : view.arrows;
  if (arrows[0]) arrows[0]->color = n > 1 ? ActiveColor : DisabledColor;
  if (arrows[1]) arrows[1]->color = n < count ? ActiveColor : DisabledColor;
  // Component pages draw into a preview of their own kind; the laptop has its own stage, drawn
  // through RedrawLaptop.
  if (page < kComponentPages) DrawPicture(page, n);
  if (page == kLaptop) RedrawLaptop();
}

void ItemsList::DrawPicture(int page, int n) {
  if (page < 0 || page >= kComponentPages || !store) return;
  const auto i = static_cast<size_t>(page);
  design::DrawPreview(Previews[i].get(), page, design::RecordLook(*store, page, n), *store);
}

// --- the laptop page ------------------------------------------------------------------------------

void ItemsList::OpenLaptopList() {
  ShowTab(kLaptop);
  // The laptop page opens in its normal size, so a zoomed view is sent back first. While a zoom is
  // still running the call would be ignored, hence the second test.
  if (InFullScreen && !InFullScreenAnim) FullScreenClick();
  LaptopId = store->GetInt(keys::Amount(keys::kLaptop), 0);
  LaptopSelectedDisk = 0;
  MoveLaptopList(0);
  if (LaptopId >= 1) {
    // The order matters: choosing a disk also opens the disk component, so slot 0 has to be chosen
    // afterwards for the page to open on it.
    SelectLaptopDisk(0);
    SelectLaptopComponent(0);
  }
}

void ItemsList::MoveLaptopList(int id) {
  LaptopId += id;
  const int count = store->GetInt(keys::Amount(keys::kLaptop), 0);
  if (count < 1) {
    ShowPanel(kLaptop, true);
    return;
  }
  Click();
  ShowPanel(kLaptop, false);
  // A step past either end only puts the number back. The click has already sounded, and the
  // laptop at that end is not drawn again.
  if (LaptopId < 1) {
    LaptopId = 1;
    return;
  }
  if (LaptopId > count) {
    LaptopId = count;
    return;
  }
  Redraw(kLaptop);
}

void ItemsList::RedrawLaptop() {
  const int n = LaptopId;
  for (size_t i = 0; i < LaptopSpecialFunction.size(); ++i)
    if (LaptopSpecialFunction[i])
      LaptopSpecialFunction[i]->color = store->GetInt(keys::Product(keys::kLaptop, LaptopLampFields[i], n), 0) == 1 ? kLampOn : kLampOff;
  // The list is reset to nine slots before reading, so its length does not depend on the laptop
  // shown earlier.
  LaptopColors.assign(kLaptopColorSlots, Color{});
  for (size_t i = 0; i < LaptopColors.size(); ++i) {
    const StoreColor c = store->GetColor(keys::ProductPart(keys::kLaptop, n, "Color", static_cast<int>(i)));
    LaptopColors[i] = {c.r, c.g, c.b, c.a};
  }
  for (size_t j = 0; j < LaptopComponents.size(); ++j) {
    LaptopComponentCompanies[j] = store->GetInt(keys::ProductPart(keys::kLaptop, n, "ComponentCompany", static_cast<int>(j)), 0);
    LaptopComponents[j] = store->GetInt(keys::ProductPart(keys::kLaptop, n, "Component", static_cast<int>(j)), 0);
  }
  UpdateLaptopDesign();
  // The disk choice stays across pages, but never beyond the disks this laptop has.
  const int disks = std::clamp(store->GetInt(keys::Product("Laptop", "DiskAmount", n), 0), 0, 2);
  if (LaptopSelectedDisk > disks || LaptopSelectedDisk < 0) LaptopSelectedDisk = 0;
  for (size_t b = 0; b < LaptopDiskButtons.size(); ++b) {
    if (!LaptopDiskButtons[b]) continue;
    // The amount counts the disks beyond the first, so buttons 0 to disks are visible. With an
    // amount of 1, buttons 0 and 1 get alpha 0.2 and button 2 is fully transparent; the chosen one
    // is then raised to 0.4.
    Color c{1, 1, 1, static_cast<int>(b) <= disks ? 0.2f : 0.0f};
    if (static_cast<int>(b) == LaptopSelectedDisk) c.a = 0.4f;
    LaptopDiskButtons[b]->color = c;
  }
  SelectLaptopComponent(LaptopSelectedComponent);
}

// A disk this laptop does not have is refused before anything changes. The choice is stored before
// SelectLaptopComponent(3) is called, because that method derives the slot to show from it.
void ItemsList::SelectLaptopDisk(int id) {
  const int disks = store->GetInt(keys::Product("Laptop", "DiskAmount", LaptopId), 0);
  if (id < 0 || id > 2 || disks < id) return;
  for (size_t b = 0; b < LaptopDiskButtons.size(); ++b) {
    if (!LaptopDiskButtons[b]) continue;
    Color c{1, 1, 1, 0};
    if (b == 0 || (b == 1 && disks >= 1) || (b == 2 && disks >= 2)) c.a = 0.2f;
    if (static_cast<int>(b) == id) c.a = 0.4f;
    LaptopDiskButtons[b]->color = c;
  }
  LaptopSelectedDisk = id;
  SelectLaptopComponent(3);
}

// The disk button is id 3, but the further disks live in slots 5 and 6, after slot 4. With disk 1
// chosen, id 3 leads to 1 + 4 = slot 5. Ids above 4 name such a slot directly and still light
// button 3. The buttons are repainted even when no laptop exists; the details need one.
void ItemsList::SelectLaptopComponent(int id) {
  if (id < 0 || id > 6) return;
  if (LaptopSelectDiskButtons) LaptopSelectDiskButtons->SetActive(id == 3 || id > 4);
  const int chosen = id > 4 ? 3 : id;
  for (size_t b = 0; b < LaptopComponentButtons.size(); ++b)
    if (LaptopComponentButtons[b]) LaptopComponentButtons[b]->color = static_cast<int>(b) == chosen ? kButtonChosen : kButton;
  const int slot = id == 3 && LaptopSelectedDisk > 0 ? LaptopSelectedDisk + 4 : id;
  if (LaptopId < 1) return;
  const ComponentDetails d = Details(LaptopId, slot);
  if (ComponentPreviewName) ComponentPreviewName->text = d.name;
  if (ComponentPreviewDescription) ComponentPreviewDescription->text = d.description;
  for (size_t b = 0; b < ComponentPreviewProgressBars.size(); ++b)
    if (ComponentPreviewProgressBars[b]) ComponentPreviewProgressBars[b]->fillAmount = d.fills[b];
}

void ItemsList::UpdateLaptopDesign() {
  if (!LaptopStage || LaptopId < 1) return;
  design::LaptopLook look = design::RecordLaptopLook(*store, LaptopId);
  // The logo and the screen state come from this page and are set after the record's look is read,
  // so they replace whatever it holds for them.
  look.logoSprite = LogoSprite();
  look.screenOn = LaptopOn;
  design::DrawLaptop(LaptopStage.get(), look, LaptopPreviewMode);
}

void ItemsList::SelectLaptopPreviewMode(int id) {
  if (id < 0 || id >= design::kLaptopViews) return;
  for (size_t b = 0; b < PreviewModeButtons.size(); ++b)
    if (PreviewModeButtons[b]) PreviewModeButtons[b]->color = static_cast<int>(b) == id ? kButtonChosen : kButton;
  LaptopPreviewMode = id;
  UpdateLaptopDesign();
}

void ItemsList::FullScreenClick() {
  if (InFullScreenAnim) return;
  InFullScreenAnim = true;
  auto* a = mainSceneUIAnimations.get();
  if (!InFullScreen) {
    // On the way in the hider starts at once; on the way out FScreen starts its fade later.
    if (a && LaptopCharHider) a->TransparementTransition(LaptopCharHider.get(), true);
    if (a && LaptopsPreviewTransform) {
      StartCoroutine(a->positionTransition(LaptopsPreviewTransform, PreviewFullPosition, 30));
      StartCoroutine(a->scaleTransition(LaptopsPreviewTransform, true, 1.6f, 1.6f, 0.02f, 0.02f));
    }
    if (FullScreenButton) FullScreenButton->color = kButtonChosen;
  } else {
    if (a && LaptopsPreviewTransform) {
      StartCoroutine(a->positionTransition(LaptopsPreviewTransform, PreviewRestPosition, 30));
      StartCoroutine(a->scaleTransition(LaptopsPreviewTransform, false, 1, 1, 0.02f, 0.02f));
    }
    if (FullScreenButton) FullScreenButton->color = kButton;
  }
  // The state has to flip before FScreen starts, because the routine reads it to decide which of
  // its two timings to run.
  InFullScreen = !InFullScreen;
  StartCoroutine(FScreen());
}

// Both ways last 30 fixed steps, in one run or as 10 and 20, the same number given to the position
// transitions. The way back waits 10 steps before the hider starts to fade. The flag is cleared at
// the end, and only then does FullScreenClick accept another click.
cw::Routine ItemsList::FScreen() {
  if (InFullScreen) {
    for (int i = 0; i < 30; ++i) co_await cw::FixedStep;
  } else {
    for (int i = 0; i < 10; ++i) co_await cw::FixedStep;
    if (mainSceneUIAnimations && LaptopCharHider) mainSceneUIAnimations->StartCoroutine(mainSceneUIAnimations->TTrans(LaptopCharHider, false));
    for (int i = 0; i < 20; ++i) co_await cw::FixedStep;
  }
  InFullScreenAnim = false;
}

void ItemsList::OnClick() {
  if (InOnAnim) return;
  InOnAnim = true;
  // The new state is set before both the fade and OnEnum, which read it for their direction.
  // InOnAnim stays set until OnEnum ends, so clicks in between do nothing.
  LaptopOn = !LaptopOn;
  if (mainSceneUIAnimations && ScreenOnImage) mainSceneUIAnimations->TransparementTransition(ScreenOnImage.get(), LaptopOn);
  StartCoroutine(OnEnum());
}

// Blends the button between red and green. At 2.5 per second f reaches 1 after about 0.4 seconds
// whatever the frame rate; halfway, red and green are both 0.5.
cw::Routine ItemsList::OnEnum() {
  const bool on = LaptopOn;
  float f = 0;
  auto paint = [&] {
    if (LaptopOnButton) LaptopOnButton->color = on ? Color{1 - f, f, 0, 1} : Color{f, 1 - f, 0, 1};
  };
  paint();
  while (f <= 1) {
    co_await cw::EndOfFrame;
    f += 2.5f * runtime().time().deltaTime;
    // Stops before painting with f above 1, which would push a colour channel below 0. The line
    // after the loop then sets the exact end colour.
    if (f > 1) break;
    paint();
  }
  if (LaptopOnButton) LaptopOnButton->color = on ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1};
  InOnAnim = false;
}
