#pragma once
// Shows the text of `key` in the current language on the text element of its object, and follows
// language changes.
#include <string>

#include "platform/core/Object.h"
#include "platform/ui/Ui.h"

class TextLanguage : public cw::Component {
  CW_COMPONENT(TextLanguage)
 public:
  static void RegisterFields(cw::FieldRegistrar<TextLanguage>& r);
  std::string key;
  bool isCap = false;
  cw::Handle<cw::ui::Text> text;

  void UpdateString();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
