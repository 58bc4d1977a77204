// The catalogue on the game scene: each kind's paging at both ends, the rows each page builds from
// a product record, the laptop page's browser, and the record-fault guards.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "design/CreationTables.h"
#include "design/ProductPreview.h"
#include "records/ItemsList.h"
#include "store/Keys.h"
#include "simulation/MainSceneFixture.h"

namespace {

// Reads the catalogue as the player sees it: the page counter, the row texts, the panel for a kind
// without products and the click sound. The list belongs to the scene and is only borrowed here.
struct ItemsListTest : MainSceneFixture {
  ItemsList* list = nullptr;

  void EnterWith(const std::function<void(StateStore&)>& prepare) {
    Enter(prepare);
    list = rt->FindObjectOfType<ItemsList>();
    // A fatal failure leaves only this helper, not the test that called it, so a test would still
    // go on with a null list.
    ASSERT_NE(list, nullptr);
  }
  // A running total since the scene began, so the tests compare it before and after a press.
  int Clicks() const { return Sounds("Sounds/click"); }
  std::string Counter(int page) const { return list->Pages[static_cast<size_t>(page)].pageText->text; }
  std::string Row(int page, size_t r) const { return list->Pages[static_cast<size_t>(page)].texts[r]->text; }
  bool NoPanel(int page) const { return list->Pages[static_cast<size_t>(page)].noPanel->activeSelf(); }
};

// Three products of every kind, each named after its number.
void ThreeOfEach(StateStore& s) {
  // Products are numbered from 1 up to the stored amount, so the amount is also the number of the
  // newest product.
  for (int page = 0; page < catalogue::kPages; ++page) {
    s.SetInt(keys::Amount(page), 3);
    for (int n = 1; n <= 3; ++n) s.SetString(keys::Product(page, "Name", n), "P" + std::to_string(n));
  }
}

TEST_F(ItemsListTest, EachKindPagesToItsEndsByItsOwnRule) {
  EnterWith(ThreeOfEach);
  // Each tab's operations by their registered names, as its buttons call them.
  struct Case {
    int page;
    const char* open;
    const char* move;
    bool endRedraws;  // at an end, the end product is drawn again
    bool endClicks;
  };
  // The processors are absent because they page through a pair of operations without an argument
  // and have a test of their own. The disks do nothing at an end, the laptops only click, and the
  // other kinds click and draw the product again.
  const Case cases[] = {
      {catalogue::kGpu, "OpenGpuList", "MoveGpuList", true, true},
      {catalogue::kMotherboard, "OpenMotherboardList", "MoveMotherboardsList", true, true},
      {catalogue::kRAM, "OpenRAMList", "MoveRAMList", true, true},
      {catalogue::kPowerSupply, "OpenPowerSupplyList", "MovePowerSupplyList", true, true},
      {catalogue::kOS, "OpenOSList", "MoveOSList", true, true},
      {catalogue::kDisk, "OpenDiskList", "MoveDiskList", false, false},
      {catalogue::kLaptop, "OpenLaptopList", "MoveLaptopList", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(keys::KindWord(c.page)));
    auto open = [&] { cw::OpRegistry::Global().Call(*list, c.open, {}); };
    // The registry takes its arguments as strings, the way a button in the scene holds them.
    auto move = [&](int id) { cw::OpRegistry::Global().Call(*list, c.move, {std::to_string(id)}); };
    open();
    EXPECT_EQ(Counter(c.page), "3/3") << "a tab opens on the newest product";
    move(-1);
    move(-1);
    EXPECT_EQ(Counter(c.page), "1/3");
    EXPECT_EQ(list->PageId(c.page), 1);
    // Scribble on the counter: a redraw writes it again.
    list->Pages[static_cast<size_t>(c.page)].pageText->text = "-";
    const int before = Clicks();
    move(-1);
    EXPECT_EQ(list->PageId(c.page), 1) << "paging stops at the first product";
    // The "-" written above survives unless the page is drawn again, so the counter tells a redraw
    // from a press that merely left the number alone.
    EXPECT_EQ(Counter(c.page) == "1/3", c.endRedraws);
    EXPECT_EQ(Clicks() - before, c.endClicks ? 1 : 0);
    // Opening the tab returns to product 3, from which a step forward has nowhere to go.
    open();
    move(1);
    EXPECT_EQ(list->PageId(c.page), 3) << "and at the last";
  }
}

TEST_F(ItemsListTest, TheProcessorPageClicksAtItsEndsAndColoursItsButtons) {
  EnterWith([](StateStore& s) { s.SetInt("ProcessorsAmount", 2); });
  list->OpenProcessorsList();
  EXPECT_EQ(Counter(catalogue::kCpu), "2/2");
  // Button 0 leads back and button 1 leads on. At the newest of two products only the way back is
  // open.
  EXPECT_EQ(list->CpuButtons[0]->color, list->ActiveColor);
  EXPECT_EQ(list->CpuButtons[1]->color, list->DisabledColor);
  const int before = Clicks();
  list->UpProcessorList();
  EXPECT_EQ(list->SelectedCpuId, 2);
  EXPECT_EQ(Clicks() - before, 1) << "the end clicks and changes nothing";
  // The first press goes from 2 to 1, the second is already at the end. Both click, which with the
  // earlier press at the other end makes 3.
  list->DownProcessorList();
  list->DownProcessorList();
  EXPECT_EQ(list->SelectedCpuId, 1);
  EXPECT_EQ(list->CpuButtons[0]->color, list->DisabledColor);
  EXPECT_EQ(list->CpuButtons[1]->color, list->ActiveColor);
  EXPECT_EQ(Clicks() - before, 3);
}

// On every page an arrow looks active exactly where it leads to another product: at the newest
// of three only the previous one, in the middle both, at the first only the next one, and with a
// single product neither, before and after each is pressed.
TEST_F(ItemsListTest, EveryPagesArrowsLookDisabledWhereTheyLeadNowhere) {
  EnterWith(ThreeOfEach);
  struct Case {
    int page;
    const char* open;
    // Operation and arguments are kept apart because the processors have one operation for each
    // direction, while the other kinds share one that takes -1 or 1.
    const char* back;  // the previous button's operation and its argument
    std::vector<std::string> backArgs;
    const char* on;
    std::vector<std::string> onArgs;
  };
  const Case cases[] = {
      {catalogue::kCpu, "OpenProcessorsList", "DownProcessorList", {}, "UpProcessorList", {}},
      {catalogue::kGpu, "OpenGpuList", "MoveGpuList", {"-1"}, "MoveGpuList", {"1"}},
      {catalogue::kMotherboard, "OpenMotherboardList", "MoveMotherboardsList", {"-1"}, "MoveMotherboardsList", {"1"}},
      {catalogue::kRAM, "OpenRAMList", "MoveRAMList", {"-1"}, "MoveRAMList", {"1"}},
      {catalogue::kPowerSupply, "OpenPowerSupplyList", "MovePowerSupplyList", {"-1"}, "MovePowerSupplyList", {"1"}},
      {catalogue::kDisk, "OpenDiskList", "MoveDiskList", {"-1"}, "MoveDiskList", {"1"}},
      {catalogue::kOS, "OpenOSList", "MoveOSList", {"-1"}, "MoveOSList", {"1"}},
      {catalogue::kLaptop, "OpenLaptopList", "MoveLaptopList", {"-1"}, "MoveLaptopList", {"1"}},
  };
  // The two arrows' looks, as "previous next".
  auto arrows = [&](int page) {
    std::string out;
    for (const char* which : {"PrevButton", "NextButton"}) {
      // The buttons are found by the kind's word and a suffix, as in "CpuPrevButton". A missing
      // button or an unknown colour gets a word of its own, so a failed comparison says which it
      // was.
      const cw::GameObject* o = Named(std::string(keys::KindWord(page)) + which);
      const auto* image = o ? o->GetComponent<cw::ui::Image>() : nullptr;
      const std::string look = !image                                  ? "missing"
                               : image->color == list->ActiveColor   ? "active"
                               : image->color == list->DisabledColor ? "disabled"
                                                                     : "other";
      out += (out.empty() ? "" : " ") + look;
    }
    return out;
  };
  auto call = [&](const char* op, const std::vector<std::string>& args) { cw::OpRegistry::Global().Call(*list, op, args); };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(keys::KindWord(c.page)));
    call(c.open, {});
    EXPECT_EQ(Counter(c.page), "3/3");
    EXPECT_EQ(arrows(c.page), "active disabled");
    call(c.back, c.backArgs);
    EXPECT_EQ(Counter(c.page), "2/3");
    EXPECT_EQ(arrows(c.page), "active active");
    call(c.back, c.backArgs);
    EXPECT_EQ(Counter(c.page), "1/3");
    EXPECT_EQ(arrows(c.page), "disabled active");
    call(c.back, c.backArgs);
    EXPECT_EQ(arrows(c.page), "disabled active") << "pressed where it leads nowhere";
  }
  // Lowers the amounts while the scene is running. Opening a tab reads the amount again, so no
  // restart is needed for the counter to become "1/1".
  for (int page = 0; page < catalogue::kPages; ++page) list->store->SetInt(keys::Amount(page), 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(keys::KindWord(c.page)) + " with one product");
    call(c.open, {});
    EXPECT_EQ(Counter(c.page), "1/1");
    EXPECT_EQ(arrows(c.page), "disabled disabled");
    // Both arrows are pressed, since either could step outside the single product or light the
    // other arrow.
    call(c.back, c.backArgs);
    call(c.on, c.onArgs);
    EXPECT_EQ(Counter(c.page), "1/1");
    EXPECT_EQ(arrows(c.page), "disabled disabled");
  }
}

