// The product previews drawn in a frame of the studio's size: every part stays inside the frame,
// and a power supply's name keeps a gap to its fan and its plug.
#include "design/ProductPreview.h"

#include <string>

#include "design/CreationTables.h"
#include "platform/ui/Ui.h"
#include "store/StateStore.h"
#include "platform/UiFixture.h"

namespace {

using Previews = UiFixture;

// Every shown graphic under `o`, by its path below `root`.
void Shown(cw::GameObject* o, const std::string& path, std::vector<std::pair<std::string, cw::GameObject*>>& out) {
  for (cw::GameObject* c : o->Children()) {
    if (!c->activeSelf()) continue;
    const std::string p = path.empty() ? c->name : path + "/" + c->name;
    if (c->GetComponent<cw::ui::Graphic>()) out.emplace_back(p, c);
    Shown(c, p, out);
  }
}

TEST_F(Previews, EveryKindDrawsInsideItsFrameWithItsNameClearOfTheFan) {
  StateStore& store = *scene.CreateObject("Store")->AddComponent<StateStore>();
  // The disk as a hard disk and as a solid-state one, the power supply with its plug; at the first
  // levels otherwise, and the widest box design.
  struct Case {
    int kind;
    std::vector<int> levels;
  } cases[] = {{creation::kCpu, {}}, {creation::kGpu, {}}, {creation::kMotherboard, {}}, {creation::kRAM, {}},
               {creation::kPowerSupply, {0, 0, 0, 0, 0, 1, 3}}, {creation::kDisk, {0, 0, 0, 0, 3}}, {creation::kDisk, {1, 0, 0, 0, 3}}};
  for (const Case& c : cases) {
    const std::string what = "kind " + std::to_string(c.kind) + (c.levels.empty() ? "" : " level " + std::to_string(c.levels[0]));
    cw::ui::Node frame = Make("Frame" + std::to_string(c.kind)).At({0.5f, 0.5f}, 0, 0, 428, 236);
    cw::ui::Node art = frame.Child("Art").Stretch();
    design::BuildPreviewParts(art, c.kind);
    design::Look look;
    look.levels = c.levels;
    look.levels.resize(16, 0);
    look.name = "Overclocked Wonder 9000";
    look.colors.assign(static_cast<size_t>(design::ColorSlots(c.kind)), {0.5f, 0.5f, 0.5f, 1});
    design::DrawPreview(art.object, c.kind, look, store);
    const cw::ui::UiRect box = World(frame.object);
    std::vector<std::pair<std::string, cw::GameObject*>> parts;
    Shown(art.object, "", parts);
    ASSERT_FALSE(parts.empty()) << what;
    for (const auto& [path, part] : parts) {
      const cw::ui::UiRect r = part->GetComponent<cw::ui::RectTransform>()->worldRect;
      EXPECT_TRUE(r.xMin >= box.xMin - 0.5f && r.xMax <= box.xMax + 0.5f && r.yMin >= box.yMin - 0.5f && r.yMax <= box.yMax + 0.5f)
          << what << ": " << path << " runs out of the frame";
    }
    if (c.kind == creation::kPowerSupply) {
      // a visible gap: the name's place grown by a few units still misses the fan and the plug
      cw::ui::UiRect name = World(art.object->FindChild("Product/Name"));
      name = {name.xMin - 4, name.yMin - 4, name.xMax + 4, name.yMax + 4};
      for (const char* fan : {"Product/FanRing", "Product/Plug"})
        EXPECT_TRUE(name.Intersect(World(art.object->FindChild(fan))).empty()) << "the name touches " << fan;
    }
    frame.object->SetActive(false);
  }
}

}  // namespace
