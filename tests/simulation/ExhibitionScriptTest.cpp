// The yearly exhibition played through the headless driver by a company that cannot afford every
// stand: a stand it cannot pay is refused with the not-enough-money notice over the exhibition,
// which stays to be answered, and nothing of the refusal comes up once the exhibition is over.
#include <gtest/gtest.h>

#include <string>

#include "support/DriverScript.h"
#include "support/TempDir.h"

namespace {

TEST(ExhibitionScript, AStandTheCompanyCannotPayIsRefusedOverTheExhibition) {
  cw::test::TempDir dir;
  const std::string script = cw::test::QuietNewGameScript("Stand Works", 0) +
      "call TimeController.TimeScaleButton 2\n"
      "days 133\n"
      "seconds 1\n"
      "expect-text DateText 14.05.2012\n"
      "store set long Balance 3000000\n"
      "expect-active DilemmaPanel yes\n"
      "# the large stand, 25,000,000: the notice comes up over the exhibition, which stays\n"
      "click DilemmaButton2\n"
      "expect-active NoMoneyPanel yes\n"
      "expect-active DilemmaPanel yes\n"
      "expect-store long Balance 3000000\n"
      "click NoMoneyCloseButton\n"
      "expect-active NoMoneyPanel no\n"
      "# the middle stand, 5,000,000: refused, then paid with the money of the notice's advert\n"
      "click DilemmaButton1\n"
      "expect-active NoMoneyPanel yes\n"
      "click InstantRewardButton\n"
      "expect-active NoMoneyPanel no\n"
      "seconds 7\n"
      "click AdvertSkipButton\n"
      "expect-store long Balance 8000000\n"
      "expect-active DilemmaPanel yes\n"
      "click DilemmaButton1\n"
      "expect-store long Balance 3000000\n"
      "expect-store long Fans 5000\n"
      "seconds 2\n"
      "expect-active DilemmaPanel no\n"
      "expect-active NoMoneyPanel no\n"
      "# the clock runs on from the exhibition with nothing of it left on the screen\n"
      "days 2\n"
      "expect-active NoMoneyPanel no\n";
  std::string out;
  ASSERT_EQ(cw::test::RunDriverScript(dir.path, script, out, 7), 0) << out;
}

}  // namespace