TEST_F(ItemsListTest, AKindWithoutProductsShowsItsPanelSilently) {
  EnterWith([](StateStore& s) { s.SetInt("GpuAmount", 1); });
  OpenApp(7);
  EXPECT_TRUE(NoPanel(catalogue::kCpu)) << "the app opens on the processors, of which there are none";
  // Counted after the app is open, so the sounds of opening it do not matter. The three tabs below
  // have no products and must add none.
  const int before = Clicks();
  list->OpenDiskList();
  list->OpenOSList();
  list->OpenLaptopList();
  EXPECT_TRUE(NoPanel(catalogue::kDisk) && NoPanel(catalogue::kOS) && NoPanel(catalogue::kLaptop));
  EXPECT_EQ(Clicks(), before);
  list->OpenGpuList();
  EXPECT_FALSE(NoPanel(catalogue::kGpu));
  EXPECT_TRUE(Active("GpuPage"));
  EXPECT_FALSE(Active("DiskPage")) << "a tab shows its own page alone";
}

TEST_F(ItemsListTest, PagesShowTheirRecords) {
  // Keys that end in the product's number hold its record. For many parts the record holds only a
  // level, and the text comes from a table key that ends in that level: GpuClock1 is 2, so the row
  // shows GpuClockValue2, "900MHz".
  EnterWith([](StateStore& s) {
    s.SetInt("ProcessorsAmount", 1);
    s.SetString("CpuName1", "Zen");
    s.SetInt("CpuCoresNumber1", 8);
    s.SetInt("CpuBasicTactSpeed1", 3000);
    s.SetString("CpuRamType1", "DDR4");
    s.SetInt("CpuMaxRam1", 64);
    s.SetLong("CpuCopiesSold1", 1234567);
    s.SetLong("CpuBenefit1", -2500);
    s.SetFloat("CpuRating1", 7.5f);
    s.SetInt("CpuPopularity1", 40);
    s.SetInt("GpuAmount", 1);
    s.SetInt("GpuClock1", 2);
    s.SetString("GpuClockValue2", "900MHz");
    s.SetInt("RAMAmount", 1);
    s.SetString("RAMMemorySize1", "8gb");
    s.SetString("RAMMemorySizeValue0", "1gb");  // the table's text: the record's own text wins
    s.SetInt("MotherboardAmount", 1);
    s.SetInt("MotherboardSATAPorts1", 1);
    s.SetString("MotherboardSATAPortsValue1", "x4");
    s.SetInt("MotherboardSATASpeed1", 2);
    s.SetString("MotherboardSATASpeedValue2", "6gb/s");
    s.SetString("MotherboardSATASpeedTitle", "SATA speed");
    s.SetInt("OSAmount", 1);
    s.SetInt("OSDesign1", 3);
    s.SetInt("OSPoints1", 99);
    s.SetInt("PowerSupplyAmount", 1);
    s.SetInt("PowerSupplyPower1", 1);
    s.SetString("PowerSupplyPowerValue1", "450w");
  });
  // Content builds the texts of a page straight from the store, so no tab has to be opened for
  // these checks.
  const catalogue::PageContent cpu = list->Content(catalogue::kCpu, 1);
  EXPECT_EQ(cpu.rows[0], "Zen");
  EXPECT_EQ(cpu.rows[1], "Number of cores: 8");
  EXPECT_EQ(cpu.rows[2], "Base frequency: 3000mHz");
  EXPECT_EQ(cpu.rows[4], "RAM: DDR4");
  EXPECT_EQ(cpu.rows[6], "Maximum memory size: 64gb");
  EXPECT_EQ(cpu.rows[12], "Copies sold: 1,234,567");
  // A loss keeps its sign, with the thousands grouped as in a profit.
  EXPECT_EQ(cpu.rows[14], "Profit: -2,500$");
  EXPECT_EQ(cpu.rating, "Rating: 7.5/10");
  // The bar's fill is the rating over 10, here 7.5 / 10.
  EXPECT_FLOAT_EQ(cpu.ratingFill, 0.75f);
  EXPECT_EQ(cpu.popularity, "Popularity: 40%");

  const catalogue::PageContent gpu = list->Content(catalogue::kGpu, 1);
  EXPECT_EQ(gpu.rows[0], "No name");
  EXPECT_EQ(gpu.rows[2], "Clock speed: 900MHz");
  EXPECT_EQ(gpu.rows[3], "Memory type: 0") << "a level without its text shows the row's default";
  EXPECT_EQ(gpu.rows[5], "Bandwidth: 0gb/s");
  EXPECT_EQ(gpu.rows[8], "Max energy consumption: 0w");

  EXPECT_EQ(list->Content(catalogue::kRAM, 1).rows[2], "Memory size: 8gb");
  const catalogue::PageContent board = list->Content(catalogue::kMotherboard, 1);
  // This row joins two table texts, the ports and their speed, while the next row shows the speed
  // alone under the title from the store.
  EXPECT_EQ(board.rows[6], "x4 SATA 6gb/s");
  EXPECT_EQ(board.rows[7], "SATA speed: 6gb/s");
  EXPECT_EQ(board.rows[1], "Form factor: None");

  const catalogue::PageContent psu = list->Content(catalogue::kPowerSupply, 1);
  EXPECT_EQ(psu.rows[0], "None");
  EXPECT_EQ(psu.rows[1], "Power: 450w");
  EXPECT_EQ(psu.rows[2], "SATA cables: None");

  const catalogue::PageContent os = list->Content(catalogue::kOS, 1);
  // The stored design level 3 reads as 4; the next row has no stored level, counts as 0 and reads
  // as 1.
  EXPECT_EQ(os.rows[0], "Level: 4") << "a stored level shows one higher";
  EXPECT_EQ(os.rows[1], "Level: 1");
  EXPECT_EQ(os.rows[10], "99");
  // 99 / 25 is 3.96, and the fraction is dropped, not rounded.
  EXPECT_EQ(os.rows[12], "3$") << "the cost per copy is the points over 25, truncated";
  EXPECT_EQ(os.title, "No name");
  EXPECT_EQ(os.rating, "Rating: 1") << "an operating system's rating defaults to 1, without /10";
}

