#pragma once
#include <string>

#include "platform/core/Object.h"

// Gives every text of the scene, inactive ones included, the Polish font when the language is 8.
class FontUpdater : public cw::Component {
  CW_COMPONENT(FontUpdater)
 public:
  std::string PolishFont = "DejaVuSerif";
  void Start() override;
};
