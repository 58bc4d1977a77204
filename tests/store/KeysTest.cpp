// The key catalogue spells every family the way the save file has always written it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "store/Keys.h"
#include "store/StoreFixture.h"

namespace {

using keys::CellField;
using keys::ProjectField;

TEST(KeysTest, EachFamilySpellsItsDocumentedKeys) {
  struct Case {
    std::string got;
    const char* want;
  } cases[] = {
      {keys::OfKind(keys::kCpu, "OfficeLevel"), "CpuOfficeLevel"},
      {keys::OfKind("PowerSupply", "TotalEarned"), "PowerSupplyTotalEarned"},
      {keys::Product(keys::kGpu, "Price", 3), "GpuPrice3"},
      {keys::Product(keys::kLaptop, "CopiesSold", 1234), "LaptopCopiesSold1234"},
      {keys::Product("Disk", "Name", 10), "DiskName10"},
      {keys::Indexed("OfficeRent", 4), "OfficeRent4"},
      {keys::KindIndexed(keys::kRAM, "CompanyName", 0), "RAMCompanyName0"},
      {keys::Amount(keys::kCpu), "ProcessorsAmount"},
      {keys::Amount("Cpu"), "ProcessorsAmount"},
      {keys::Amount(keys::kGpu), "GpuAmount"},
      {keys::Amount(keys::kOS), "OSAmount"},
      {keys::Amount("Laptop"), "LaptopAmount"},
      {keys::Project(keys::kMotherboard, ProjectField::Name), "MotherboardCurrentProjectName"},
      {keys::Project(keys::kRAM, ProjectField::NeededPoints), "RAMCurrentProjectNeededPoints"},
      {keys::Project("Disk", ProjectField::GeneratedPoints), "DiskCurrentProjectGeneratedPoints"},
      {keys::ResearchPoints(keys::kOS), "OSResearchPoints"},
      {keys::Cell(keys::kCpu, CellField::Available, 0), "CpuCellAvailable0"},
      {keys::Cell(keys::kGpu, CellField::Bought, 1), "GpuCell1"},
      {keys::Cell(keys::kLaptop, CellField::Id, 2), "LaptopCellId2"},
      {keys::Cell(keys::kDisk, CellField::DailyEarned, 2), "DiskDailyEarnedCell2"},
      {keys::Cell(keys::kPowerSupply, CellField::TotalEarned, 0), "PowerSupplyTotalEarnedCell0"},
      {keys::Tech("LaptopCooling", "IntValue", 4), "LaptopCoolingIntValue4"},
      {keys::Tech("HDDSpeed", "ResearchPrice", 0), "HDDSpeedResearchPrice0"},
      {keys::Tech("GpuClock", "Level"), "GpuClockLevel"},
      {keys::Entry("Name", 12), "TimeNewName12"},
      {keys::Entry(12, "Characteristic", 3), "TimeNew12Characteristic3"},
      {keys::Entry("Raiting", 100000), "TimeNewRaiting100000"},
      {keys::Channel(keys::ProductPart(keys::kGpu, 3, "Color", 1), 'R'), "Gpu3Color1R"},
      {keys::Channel("TextColor", 'A'), "TextColorA"},
      {keys::Template(keys::kGpu, "FontSize"), "GpuDesignTemplateFontSize"},
      {keys::Template("Laptop", "BackLogo"), "LaptopDesignTemplateBackLogo"},
      {keys::Template(keys::kCpu, "", 9), "CpuDesignTemplate9"},
      {keys::Template(keys::kRAM, "Color", 1), "RAMDesignTemplateColor1"},
      {keys::MaxValue(keys::kGpu, 4, "GpuMemoryBus"), "GpuMaxValue4"},
      {keys::MaxValue(keys::kDisk, 2, "HDDSpeed"), "DiskMaxHDDSpeed"},
      {keys::MaxValue(keys::kLaptop, 29, "LaptopCooling"), "LaptopMaxValue29"},
      {keys::Snapshot("Month", "Balance", 4), "MonthBalance4"},
      {keys::Snapshot("Year", "TotalEarned", 0), "YearTotalEarned0"},
      {keys::HistoryFigure(2, "Cpu", "TotalEarned"), "Save2CpuTotalEarned"},
      {keys::HistoryFigure(0, "", "TotalSpent"), "Save0TotalSpent"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(KeysTest, KindsKeepTheirOrderWordsAndIcons) {
  const char* words[] = {"Cpu", "Gpu", "Motherboard", "RAM", "PowerSupply", "Disk", "OS", "Laptop"};
  for (int k = 0; k < keys::kKinds; ++k) {
    EXPECT_EQ(keys::KindWord(k), words[k]);
    EXPECT_EQ(keys::KindIndex(words[k]), k);
    EXPECT_EQ(std::string(keys::kKindIcons[static_cast<size_t>(k)]).rfind("Icons/", 0), 0u);
  }
  EXPECT_EQ(keys::KindIndex("Special"), -1);
  EXPECT_EQ(keys::Amount("Special"), "");
}

// The studio and the research app number the motherboard's characteristics differently; saves and
// tables index both.
TEST(KeysTest, TheTwoMotherboardOrdersDifferOnlyInTheSataAndVideoRows) {
  const char* studio[] = {"MotherboardFormFactor", "MotherboardMemorySlots", "MotherboardMemoryType",
                          "MotherboardMemoryChannels", "MotherboardMemoryClock", "MotherboardMaxMemory",
                          "MotherboardVideoSlots", "MotherboardSATAPorts", "MotherboardSATASpeed",
                          "MotherboardBoxDesign", "MotherboardBoxFont"};
  const char* research[] = {"MotherboardFormFactor", "MotherboardMemorySlots", "MotherboardMemoryType",
                            "MotherboardMemoryChannels", "MotherboardMemoryClock", "MotherboardMaxMemory",
                            "MotherboardSATAPorts", "MotherboardSATASpeed", "MotherboardVideoSlots",
                            "MotherboardBoxDesign", "MotherboardBoxFont"};
  for (size_t i = 0; i < 11; ++i) {
    EXPECT_EQ(keys::kStudioMotherboardKeys[i], studio[i]) << i;
    EXPECT_EQ(keys::kResearchMotherboardKeys[i], research[i]) << i;
  }
}

// A key is put together on the stack; one longer than the room there spills and still reads whole.
TEST(KeysTest, ComposesKeysOfAnyLength) {
  const std::string stem(78, 's');
  struct Case {
    std::string made, expected;
  } cases[] = {
      {keys::Text("CpuCores", "Value", 7), "CpuCoresValue7"},
      {keys::Text("GpuClock", "IntValue", 1234567), "GpuClockIntValue1234567"},
      {keys::Text("RamChannelsValue", "", -1), "RamChannelsValue-1"},
      {keys::Entry(606, "Characteristic", 13), "TimeNew606Characteristic13"},
      {keys::Text("LaptopUSB-A", "Title"), "LaptopUSB-ATitle"},
      // Past the room on the stack: the number, then the second part.
      {keys::Text(stem, "", 123), stem + "123"},
      {keys::Text(stem, "Value", 5), stem + "Value5"},
      {keys::Tech(std::string(100, 'x'), "ResearchPrice", 123456), std::string(100, 'x') + "ResearchPrice123456"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.made, c.expected);
}

// The laptop's two orders name the same 32 characteristics, each once: a key misspelt in one of
// them would read and write another key than the other.
TEST(KeysTest, TheTwoLaptopOrdersHoldTheSameCharacteristics) {
  std::vector<std::string_view> studio(keys::kStudioLaptopKeys.begin(), keys::kStudioLaptopKeys.end());
  std::vector<std::string_view> research(keys::kResearchLaptopKeys.begin(), keys::kResearchLaptopKeys.end());
  std::sort(studio.begin(), studio.end());
  std::sort(research.begin(), research.end());
  EXPECT_EQ(std::adjacent_find(studio.begin(), studio.end()), studio.end());
  EXPECT_EQ(studio, research);
  EXPECT_NE(keys::kStudioLaptopKeys, keys::kResearchLaptopKeys);
}

// A kind's technology stems as its products' fields: the kind word goes, blanks stay blank, and
// the field makes the product's key.
TEST(KeysTest, StemsBecomeProductFields) {
  static constexpr std::array<std::string_view, 3> stems{"GpuClock", "", "GpuRTX"};
  static constexpr auto fields = keys::Fields(keys::kGpu, stems);
  static_assert(fields[0] == "Clock" && fields[1].empty() && fields[2] == "RTX");
  EXPECT_EQ(keys::Product(keys::kGpu, fields[0], 3), "GpuClock3");
  static constexpr auto laptop = keys::Fields(keys::kLaptop, keys::kStudioLaptopKeys);
  EXPECT_EQ(keys::Product(keys::kLaptop, laptop[23], 2), "LaptopUSB-A2");
}

struct KeysStoreTest : cw::test::StoreFixture {};

// A fixed key reads and writes the map of its type, so a long is never read from the int map.
TEST_F(KeysStoreTest, AFixedKeyUsesTheMapOfItsType) {
  StateStore& s = *MakeStore();
  s.SetInt("Balance", 7);
  s.Set(keys::Balance, int64_t{5'000'000'000});
  EXPECT_EQ(s.GetLong("Balance", 0), 5'000'000'000);
  EXPECT_EQ(s.Get(keys::Balance, 0), 5'000'000'000);
  EXPECT_EQ(s.GetInt("Balance", 0), 7);
  EXPECT_EQ(s.Get(keys::year, 2012), 2012);
  s.Set(keys::CompanyName, "Hiper X");
  EXPECT_EQ(s.Get(keys::CompanyName, ""), "Hiper X");
  // The sum, the colour and the store ref of a fixed key are the ones of its spelling.
  s.Add(keys::Gems, 3, 10);
  s.Add(keys::Gems, 2);
  EXPECT_EQ(s.GetInt("Gems", 0), 15);
  EXPECT_EQ(s.Get(keys::DevUtileColor), (StoreColor{1, 1, 1, 1}));
  s.Set(keys::DevUtileColor, StoreColor{0.5f, 0.25f, 1, 1});
  EXPECT_EQ(s.GetColor("DevUtileColor"), (StoreColor{0.5f, 0.25f, 1, 1}));
  StateStore::LongRef fans{keys::Fans};
  s.SetLong(fans, 42);
  EXPECT_EQ(s.Get(keys::Fans, 0), 42);
}

}  // namespace
