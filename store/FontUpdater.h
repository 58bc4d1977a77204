#pragma once
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace cw::ui {
class Text;
}

// Gives every text of the scene, inactive ones included, the Polish font when the language is 8,
// at the scene's start and again whenever the language is chosen; another language gives each
// text back the face it had.
class FontUpdater : public cw::Component {
  CW_COMPONENT(FontUpdater)
 public:
  std::string PolishFont = "DejaVuSerif";
  void Start() override;
  // Applies the current language's faces to the scene's texts now.
  void Apply();

 private:
  std::vector<std::pair<cw::Handle<cw::ui::Text>, std::string>> ownFaces_;  // before the Polish font
};
