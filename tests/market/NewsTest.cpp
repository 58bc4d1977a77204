// The news: what each publication records, the unread count, the app's paging and its texts.
#include "market/News.h"
#include "shell/AppsController.h"

#include "simulation/MainSceneFixture.h"

namespace {

// Runs the news inside a full main scene. A test writes entries into the store first and then
// calls AddNew once per entry; AddNew publishes the next unpublished one, so the entries must
// start at 0 and the types passed must follow their order.
struct NewsApp : MainSceneFixture {
  News* news = nullptr;
  // Entry i of the timeline as the builders write it.
  static void Entry(StateStore& s, int i, int type, int company = 0, const std::string& name = "", int cost = 0) {
    s.SetInt(keys::Entry("Type", i), type);
    s.SetInt(keys::Entry("Company", i), company);
    // An empty name leaves the name key unwritten, as for the price bands and pension ages, which
    // have none.
    if (!name.empty()) s.SetString(keys::Entry("Name", i), name);
    s.SetInt(keys::Entry("ProductionCost", i), cost);
    // The day is the entry number plus one behind a fixed zero, so entry 3 reads 04.01.2012. This
    // gives a two-digit day up to entry 8.
    s.SetString(keys::Entry("Date", i), "0" + std::to_string(i + 1) + ".01.2012");
  }
  // Writes the maker's name before it runs prepare, so a test can still overwrite it.
  void EnterNews(const std::function<void(StateStore&)>& prepare = {}) {
    Enter([&](StateStore& s) {
      s.SetString("CompanyName3", "Vortex");
      if (prepare) prepare(s);
    });
    // Looked up again on each call, because a test may enter the scene several times, as the
    // channel test does for its cases.
    news = rt->FindObjectOfType<News>();
    ASSERT_NE(news, nullptr);
  }
  // Through the desktop, as the player opens it.
  void OpenApp() { rt->FindObjectOfType<AppsController>()->OpenTargetApp(4, false); }
};

TEST_F(NewsApp, EachPublicationRecordsWhatItsTypeAsks) {
  EnterNews([](StateStore& s) {
    Entry(s, 0, 0, 3, "V1", 120);   // processor: benchmark and register
    Entry(s, 1, 0, 3, "V2", 80);    // cheaper: the benchmark stays
    Entry(s, 2, 2, 3, "Board", 300);  // motherboard: benchmark, no register
    Entry(s, 3, 13, 3);             // price band: neither
    Entry(s, 4, 20);                // pension age: neither
    Entry(s, 5, 5, 1, "Disk", 50);  // disk of another maker
  });
  // AddNew gets the type from its caller and the entry from the running count, so this list
  // repeats the types of entries 0 to 5 in order.
  for (int type : {0, 0, 2, 13, 20, 5}) news->AddNew(type);
  // Entry 0 set 120, and the 80 of entry 1 is lower, so the larger cost stays.
  EXPECT_EQ(store->GetInt("CpuProductionCost", 0), 120);
  EXPECT_EQ(store->GetInt("CpuCompanyComponents3", 0), 2);
  // The register numbers a maker's products from 0 within one kind and stores the entry number
  // under each.
  EXPECT_EQ(store->GetInt("CpuCompany3NewId0", -1), 0);
  EXPECT_EQ(store->GetInt("CpuCompany3NewId1", -1), 1);
  EXPECT_EQ(store->GetInt("MotherboardProductionCost", 0), 300);
  // The default of -1 tells a key that was not written from a stored 0.
  EXPECT_EQ(store->GetInt("MotherboardCompanyComponents3", -1), -1);
  EXPECT_EQ(store->GetInt("RAMProductionCost", -1), -1);
  EXPECT_EQ(store->GetInt("DiskCompanyComponents1", 0), 1);
  // The slot is 0 because this is the maker's first disk, while the value 5 is its place in the
  // timeline.
  EXPECT_EQ(store->GetInt("DiskCompany1NewId0", -1), 5);
  EXPECT_EQ(store->GetInt("MaxNew", 0), 6);
  EXPECT_EQ(store->GetInt("UnreadNews", 0), 6);
  EXPECT_EQ(TextOf("UnreadNewsText"), "6");
}

TEST_F(NewsApp, MarksAndSoundFollowTheNewsChannel) {
  struct Case {
    int on, sound;
    bool marked;
    int sounds;
  };
  // The first case has the sound on but the channel off: the channel switch wins, so there is
  // neither mark nor sound.
  for (const Case& c : {Case{0, 1, false, 0}, Case{1, 0, true, 0}, Case{1, 1, true, 1}}) {
    // Shows both switches as two digits in a failure, for example 10 for channel on and sound off.
    SCOPED_TRACE(c.on * 10 + c.sound);
    EnterNews([&](StateStore& s) {
      s.SetInt("Notifications3", c.on);
      s.SetInt("NotificationSound3", c.sound);
      Entry(s, 0, 1, 3, "G", 5);
    });
    // Only the difference is compared, so sounds played while entering the scene do not count.
    const int before = Sounds("Sounds/notification");
    news->AddNew(1);
    EXPECT_EQ(Active("NewsPing"), c.marked);
    EXPECT_EQ(Active("NewButtonBG"), c.marked);
    EXPECT_EQ(Sounds("Sounds/notification") - before, c.sounds);
  }
}

TEST_F(NewsApp, BeforeTheFirstPublicationThereIsNothingToPage) {
  EnterNews();
  EXPECT_EQ(TextOf("MenuNewsTitle"), LanguageController::GetCapString("no_news"));
  EXPECT_EQ(TextOf("MenuNewsDescription"), "");
  OpenApp();
  EXPECT_TRUE(Active("NoNewsPanel"));
  // Counted after the app is open, so a sound made by opening it cannot hide a click from the
  // paging.
  const int clicks = Sounds("Sounds/click");
  news->MoveNews(1);
  news->MoveNews(-1);
  EXPECT_EQ(news->NewId, 0);
  EXPECT_EQ(Sounds("Sounds/click"), clicks);
}

TEST_F(NewsApp, OpeningReadsEverythingAndPagingStaysWithinThePublished) {
  EnterNews([](StateStore& s) {
    s.SetInt("Notifications3", 1);
    for (int i = 0; i < 4; ++i) Entry(s, i, 3, 3, "R" + std::to_string(i), 10);
    // Stored but not published: only four AddNew calls follow, so paging must stop at entry 3.
    Entry(s, 4, 3, 3, "Unpublished", 10);
  });
  for (int i = 0; i < 4; ++i) news->AddNew(3);
  OpenApp();
  EXPECT_EQ(store->GetInt("UnreadNews", -1), 0);
  EXPECT_FALSE(Active("NewsPing"));
  EXPECT_FALSE(Active("NoNewsPanel"));
  EXPECT_EQ(news->NewId, 3);
  EXPECT_EQ(TextOf("NewTitle"), "Vortex R3");
  EXPECT_EQ(TextOf("NewsDateText"), "04.01.2012");
  // At the newest entry the newer button is unusable and does nothing.
  EXPECT_EQ(news->NewsButtons[0]->color, news->ButtonColors[1]);
  // Button 0 leads to newer entries and button 1 to older ones; colour 0 marks a usable button,
  // colour 1 an unusable one.
  EXPECT_EQ(news->NewsButtons[1]->color, news->ButtonColors[0]);
  const int clicks = Sounds("Sounds/click");
  Click("NewerButton");
  EXPECT_EQ(news->NewId, 3);
  EXPECT_EQ(Sounds("Sounds/click"), clicks);
  // Three of the five clicks move, from 3 to 2, 1 and 0. The other two are ignored without a
  // sound, hence three more clicks below.
  for (int i = 0; i < 5; ++i) Click("OlderButton");
  EXPECT_EQ(news->NewId, 0);
  EXPECT_EQ(Sounds("Sounds/click"), clicks + 3);
  EXPECT_EQ(TextOf("NewTitle"), "Vortex R0");
  EXPECT_EQ(news->NewsButtons[1]->color, news->ButtonColors[1]);
  EXPECT_EQ(TextOf("SearchText"), news->siteAddress + "/?post_id=0");
}

TEST_F(NewsApp, EveryTypeHasItsTitleAndText) {
  EnterNews([](StateStore& s) {
    Entry(s, 0, 6, 3, "Windy", 10);
    // This band has no minimum or maximum, so its text falls back to differing prices; entry 2 has
    // both and shows the range.
    Entry(s, 1, 12);
    s.SetInt("TimeNewMin2", 120);
    s.SetInt("TimeNewMax2", 150);
    Entry(s, 2, 12);
    Entry(s, 3, 20);
    s.SetInt("TimeNewValue3", 67);
    Entry(s, 4, 20);  // no value stored
    Entry(s, 5, 9, 3, "Odd");  // a type no builder writes
  });
  for (int i = 0; i < 6; ++i) news->AddNew(store->GetInt(keys::Entry("Type", i), 0));
  using L = LanguageController;
  EXPECT_EQ(news->EntryText(0), L::GetCapString("company") + " Vortex " + L::GetString("os_presented") + ": Windy");
  EXPECT_EQ(news->EntryTitle(1), L::GetCapString("popular_motherboards"));
  EXPECT_EQ(news->EntryText(1), L::GetCapString("different_prices"));
  EXPECT_EQ(news->WidgetDescription(1), L::GetCapString("different_prices"));
  EXPECT_NE(news->EntryText(2).find("120$ - 150$"), std::string::npos);
  EXPECT_NE(news->EntryText(2).find(L::GetCapString("motherboard")), std::string::npos);
  EXPECT_EQ(news->WidgetDescription(2), "120$ - 150$");
  EXPECT_EQ(news->EntryTitle(3), L::GetString("pension_age"));
  EXPECT_EQ(news->EntryText(3), L::GetString("pension_age_text") + " 67 " + L::GetString("years"));
  // A missing pension age reads 65 in the app as in the widget.
  EXPECT_EQ(news->EntryText(4), L::GetString("pension_age_text") + " 65 " + L::GetString("years"));
  EXPECT_EQ(news->WidgetDescription(4), "65 " + L::GetString("years"));
  // An unknown type still yields a readable text, the maker and the name without a verb between
  // them.
  EXPECT_EQ(news->EntryText(5), L::GetCapString("company") + " Vortex Odd");
  // The widget shows the newest entry.
  EXPECT_EQ(TextOf("MenuNewsDescription"), news->WidgetDescription(5));
}

TEST_F(NewsApp, CharacteristicsShowTheEntrysDisplayLinesAndRating) {
  EnterNews([](StateStore& s) {
    Entry(s, 0, 3, 3, "Stick", 10);
    s.SetString("TimeNew0Characteristic0", "Vortex Stick");
    s.SetString("TimeNew0Characteristic1", "DDR4");
    s.SetFloat("TimeNewRaiting0", 7.5f);
  });
  news->AddNew(3);
  OpenApp();
  ASSERT_TRUE(Active("CharacteristicsButton"));
  Click("CharacteristicsButton");
  // The panel is numbered by the entry's type, here 3, not by the entry.
  EXPECT_TRUE(Active("Characteristics3"));
  EXPECT_EQ(TextOf("RAMTexts1"), "DDR4");
  EXPECT_EQ(TextOf("RAMTexts2"), "Nothing");
  // The rating is out of 10: 7.5 fills three quarters of the bar.
  EXPECT_FLOAT_EQ(news->RatingProgressBars[3]->fillAmount, 0.75f);
}

TEST_F(NewsApp, TheWidgetSlidesOutAndBackIgnoringClicksOnTheWay) {
  EnterNews();
  const float in = news->MenuNewsPanel->anchoredPosition.x;
  Click("MenuNewsButton");
  Frame(5);
  Click("MenuNewsButton");  // during the slide: ignored
  Frame(30);
  // The open position mirrors the closed one. Had the second click counted, the panel would not
  // have come to rest here.
  EXPECT_FLOAT_EQ(news->MenuNewsPanel->anchoredPosition.x, -in);
  EXPECT_FALSE(news->inAnim);
  Click("MenuNewsButton");
  Frame(30);
  EXPECT_FLOAT_EQ(news->MenuNewsPanel->anchoredPosition.x, in);
}

}  // namespace
