// The headless driver in its own process, with a PATH whose xdg-open and zenity only leave a mark:
// a tapped link and the picture chooser start neither; the link's address goes into the log.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "store/Links.h"
#include "support/HeadlessRun.h"
#include "support/TempDir.h"

namespace {

// A file that cannot be opened reads as an empty string, so a missing log shows up as failed
// searches below, not as an error here.
std::string ReadAll(const std::string& path) {
  std::ifstream f(path);
  return {std::istreambuf_iterator<char>(f), {}};
}

TEST(DriverOpensNothing, ATappedLinkAndThePictureChooserStartNoProgram) {
  cw::test::TempDir dir;
  const std::string bin = dir / "bin", started = dir / "started.txt";
  std::filesystem::create_directory(bin);
  for (const char* program : {"xdg-open", "zenity"}) {
    const std::string path = bin + "/" + program;
    // Each stub appends its own path and arguments to started.txt, so that file exists only once a
    // stub has run. The temporary stream closes at the end of the statement, before chmod touches
    // the script.
    std::ofstream(path) << "#!/bin/sh\necho \"$0 $*\" >> " << started << "\n";
    // Without the execute bit the PATH search would pass over the stub and could reach an
    // installed program.
    ASSERT_EQ(chmod(path.c_str(), 0755), 0);
  }
  const std::string script =
      "scene 0\nseconds 2\nclick FirstLanguageButton0\nclick TrainingNoButton\nseconds 2\n"
      "click SettingsButton\nseconds 1\nclick PrivacyPolicyButton\nseconds 1\nclick CloseSettingsButton\nseconds 1\n"
      "click PlayButton\nseconds 1\nclick GalleryButton\nseconds 1\n"
      "expect-active NewGamePanel yes\nexpect-active SettingsPanel no\n";
  std::string out;
  ASSERT_EQ(cw::test::RunHeadless(dir, script, out, "PATH=" + bin + ":\"$PATH\""), 0) << out;
  // A missing mark alone would also fit a script whose clicks did nothing; the two log searches
  // below show that both requests were really made.
  EXPECT_FALSE(std::filesystem::exists(started)) << ReadAll(started);

  const auto links = nlohmann::json::parse(ReadAll(std::string(CW_SOURCE_DIR) + "/assets/" + links::kFile));
  const std::string privacy = links.at("privacy_policy").get<std::string>();
  // An empty address would let the search below match on the message's prefix alone.
  ASSERT_FALSE(privacy.empty());
  const std::string log = ReadAll(dir / "chipwright.log");
  // Failures print only the last 2000 characters; the size test keeps the unsigned subtraction
  // from wrapping on a shorter log.
  const std::string tail = log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
  EXPECT_NE(log.find("Link not opened (the headless driver opens nothing outside itself): " + privacy), std::string::npos) << tail;
  EXPECT_NE(log.find("Picture chooser not opened"), std::string::npos) << tail;
}

}  // namespace
