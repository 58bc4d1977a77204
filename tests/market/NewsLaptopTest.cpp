// A rival laptop's card in the news: its maker's look, the drawn laptop, the disk buttons and each
// component's summary with its cost bars.
#include "market/News.h"

#include "simulation/MainSceneFixture.h"

namespace {

struct NewsLaptop : MainSceneFixture {
  News* news = nullptr;
  void SetUp() override {
    MainSceneFixture::SetUp();
    Enter([](StateStore& s) {
      // Entry 4 is a laptop by company 17 with two disks; its parts are entries 1 (processor) and
      // 2, 3 (disks).
      s.SetInt("TimeNewType4", 7);
      s.SetInt("TimeNewCompany4", 17);
      s.SetInt("TimeNewLaptopDiskAmount4", 1);
      s.SetInt("TimeNewLaptopUSB-A4", 0);
      s.SetInt("TimeNewLaptopUSB-C4", 1);
      s.SetInt("TimeNewLaptopScreen4", 17);
      s.SetInt("TimeNew4Component0", 1);
      s.SetInt("TimeNew4Component3", 2);
      s.SetInt("TimeNew4Component5", 3);
      s.SetInt("TimeNewCompany1", 3);
      s.SetString("CompanyName3", "Vortex");
      s.SetString("TimeNewName1", "V8");
      s.SetInt("TimeNewProductionCost1", 100);
      s.SetInt("CpuProductionCost", 200);
      s.SetInt("CpuMaxProductionCost", 150);
      s.SetString("TimeNewName3", "Second disk");
      s.SetInt("TimeNewProductionCost3", 40);
      s.DeleteKey("DiskProductionCost");
      s.DeleteKey("DiskMaxProductionCost");
    });
    news = rt->FindObjectOfType<News>();
    ASSERT_NE(news, nullptr);
    news->NewId = 4;
    news->ShowCharacteristics();
  }
  float Bar(int i) { return news->ComponentPreviewProgressBars.at(static_cast<size_t>(i))->fillAmount; }
};

TEST_F(NewsLaptop, TheMakersLookIsTheCompanyLessSixteenHeldWithinTheFiveLooks) {
  EXPECT_EQ(News::LaptopLook(15), 0);
  EXPECT_EQ(News::LaptopLook(17), 1);
  EXPECT_EQ(News::LaptopLook(19), 3);
  EXPECT_EQ(News::LaptopLook(40), 4);
  EXPECT_EQ(news->comId, 1);
}

TEST_F(NewsLaptop, TheCardDrawsTheEntrysLaptopAndSummarisesTheChosenComponent) {
  cw::GameObject* card = news->Characteristics[7].get();
  ASSERT_NE(card, nullptr);
  cw::GameObject* screen = card->FindChild("Card/LaptopPreviewArea/NewsLaptopColumn/NewsLaptopPreviewBox/LaptopsPreviewTransform/"
                                          "NewsLaptopStage/LaptopFrontView/FrontCorpusImage/ScreenImage/ScreenOnImage");
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetComponent<cw::ui::Image>()->sprite, "Laptop/screen-17");
  // The processor: its maker and name, half of the larger benchmark fills the first bar only.
  news->SelectLaptopComponent(0);
  EXPECT_EQ(news->ComponentPreviewName->text, "Vortex V8");
  EXPECT_FLOAT_EQ(Bar(0), 1);
  EXPECT_FLOAT_EQ(Bar(1), 0);
  // Two disks: button 2 stays hidden and is ignored; button 1 shows the second disk, whose kind has
  // no benchmark in this save (measured against 1).
  news->SelectLaptopDisk(2);
  EXPECT_EQ(news->LaptopSelectedDisk, 0);
  EXPECT_FLOAT_EQ(news->LaptopDiskButtons[2]->color.a, 0);
  news->SelectLaptopDisk(1);
  EXPECT_EQ(news->LaptopSelectedDisk, 1);
  EXPECT_NE(news->ComponentPreviewName->text.find("Second disk"), std::string::npos);
  EXPECT_FLOAT_EQ(news->LaptopComponentButtons[3]->color.a, 0.4f);
  EXPECT_FLOAT_EQ(Bar(0), 1);
  EXPECT_FLOAT_EQ(Bar(1), 1);
}

TEST_F(NewsLaptop, TheZoomAndThePowerSwitchIgnoreASecondPressWhileTheyRun) {
  news->FullScreenClick();
  news->FullScreenClick();
  rt->RunFrames(120);
  EXPECT_TRUE(news->InFullScreen);
  EXPECT_FALSE(news->InFullScreenAnim);
  news->OnClick();
  news->OnClick();
  EXPECT_FALSE(news->LaptopOn);
  EXPECT_FALSE(news->ScreenOnImage->gameObject()->activeSelf());
  rt->RunFrames(60);
  EXPECT_FALSE(news->InOnAnim);
  EXPECT_EQ(news->LaptopOnButton->color, (cw::ui::Color{1, 0, 0, 1}));
}

}  // namespace