TEST_F(ItemsListTest, TheDiskPageTitlesItsRowsByTheDiskType) {
  EnterWith([](StateStore& s) {
    // Type 1 is an SSD. The first disk has no type stored, which reads as 0, an HDD.
    s.SetInt("DiskAmount", 2);
    s.SetInt("DiskType2", 1);
    s.SetInt("HDDSpeed1", 1);
    s.SetString("HDDSpeedValue1", "7200rpm");
    s.SetString("SSDReadingSpeedValue0", "500mb/s");
  });
  list->OpenDiskList();
  // Disk 2 has no reading speed level of its own, so it uses level 0 and that level's text. Rows 3
  // and 4 change their titles with the disk type, so stepping back to disk 1 must rewrite both the
  // title and the value.
  EXPECT_EQ(Row(catalogue::kDisk, 3), "Reading speed: 500mb/s");
  EXPECT_EQ(Row(catalogue::kDisk, 4), "Writing speed: None");
  list->MoveDiskList(-1);
  EXPECT_EQ(Row(catalogue::kDisk, 3), "Speed: 7200rpm");
  EXPECT_EQ(Row(catalogue::kDisk, 4), "Cache memory: None");
}

// A laptop of the player's: own processor and memory, a rival graphics card, one extra disk.
void OneLaptop(StateStore& s, int laptops = 1) {
  // Only the amount depends on the argument; the keys below describe laptop 1 whatever its value.
  // A second laptop starts without a record of its own.
  s.SetInt("LaptopAmount", laptops);
  // The battery is a level as well: level 2 points to the table value 60 on the next line, which
  // is the capacity used for the hours.
  s.SetInt("LaptopBattery1", 2);
  s.SetInt("LaptopBatteryIntValue2", 60);
  s.SetInt("LaptopEnergyConsumption1", 45);
  s.SetInt("LaptopCamera1", 1);
  s.SetString("LaptopCameraValue1", "webcam");
  s.SetString("LaptopCameraResolutionValue0", "720p");
  s.SetInt("LaptopTouchID1", 1);
  s.SetInt("LaptopDiskAmount1", 1);
  // A company of -1 means the player's own product, and the component then counts from 0, so
  // component 0 is processor 1. Slot 3 is the main disk and slot 5 the first extra one, where
  // component 1 is disk 2, "Second".
  s.SetInt("Laptop1ComponentCompany0", -1);
  s.SetInt("Laptop1Component0", 0);
  s.SetInt("ProcessorsAmount", 1);
  s.SetInt("CpuCoresNumber1", 8);
  s.SetInt("CpuBasicTactSpeed1", 3000);
  s.SetInt("CpuMaximumTactSpeed1", 4000);
  s.SetString("CpuRamType1", "DDR4");
  s.SetInt("CpuRamChannels1", 2);
  s.SetInt("CpuMaxRam1", 64);
  s.SetInt("CpuRamSpeedMax1", 3200);
  // The first key is this processor's own cost. The two without a product number are the kind's
  // top costs, and the larger, 100, is what the cost of 25 is measured against.
  s.SetInt("CpuProductionCost1", 25);
  s.SetInt("CpuProductionCost", 100);
  s.SetInt("CpuMaxProductionCost", 40);
  // Each title is set to its own key word, so the description shows which title was put before
  // which figure.
  const char* titles[] = {"CpuCores", "BasicTactSpeed", "MaximumTactSpeed", "CpuRamType", "RamChannels", "CpuMaxRam", "MaxRamSpeed"};
  for (const char* t : titles) s.SetString(keys::Tech(t, "Title"), t);
  // A rival's part takes two steps to name: company 2 leads through GpuCompanyName2 to company
  // name 4, "Rival", and component 7 is the market entry whose name is "R9".
  s.SetInt("Laptop1ComponentCompany1", 2);
  s.SetInt("Laptop1Component1", 7);
  s.SetInt("GpuCompanyName2", 4);
  s.SetString("CompanyName4", "Rival");
  s.SetString("TimeNewName7", "R9");
  // The numbered texts make it visible which of the eleven characteristics the browser picks and
  // in what order.
  for (int k = 1; k <= 11; ++k) s.SetString(keys::Entry(7, "Characteristic", k), "c" + std::to_string(k));
  s.SetInt("TimeNewProductionCost7", 50);
  s.SetInt("GpuProductionCost", 50);
  s.SetInt("Laptop1ComponentCompany3", -1);
  s.SetInt("Laptop1Component3", 0);
  s.SetInt("Laptop1ComponentCompany5", -1);
  s.SetInt("Laptop1Component5", 1);
  s.SetInt("DiskAmount", 2);
  s.SetString("DiskName1", "First");
  s.SetString("DiskName2", "Second");
}

