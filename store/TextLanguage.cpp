#include "store/TextLanguage.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Build.h"
#include "store/LanguageController.h"
#include "store/StateStore.h"

namespace {
// A keyed text built with ui::Node follows its key through this component.
void AttachLanguage(cw::GameObject* o, const std::string& key, bool capitalised) {
  auto* t = o->GetComponent<TextLanguage>();
  if (!t) t = o->AddComponent<TextLanguage>();
  t->key = key;
  t->isCap = capitalised;
}
const bool kKeyTextsInstalled = (cw::ui::SetKeyTextHook(&AttachLanguage), true);
}  // namespace

void TextLanguage::RegisterFields(cw::FieldRegistrar<TextLanguage>& r) {
  r.Own("text", &TextLanguage::text);
}

void TextLanguage::Awake() {
  if (!text) {
    cw::Log::Error("Localization error (no text): " + gameObject()->name);
    if (auto& a = runtime().services().analytics) a->Event("localization_error", "localization_no_text", gameObject()->name);
    return;
  }
  if (!text->bestFit) {
    text->maxSize = text->fontSize;
    text->bestFit = true;
  }
  // A panel shown during a frame draws before its texts start: fill them now, so no frame shows
  // the key. Start fills them again and registers them for language changes.
  if (!key.empty()) UpdateString();
}

void TextLanguage::UpdateString() {
  if (!text) return;
  text->text = isCap ? LanguageController::GetCapString(key) : LanguageController::GetString(key);
}

void TextLanguage::Start() {
  UpdateString();
  LanguageController::texts.push_back(this);
}

void TextLanguage::OnDestroy() {
  std::erase_if(LanguageController::texts, [this](const cw::Handle<TextLanguage>& t) { return !t || t.get() == this; });
}
