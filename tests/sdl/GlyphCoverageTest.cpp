// Every character the game draws exists in the font that draws it: each text of both scenes, in
// every language (Polish with its own face), and every text of each language file.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/GameScenes.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/sdl/Renderer.h"
#include "platform/services/TestDoubles.h"
#include "platform/ui/TextLayout.h"
#include "store/FontUpdater.h"

using namespace cw;

namespace {

// Each number is both the Language value put in the save and the N of lang-N.json, so a number
// added here needs its file, or the second test stops there.
constexpr int kLanguages[] = {0, 1, 2, 3, 4, 5, 8};

struct Coverage {
  sdl::FontCache fonts{CW_DEFAULT_ASSETS_DIR};
  std::set<std::string> missing;  // one line per font, character and place
  // the scenes lay out and choose faces with the real fonts, as in the window
  Coverage() { ui::SetMetrics(&fonts); }
  // The destructor body runs before the members are destroyed, so the layout lets go of the font
  // cache while it still exists.
  ~Coverage() { ui::SetMetrics(nullptr); }

  // Adds to missing rather than failing at once. The size of 16 does not matter, as whether a face
  // has a glyph does not depend on it.
  void Check(const std::string& where, const std::string& text, const std::string& font, ui::Text::Style style) {
    TTF_Font* f = fonts.Get(font, style, 16);
    ASSERT_NE(f, nullptr) << font;
    for (uint32_t cp : ui::DecodeUtf8(text)) {
      // Control characters such as a line break need no glyph.
      if (cp < 0x20 || TTF_GlyphIsProvided32(f, cp)) continue;
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", cp);
      missing.insert(font + " lacks " + code + " in " + where + ": \"" + text + "\"");
    }
  }
  void CheckScene(Runtime& rt, int language) {
    for (auto* t : rt.scene()->FindObjectsOfType<ui::Text>(true))
      Check(rt.scene()->name() + "/" + t->gameObject()->name + " (language " + std::to_string(language) + ")", t->text,
            t->font, t->fontStyle);
  }
};

// The return copies the name out of the temporary FontUpdater, so the test follows that class's
// own default.
std::string PolishFace() { return FontUpdater().PolishFont; }

TEST(GlyphCoverage, EveryTextOfBothScenesInEveryLanguageHasItsGlyphs) {
  Coverage c;
  for (int language : kLanguages) {
    TestServices ts;
    // The two arrays pair by position: for Polish the save reads Language = 8. It must be in place
    // before the services move into the runtime.
    ts.data->files["/save.txt"] = R"({"intKeys":["Language"],"intValues":[)" + std::to_string(language) + "]}";
    ts.prefs->SetInt("JsonCreated", 1);
    Runtime rt(std::move(ts.services), 3);
    RegisterGameScenes(rt);
    for (const char* scene : {kMenuSceneName, kMainSceneName}) {
      ASSERT_TRUE(rt.LoadScene(scene));
      for (int i = 0; i < 3; ++i) rt.Frame(1.0f / 60);
      c.CheckScene(rt, language);
    }
  }
  // Reported after the loops, so one run lists each gap once.
  for (const auto& line : c.missing) ADD_FAILURE() << line;
}

TEST(GlyphCoverage, EveryTextOfEachLanguageFileHasItsGlyphsInThatLanguagesFace) {
  Coverage c;
  for (int language : kLanguages) {
    std::ifstream in(std::string(CW_DEFAULT_ASSETS_DIR) + "/Languages/lang-" + std::to_string(language) + ".json");
    ASSERT_TRUE(in) << language;
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string face = language == 8 ? PolishFace() : "DejaVuSans";
    const nlohmann::json file = nlohmann::json::parse(ss.str());
    // Both styles are checked, but the recorded line does not name the style, so a character
    // lacking in both gives one line.
    for (const auto& v : file.at("values"))
      for (auto style : {ui::Text::Style::Normal, ui::Text::Style::Bold})
        c.Check("lang-" + std::to_string(language) + " " + v.at("id").get<std::string>(), v.at("value").get<std::string>(),
                face, style);
  }
  for (const auto& line : c.missing) ADD_FAILURE() << line;
}

}  // namespace