TEST_F(ItemsListTest, TheLaptopPageShowsItsRowsAndLamps) {
  EnterWith([](StateStore& s) {
    OneLaptop(s);
    // Its ports, one without its table's text; and its money, at a loss so far.
    s.SetInt("LaptopUSB-A1", 1);
    s.SetInt("LaptopMiniJack1", 1);
    // The key stems contain a hyphen and are joined to "Title", "Value" and a level like the other
    // table keys.
    for (auto [stem, title] : {std::pair{"LaptopUSB-A", "USB-A ports"}, std::pair{"LaptopUSB-C", "USB-C ports"},
                               std::pair{"LaptopHDMI", "HDMI port"}, std::pair{"LaptopMiniJack", "Headphone jack"}})
      s.SetString(std::string(stem) + "Title", title);
    s.SetString("LaptopUSB-AValue1", "x2");
    s.SetString("LaptopUSB-CValue0", "x1");
    // The store already has a text for this level, so it has to be removed for the row to fall
    // back to "No".
    s.DeleteKey("LaptopHDMIValue0");
    s.SetString("LaptopMiniJackValue1", "x1");
    s.SetInt("LaptopPrice1", 1250);
    s.SetInt("LaptopProductionCost1", 830);
    s.SetLong("LaptopCopiesSold1", 1234567);
    s.SetLong("LaptopEarned1", 1543208750);
    s.SetLong("LaptopBenefit1", -52000);
  });
  list->OpenLaptopList();
  EXPECT_EQ(Row(catalogue::kLaptop, 0), "Camera: webcam 720p");
  EXPECT_EQ(Row(catalogue::kLaptop, 3), "Up to 5.3 hours of battery life") << "60 / 45 x 4 = 5.33";
  // The rows after the first four, in page order. USB-A has level 1 and shows "x2"; USB-C has no
  // level stored, so it takes the text of level 0, "x1".
  const std::vector<std::string> rows{"USB-A ports: x2", "USB-C ports: x1", "HDMI port: No",       "Headphone jack: x1",
                                      "Price: 1250$",    "Production cost: 830$", "Copies sold: 1,234,567",
                                      "Earned: 1,543,208,750$", "Profit: -52,000$"};
  for (size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(Row(catalogue::kLaptop, 4 + r), rows[r]) << "row " << 4 + r;
  // The lamp is green for a function the laptop has, here the one stored as LaptopTouchID1, and
  // red for a function without a stored value.
  EXPECT_EQ(list->LaptopSpecialFunction[1]->color, (cw::ui::Color{0.4f, 1, 0.4f, 1}));
  EXPECT_EQ(list->LaptopSpecialFunction[0]->color, (cw::ui::Color{1, 0.4f, 0.4f, 1}));
}

TEST_F(ItemsListTest, TheBrowserDescribesOwnAndRivalParts) {
  EnterWith([](StateStore& s) { OneLaptop(s); });
  const catalogue::ComponentDetails cpu = list->Details(1, 0);
  EXPECT_EQ(cpu.description,
            "CpuCores: 8, BasicTactSpeed: 3000mHz, MaximumTactSpeed: 4000mHz, CpuRamType: DDR4, RamChannels: 2, CpuMaxRam: 64gb, "
            "MaxRamSpeed: 3200mHz");
  EXPECT_FLOAT_EQ(cpu.fills[0], 0.5f) << "a quarter of the market's top cost fills half the first bar";
  // The two bars share one scale, each covering half of it, so the second stays empty until the
  // cost passes half of the top cost.
  EXPECT_FLOAT_EQ(cpu.fills[1], 0.0f);
  const catalogue::ComponentDetails gpu = list->Details(1, 1);
  EXPECT_EQ(gpu.name, "Rival R9");
  // A graphics card leaves out characteristics 6, 9 and 10.
  EXPECT_EQ(gpu.description, "c1, c2, c3, c4, c5, c7, c8, c11");
  EXPECT_FLOAT_EQ(gpu.fills[0], 1.0f);
  EXPECT_FLOAT_EQ(gpu.fills[1], 1.0f) << "a part at the top cost fills both";

  // The disk chooser: the second disk stays chosen across the memory button.
  list->OpenLaptopList();
  list->SelectLaptopDisk(1);
  EXPECT_EQ(list->ComponentPreviewName->text, "Second");
  // One extra disk beside the main one makes indices 0 and 1 valid. Index 2 is refused and the
  // earlier choice stays.
  list->SelectLaptopDisk(2);
  EXPECT_EQ(list->LaptopSelectedDisk, 1) << "a disk the laptop lacks cannot be chosen";
  EXPECT_FLOAT_EQ(list->LaptopDiskButtons[2]->color.a, 0.0f);
  EXPECT_FLOAT_EQ(list->LaptopDiskButtons[1]->color.a, 0.4f);
  // Component 2 is the memory and 3 the disk. Coming back to the disk must show the chosen one,
  // not start again at the main disk.
  list->SelectLaptopComponent(2);
  list->SelectLaptopComponent(3);
  EXPECT_EQ(list->ComponentPreviewName->text, "Second");
}

TEST_F(ItemsListTest, DamagedLaptopRecordsShowSoundValues) {
  EnterWith([](StateStore& s) {
    OneLaptop(s, 2);
    // The battery hours divide by this value. With 0 there is no result to show, so the row prints
    // a dash in place of the number.
    s.SetInt("LaptopEnergyConsumption1", 0);  // a record without its energy
    s.SetInt("CpuProductionCost", 0);         // nor the kind's top costs
    s.SetInt("CpuMaxProductionCost", 0);
    // The number of extra disks decides what can be chosen; a leftover component in the slot does
    // not count by itself.
    s.SetInt("LaptopDiskAmount1", 0);  // laptop 1 has no extra disk, though its slot 5 names one
    s.SetInt("LaptopDiskAmount2", 1);
    s.SetInt("GpuCompanyName2", 99);  // a maker's index beyond the rival names
    s.SetString("CompanyName0", "First");
  });
  // Maker 99 has no name, so the browser falls back to company name 0.
  EXPECT_EQ(list->Details(1, 1).name, "First R9");
  EXPECT_EQ(list->Content(catalogue::kLaptop, 1).rows[3], "Up to — hours of battery life");
  const catalogue::ComponentDetails cpu = list->Details(1, 0);
  // With both top costs at 0 the divisor becomes 1, and a cost of 25 then runs past the end of the
  // scale, so both bars are held at full.
  EXPECT_FLOAT_EQ(cpu.fills[0], 1.0f) << "a cost of 25 against nothing measures against 1";
  EXPECT_FLOAT_EQ(cpu.fills[1], 1.0f);

  // The second disk chosen on laptop 2 is not carried to laptop 1, which has no second disk.
  list->OpenLaptopList();
  // The tab opens on laptop 2, the newest, which has one extra disk, so this choice is valid until
  // the page moves to laptop 1.
  list->SelectLaptopDisk(1);
  ASSERT_EQ(list->LaptopSelectedDisk, 1);
  list->MoveLaptopList(-1);
  EXPECT_EQ(list->LaptopSelectedDisk, 0);
  EXPECT_FLOAT_EQ(list->LaptopDiskButtons[1]->color.a, 0.0f) << "nor is a missing disk's button lit";
  // With the choice back at 0, the disk button shows the main disk from slot 3.
  list->SelectLaptopComponent(3);
  EXPECT_EQ(list->ComponentPreviewName->text, "First");
}

// Extreme figures of an edited record are drawn within what they can be.
TEST_F(ItemsListTest, ADamagedRecordsFiguresAreDrawnWithinTheirRanges) {
  EnterWith([](StateStore& s) {
    OneLaptop(s, 2);
    for (int n : {1, 2}) {
      s.SetInt("LaptopPrice" + std::to_string(n), -1);
      // Written as a subtraction because 2147483648 does not fit an int, so the lowest int cannot
      // be written as one negated int literal.
      s.SetInt("LaptopProductionCost" + std::to_string(n), -2147483647 - 1);
      s.SetLong("LaptopCopiesSold" + std::to_string(n), -5);
      // The lowest 64-bit value has no positive counterpart, so it must be raised to 0 and not
      // negated for display.
      s.SetLong("LaptopEarned" + std::to_string(n), INT64_MIN);
    }
    s.SetFloat("LaptopRating1", 3.4028235e+38f);
    s.SetInt("LaptopPopularity1", -7);
    // Comparisons with NaN are false, so a plain range check can let it through; it has to end up
    // as a rating of 0.
    s.SetFloat("LaptopRating2", std::nanf(""));
    s.SetInt("LaptopPopularity2", 2147483647);
  });
  const catalogue::PageContent first = list->Content(catalogue::kLaptop, 1);
  EXPECT_EQ(first.rating, "Rating: 10/10");
  EXPECT_FLOAT_EQ(first.ratingFill, 1.0f);
  EXPECT_EQ(first.popularity, "Popularity: 0%");
  const std::vector<std::string> rows{"Price: 0$", "Production cost: 0$", "Copies sold: 0", "Earned: 0$"};
  // These four rows start at row 8, after the ports. The profit in the row after them is left out,
  // because it may be negative.
  for (size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(first.rows[8 + r], rows[r]) << "row " << 8 + r;
  const catalogue::PageContent second = list->Content(catalogue::kLaptop, 2);
  EXPECT_EQ(second.rating, "Rating: 0/10");
  // A popularity far above 100 fills the bar exactly and does not run past it.
  EXPECT_FLOAT_EQ(second.popularityFill, 1.0f);
}

// A price and a production cost below zero in an edited record show as none on every kind's page,
// as its tab draws it.
TEST_F(ItemsListTest, EveryKindsPageHoldsADamagedPriceAndProductionCost) {
  EnterWith([](StateStore& s) {
    // The keys are built from the page number, so one loop writes the same two figures for each
    // kind.
    for (int page = 0; page < catalogue::kPages; ++page) {
      s.SetInt(keys::Amount(page), 1);
      s.SetInt(keys::Product(page, "Price", 1), -5);
      s.SetInt(keys::Product(page, "ProductionCost", 1), -2147483647 - 1);
    }
  });
  struct Case {
    int page;
    const char* open;
    // Row numbers differ by kind, and the laptop has its price before its cost. SIZE_MAX marks a
    // kind whose cost row does not come from the stored production cost.
    size_t cost, price;  // their rows; the operating system's cost follows its points
  };
  const Case cases[] = {
      {catalogue::kCpu, "OpenProcessorsList", 10, 11},  {catalogue::kGpu, "OpenGpuList", 9, 10},
      {catalogue::kMotherboard, "OpenMotherboardList", 9, 10}, {catalogue::kRAM, "OpenRAMList", 6, 7},
      {catalogue::kPowerSupply, "OpenPowerSupplyList", 7, 8}, {catalogue::kDisk, "OpenDiskList", 5, 6},
      {catalogue::kOS, "OpenOSList", SIZE_MAX, 11},       {catalogue::kLaptop, "OpenLaptopList", 9, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(keys::KindWord(c.page)));
    cw::OpRegistry::Global().Call(*list, c.open, {});
    ASSERT_EQ(Counter(c.page), "1/1");
    if (c.cost != SIZE_MAX) {
      EXPECT_EQ(Row(c.page, c.cost), "Production cost: 0$");
    }
    // The operating system's row holds the bare amount, without the title in front that the other
    // kinds have.
    EXPECT_EQ(Row(c.page, c.price), c.page == catalogue::kOS ? "0$" : "Price: 0$");
  }
}

TEST_F(ItemsListTest, ZoomAndScreenSwitchIgnoreAPressWhileTheyMove) {
  EnterWith([](StateStore& s) { OneLaptop(s); });
  list->OpenLaptopList();
  list->FullScreenClick();
  // If this press were taken, it would undo the first and the page would leave full screen again.
  list->FullScreenClick();
  EXPECT_TRUE(list->InFullScreen) << "the second press falls within the zoom's lock";
  // Sixty frames are about a second, enough for the zoom to end and give up its lock, after which
  // the next press works again.
  Frame(60);
  EXPECT_FALSE(list->InFullScreenAnim);
  list->FullScreenClick();
  EXPECT_FALSE(list->InFullScreen);

  list->SelectLaptopPreviewMode(2);
  EXPECT_TRUE(list->LaptopStage->FindChild("LaptopSidesView")->activeSelf());
  EXPECT_FALSE(list->LaptopStage->FindChild("LaptopFrontView")->activeSelf()) << "one view at a time";
  list->SelectLaptopPreviewMode(7);
  // An unknown view number is ignored, so the view chosen before stays.
  EXPECT_EQ(list->LaptopPreviewMode, 2) << "no such view";

  list->OnClick();
  // The second press comes while the first still changes the colour. It is dropped, otherwise the
  // laptop would be off again.
  list->OnClick();
  EXPECT_TRUE(list->LaptopOn);
  Frame(30);  // half a second: the colour change has ended
  EXPECT_FALSE(list->InOnAnim);
  EXPECT_EQ(list->LaptopOnButton->color, (cw::ui::Color{0, 1, 0, 1}));
  list->OnClick();
  EXPECT_FALSE(list->LaptopOn);
}

TEST(ProductPreviewTest, ARecordReadsBackAsTheDesignItWasDrawnFrom) {
  // A bare runtime with nothing but a store in its scene is enough, because RecordLook reads the
  // design from the store's keys alone.
  cw::TestServices ts;
  cw::Runtime rt(std::move(ts.services));
  StateStore& s = *rt.NewEmptyScene().CreateObject("S")->AddComponent<StateStore>();
  s.SetInt("CpuDesign1", 2);
  s.SetInt("CpuMarkingFont1", -4);  // damaged: below the first font
  // The key holds the product number, then the colour's index, then the channel: product 1, colour
  // 0, red.
  s.SetFloat("Cpu1Color0R", 0.5f);
  s.SetInt("GpuFansNumber1", 1);
  s.SetInt("GpuBacklight1", 1);
  const design::Look cpu = design::RecordLook(s, creation::kCpu, 1);
  // The stored 2 becomes level 1, since levels count from 0. The font of -4 on the next line is
  // raised to the first font, 0.
  EXPECT_EQ(cpu.levels[10], 1) << "the processor's box design is kept counting from 1";
  EXPECT_EQ(cpu.levels[9], 0);
  // Fatal, because the next check reads the first colour.
  ASSERT_EQ(cpu.colors.size(), 6u);
  EXPECT_EQ(cpu.colors[0], (cw::ui::Color{0.5f, 1, 0, 1})) << "missing channels read 1, a processor's blue 0";
  EXPECT_EQ(design::RecordLook(s, creation::kGpu, 1).colors[0], (cw::ui::Color{1, 1, 1, 1}));
  const design::Look gpu = design::RecordLook(s, creation::kGpu, 1);
  // These two levels are taken as stored, without the subtraction that the processor's box design
  // needs.
  EXPECT_EQ(gpu.levels[8], 1);
  EXPECT_EQ(gpu.levels[11], 1);
}

// A part anywhere under `root`, by name.
cw::GameObject* Part(cw::GameObject* root, const std::string& name) {
  // Searches depth first: a child is compared, then everything below it, before its next sibling.
  // The root itself is not compared, and null means that no part has the name.
  for (size_t i = 0; i < root->ChildCount(); ++i) {
    cw::GameObject* c = root->Child(i);
    if (c->name == name) return c;
    if (cw::GameObject* f = Part(c, name)) return f;
  }
  return nullptr;
}

TEST_F(ItemsListTest, APictureFromADamagedRecordKeepsItsPartsOnTheBox) {
  // Design and form factor are used to look up the sizes of the drawn parts, so numbers this large
  // must be brought back into range before a picture is made.
  EnterWith([](StateStore& s) {
    s.SetInt("ProcessorsAmount", 1);
    s.SetInt("CpuDesign1", 1000);  // far beyond the four box designs
    s.SetInt("MotherboardAmount", 1);
    s.SetInt("MotherboardFormFactor1", 500);
  });
  // Opening a tab draws the product's picture into that page's preview, which the loop below then
  // searches.
  list->OpenProcessorsList();
  list->OpenMotherboardList();
  struct Case {
    int page;
    const char* part;
  };
  for (const Case& c : {Case{catalogue::kCpu, "Lid"}, Case{catalogue::kMotherboard, "Board"}}) {
    cw::GameObject* part = Part(list->Previews[static_cast<size_t>(c.page)].get(), c.part);
    ASSERT_NE(part, nullptr) << c.part;
    // A size of zero or less would hide the part, and one of 400 or more would spill over the
    // picture, so both ends are checked.
    const cw::ui::Vec2 size = part->GetComponent<cw::ui::RectTransform>()->sizeDelta;
    EXPECT_GT(size.x, 0) << c.part;
    EXPECT_LT(size.x, 400) << c.part << " stays within the picture";
  }
}

}  // namespace

namespace {

// A record without its name prints "None" where the name goes on the product and its box, as the
// catalogue's rows do for a missing text; a processor's marking stays blank.
TEST_F(ItemsListTest, APictureOfAProductWithoutANamePrintsNone) {
  EnterWith([](StateStore& s) {
    // Only the amounts are stored, so each kind has a product 1 without a name or any other field.
    for (int page = 0; page < catalogue::kPages; ++page) s.SetInt(keys::Amount(page), 1);
  });
  // Each tab has to be opened once, because its picture is made from the record when the page is
  // shown.
  list->OpenProcessorsList();
  list->OpenGpuList();
  list->OpenMotherboardList();
  list->OpenRAMList();
  list->OpenPowerSupplyList();
  list->OpenDiskList();
  for (int page : {catalogue::kCpu, catalogue::kGpu, catalogue::kMotherboard, catalogue::kRAM, catalogue::kPowerSupply,
                   catalogue::kDisk}) {
    // The box is found first and the text looked up beneath it, since other parts of the picture
    // may carry a text of the same name.
    cw::GameObject* box = Part(list->Previews[static_cast<size_t>(page)].get(), "Box");
    ASSERT_NE(box, nullptr) << page;
    cw::GameObject* text = Part(box, "Text");
    ASSERT_NE(text, nullptr) << page;
    // The processor's box text stays empty, while the other five kinds print "None".
    EXPECT_EQ(text->GetComponent<cw::ui::Text>()->text, page == catalogue::kCpu ? "" : "None") << page;
  }
}

}  // namespace
