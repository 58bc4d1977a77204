#pragma once
// Small pieces the shell's panels share.
#include <string>

#include "platform/ui/Build.h"
#include "store/TextLanguage.h"

namespace shell {
// A label that shows `key` in the current language, shrinking long translations to fit.
inline cw::ui::Node Keyed(cw::ui::Node n, const std::string& key, int size, cw::ui::Color color,
                          cw::ui::TextAlign align = cw::ui::TextAlign::MiddleCenter) {
  n.Label(key, size, color, align).BestFit(9, size);
  n.object->AddComponent<TextLanguage>()->key = key;
  return n;
}
// A picture that never takes a tap from what lies beneath.
inline cw::ui::Image* Decor(cw::ui::Node n) {
  auto* i = n.Get<cw::ui::Image>();
  i->raycastTarget = false;
  return i;
}
}  // namespace shell
