/*
 * Holds the builder's out-of-line parts: copying a style onto a text, passing keyed texts to one
 * installed hook, and keeping a row list at a given length.
 */
#include "platform/ui/Build.h"

#include "platform/core/Runtime.h"

namespace cw::ui {

namespace {
KeyTextHook g_keyHook = nullptr;
}

void ApplyStyle(Text& t, const TextStyle& style) {
  t.fontSize = style.size;
  t.color = style.color;
  t.alignment = style.align;
  t.fontStyle = style.bold ? (style.italic ? Text::Style::BoldItalic : Text::Style::Bold)
                           : (style.italic ? Text::Style::Italic : Text::Style::Normal);
  t.wrap = style.wrap;
  t.lineSpacing = style.lineSpacing;
  t.bestFit = style.minSize > 0;
  if (t.bestFit) {
    t.minSize = style.minSize;
    t.maxSize = style.size;
  }
}

void SetKeyTextHook(KeyTextHook hook) { g_keyHook = hook; }

void FollowKey(GameObject* o, const std::string& key, bool capitalised) {
  if (g_keyHook && o) g_keyHook(o, key, capitalised);
}

GameObject* RowList::Add() {
  if (!row) return nullptr;
  GameObject* o = row(*gameObject()->scene(), gameObject());
  if (o) rows_.emplace_back(o);
  return o;
}

void RowList::Resize(size_t n) {
  // Rows destroyed elsewhere go first, so only live ones count: five with two dead, resized to
  // four, become three and gain one.
  std::erase_if(rows_, [](const Handle<GameObject>& h) { return !h || h->destroyed(); });
  while (rows_.size() > n) {
    GameObject* last = rows_.back().get();
    rows_.pop_back();
    last->SetActive(false);  // gone from the layout this frame, destroyed at its end
    last->runtime().Destroy(last);
  }
  // Add gives null without a template, and the loop then stops rather than spin.
  while (rows_.size() < n)
    if (!Add()) break;
}

}  // namespace cw::ui
