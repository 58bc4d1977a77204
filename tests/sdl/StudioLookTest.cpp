// The design studio's wizards in pictures, through the headless driver: each of the six kinds is
// opened from the studio, named, and two of its pages are shot, in English and in Russian; every
// picture shows the product's preview drawn in its box.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/DriverScript.h"
#include "support/HeadlessRun.h"
#include "support/TempDir.h"

namespace {

struct Wizard {
  const char *word, *nameInput;
  std::vector<int> pages;  // the two pages shot
};
const std::vector<Wizard> kWizards{{"Cpu", "processorNameInput", {1, 5}},      {"Gpu", "GpuNameInput", {4, 6}},
                                   {"Motherboard", "MotherboardNameInput", {1, 4}}, {"RAM", "RAMNameInput", {1, 3}},
                                   {"PowerSupply", "PowerSupplyNameInput", {2, 3}}, {"Disk", "DiskNameInput", {1, 2}}};

std::string Shot(const std::string& dir, const Wizard& w, int page) { return dir + "/" + w.word + "-" + std::to_string(page) + ".png"; }

std::string TourScript(int language, const std::string& shots) {
  std::string s = cw::test::NewGameScript("Studio Works", 1);
  s.replace(s.find("FirstLanguageButton0"), 20, "FirstLanguageButton" + std::to_string(language));
  s += "click DailyRewardCloseButton\n"
       "call AppsController.Download 1\n"
       "seconds 3\n"
       "click AppBgIcons1\n"
       "seconds 2\n";
  for (const Wizard& w : kWizards) {
    s += std::string("click ") + w.word + "CreationButton\nseconds 1\n";
    s += std::string("type ") + w.nameInput + " \"Nova\"\nclick " + w.word + "ApplyNameButton\n";
    int at = 0;
    for (int page : w.pages) {
      for (; at < page; ++at) s += std::string("click ") + w.word + "PageNextButton\nseconds 1\n";
      s += "screenshot " + Shot(shots, w, page) + "\n";
    }
    s += std::string("click ") + w.word + "CancelButton\nseconds 1\n";
  }
  return s;
}

// How far a pixel of the picture is from a colour, the largest channel difference.
int Distance(SDL_Surface* s, int x, int y, uint32_t rgb) {
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* p = static_cast<const uint8_t*>(c->pixels) + y * c->pitch + x * 4;
  const int d = std::max({std::abs(p[0] - static_cast<int>((rgb >> 16) & 0xFF)), std::abs(p[1] - static_cast<int>((rgb >> 8) & 0xFF)),
                          std::abs(p[2] - static_cast<int>(rgb & 0xFF))});
  SDL_FreeSurface(c);
  return d;
}

TEST(StudioLook, TwoPagesOfEveryWizardShowTheProductsPreview) {
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    cw::test::TempDir dir;
    const std::string shots = dir / "shots";
    std::system(("mkdir -p " + shots).c_str());
    std::string log;
    ASSERT_EQ(cw::test::RunHeadless(dir, TourScript(language, shots), log), 0) << log;
    for (const Wizard& w : kWizards)
      for (int page : w.pages) {
        SDL_Surface* s = IMG_Load(Shot(shots, w, page).c_str());
        ASSERT_NE(s, nullptr) << w.word << page;
        EXPECT_EQ(s->w, 1280);
        // The middle of the product, left of its retail box, is not the preview's dark ground.
        EXPECT_GT(Distance(s, 946, 272, 0x26334D), 12) << w.word << page;
        SDL_FreeSurface(s);
      }
  }
}

}  // namespace
