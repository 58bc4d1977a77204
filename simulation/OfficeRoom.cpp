/*
 * Turns an office level into a furnished 3D room made of scaled boxes, balls and rods. Build
 * derives the desk grid and floor size from the desk count, scales the room into a fixed frame,
 * then adds shell, desks, collector, progress plate and the furniture of that level. The shape
 * helpers end in Shape, which stamps each renderer with the shared g_layer; LayerScope changes
 * that value for a stretch of code, and OnLayer overrides it afterwards. On the way, figures,
 * sphere sources, collector and progress parts are handed to the room's OfficeModel.
 */
#include "simulation/OfficeRoom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "simulation/OfficeModel.h"

using cw::s3d::Vec3;
using cw::ui::Color;
using cw::ui::Rgb;

namespace office_room {
namespace {

// One entry per level from 1 to 10, read at level - 1. The clamps in Desks and Build use the same
// limits and must change along with the table.
constexpr std::array<int, 10> kDesks{1, 2, 4, 8, 12, 16, 20, 24, 28, 32};
// Every room is scaled to fill the same frame, its front edge where the camera expects it.
constexpr float kFrameWidth = 15, kFrameDepth = 10, kFrontZ = -5;

// kLight and kDark fill this by position, so a field inserted in the middle shifts every colour
// after it.
struct Palette {
  Color floorA, floorB, wall, trim, desk, deskLeg, chair, rug, accent;
};
const Palette kLight{Rgb(0xC9A27E), Rgb(0xBF9774), Rgb(0xEDE7DC), Rgb(0xB7AFA2), Rgb(0xF2F0EB),
                     Rgb(0x8F96A3), Rgb(0x3B4658), Rgb(0x5B8DC9), Rgb(0x2E7DDA)};
const Palette kDark{Rgb(0x3A3F4C), Rgb(0x343946), Rgb(0x2A303C), Rgb(0x1E232C), Rgb(0x505866),
                    Rgb(0x2A2F38), Rgb(0x1B1F27), Rgb(0x44306A), Rgb(0x7A5CFF)};
constexpr std::array<uint32_t, 6> kShirts{0x3E7CB1, 0xD9534F, 0x5CB85C, 0xF0AD4E, 0x6F5BA7, 0x2A9D8F};
constexpr std::array<uint32_t, 4> kSkins{0xF1C8A5, 0xE0AC83, 0xB97F5A, 0x8D5A3B};
constexpr std::array<uint32_t, 4> kHair{0x2B1E16, 0x5A3A22, 0xC99A4B, 0x1A1A1A};

std::shared_ptr<const cw::s3d::Mesh> BoxMesh() { return cw::s3d::Mesh::Box(); }
std::shared_ptr<const cw::s3d::Mesh> BallMesh() {
  static auto m = cw::s3d::Mesh::Sphere(4, 7);
  return m;
}
std::shared_ptr<const cw::s3d::Mesh> RodMesh() {
  static auto m = cw::s3d::Mesh::Cylinder(8);
  return m;
}

// Drawing layers: the shell of the room first, then what lies on its floor or hangs on its walls,
// then what is painted on those, then the furniture and the staff.
enum Layer { kShell = -5, kFlat = -4, kDecal = -3, kDecalTop = -2, kDecalTop2 = -1, kFurniture = 0 };
Layer g_layer = kFurniture;  // the layer of the shapes made while a LayerScope lives
// Sets g_layer for its own lifetime and then puts the earlier value back, so scopes can nest. It
// affects shapes as they are created; those already made keep their layer.
struct LayerScope {
  Layer saved;
  explicit LayerScope(Layer l) : saved(g_layer) { g_layer = l; }
  ~LayerScope() { g_layer = saved; }
};

// Gives each object a Transform3D, which is why callers fetch it with GetComponent without a
// check. The position is relative to the parent.
cw::GameObject* Node(cw::Scene& s, cw::GameObject* parent, const std::string& name, Vec3 at, bool active = true) {
  cw::GameObject* o = s.CreateObject(name, parent, active);
  o->AddComponent<cw::s3d::Transform3D>()->localPosition = at;
  return o;
}

// The size becomes the local scale, so anything hung under a shape would be stretched with it;
// grouped parts hang under a plain Node instead.
cw::GameObject* Shape(cw::Scene& s, cw::GameObject* parent, const std::string& name,
                      const std::shared_ptr<const cw::s3d::Mesh>& mesh, Vec3 at, Vec3 size, Color c, bool lit = true) {
  cw::GameObject* o = Node(s, parent, name, at);
  o->GetComponent<cw::s3d::Transform3D>()->localScale = size;
  auto* r = o->AddComponent<cw::s3d::MeshRenderer>();
  r->mesh = mesh;
  r->color = c;
  r->lit = lit;
  r->sortLayer = g_layer;
  return o;
}
// Puts an object and everything under it on one drawing layer.
cw::GameObject* OnLayer(cw::GameObject* o, Layer l) {
  for (auto* r : o->GetComponentsInChildren<cw::s3d::MeshRenderer>(true)) r->sortLayer = l;
  return o;
}

cw::GameObject* Box(cw::Scene& s, cw::GameObject* p, const std::string& n, Vec3 at, Vec3 size, Color c, bool lit = true) {
  return Shape(s, p, n, BoxMesh(), at, size, c, lit);
}
cw::GameObject* Ball(cw::Scene& s, cw::GameObject* p, const std::string& n, Vec3 at, float d, Color c, bool lit = true) {
  return Shape(s, p, n, BallMesh(), at, {d, d, d}, c, lit);
}
cw::GameObject* Rod(cw::Scene& s, cw::GameObject* p, const std::string& n, Vec3 at, Vec3 size, Color c) {
  return Shape(s, p, n, RodMesh(), at, size, c);
}

// A seated figure facing the camera (towards -z), behind its desk.
cw::GameObject* Figure(cw::Scene& s, cw::GameObject* desk, const std::string& name, Vec3 at, bool woman, int look) {
  // Created inactive, so the desk looks empty until one of its figures is switched on.
  cw::GameObject* f = Node(s, desk, name, at, false);
  // The integer divisions make shirt, skin and hair change at different rates: look 7 gives shirt
  // 7 % 6 = 1, skin 3 % 4 = 3 and hair 2 % 4 = 2. look must not be negative, as the cast to size_t
  // would make it huge.
  const Color shirt = Rgb(kShirts[static_cast<size_t>(look) % kShirts.size()]);
  const Color skin = Rgb(kSkins[static_cast<size_t>(look / 2) % kSkins.size()]);
  const Color hair = Rgb(kHair[static_cast<size_t>(look / 3) % kHair.size()]);
  Rod(s, f, "Body", {0, 0.98f, 0}, {woman ? 0.4f : 0.46f, 0.62f, 0.32f}, shirt);
  Ball(s, f, "Head", {0, 1.46f, 0}, 0.34f, skin);
  if (woman) {
    Ball(s, f, "Hair", {0, 1.54f, 0.05f}, 0.36f, hair);
    Box(s, f, "HairBack", {0, 1.36f, 0.1f}, {0.32f, 0.3f, 0.12f}, hair);
  } else {
    Box(s, f, "Hair", {0, 1.64f, 0.03f}, {0.3f, 0.08f, 0.28f}, hair);
  }
  for (float side : {-1.0f, 1.0f}) Box(s, f, "Arm", {side * 0.26f, 0.9f, -0.2f}, {0.1f, 0.1f, 0.42f}, shirt);
  return f;
}

// A desk place at `at`: table, monitor, keyboard, chair, the two figures; returns the sphere source.
Vec3 DeskPlace(cw::Scene& s, cw::GameObject* room, OfficeModel* model, const Palette& pal, Vec3 at, int index, int level) {
  cw::GameObject* d = Node(s, room, "Desk" + std::to_string(index), at);
  Box(s, d, "Top", {0, 0.74f, 0}, {1.5f, 0.06f, 0.75f}, pal.desk);
  for (float side : {-1.0f, 1.0f}) Box(s, d, "Leg", {side * 0.7f, 0.37f, 0}, {0.06f, 0.72f, 0.7f}, pal.deskLeg);
  Box(s, d, "Modesty", {0, 0.45f, -0.3f}, {1.34f, 0.45f, 0.03f}, pal.deskLeg);
  // The monitor faces its owner; the camera sees its back and, from higher levels on, a second one.
  Box(s, d, "MonitorStand", {0, 0.83f, 0.12f}, {0.08f, 0.14f, 0.08f}, Rgb(0x2B2F36));
  Box(s, d, "Monitor", {0, 1.05f, 0.1f}, {0.72f, 0.42f, 0.05f}, Rgb(0x2B2F36));
  // The monitor is 0.05 deep around z 0.1, so its owner's side lies at 0.125 and the thin screen
  // sits right on it, unlit so that the room's light does not shade it.
  Box(s, d, "Screen", {0, 1.05f, 0.13f}, {0.66f, 0.36f, 0.01f}, Rgb(0x6FC3FF), false);
  if (level >= 6) Box(s, d, "Monitor2", {0.55f, 1.0f, 0.14f}, {0.36f, 0.34f, 0.05f}, Rgb(0x2B2F36));
  Box(s, d, "Keyboard", {0, 0.78f, 0.28f}, {0.5f, 0.02f, 0.16f}, Rgb(0x30343C));
  // The offset of 2 keeps the mug from matching its owners, whose shirts use index and index + 1:
  // at desk 0 the mug takes colour 2, the man 0 and the woman 1.
  Box(s, d, "Mug", {-0.55f, 0.82f, -0.1f}, {0.09f, 0.1f, 0.09f}, Rgb(kShirts[static_cast<size_t>(index + 2) % kShirts.size()]));
  if (index % 3 == 1) Ball(s, d, "DeskPlant", {0.58f, 0.86f, -0.15f}, 0.2f, Rgb(0x4E9A4B));
  // The chair behind the desk, seen past its owner.
  Box(s, d, "Seat", {0, 0.5f, 0.75f}, {0.52f, 0.08f, 0.5f}, pal.chair);
  Box(s, d, "Back", {0, 0.95f, 1.0f}, {0.52f, 0.8f, 0.08f}, pal.chair);
  Box(s, d, "Post", {0, 0.26f, 0.75f}, {0.07f, 0.44f, 0.07f}, Rgb(0x555B66));
  // Both figures share one seat, so they would overlap if both were active. Each desk adds one
  // man, one woman and, in Build, one sphere source, so the same index in the three lists means
  // the same desk.
  model->Men.push_back(Figure(s, d, "Man", {0, 0, 0.75f}, false, index));
  model->Women.push_back(Figure(s, d, "Woman", {0, 0, 0.75f}, true, index + 1));
  return at + Vec3{0, 1.2f, 0.3f};
}

void Plant(cw::Scene& s, cw::GameObject* room, Vec3 at, float size) {
  cw::GameObject* p = Node(s, room, "Plant", at);
  Rod(s, p, "Pot", {0, 0.25f * size, 0}, {0.45f * size, 0.5f * size, 0.45f * size}, Rgb(0xB5651D));
  Ball(s, p, "Leaves", {0, 0.85f * size, 0}, 0.8f * size, Rgb(0x3F8F3A));
  Ball(s, p, "Leaves2", {0.15f * size, 1.2f * size, 0.05f}, 0.55f * size, Rgb(0x4FA648));
}

// The parts step from the wall into the room, towards -z. The inner braces end the glass layer
// before the frame's begins; the second scope lasts until the function returns.
void Window(cw::Scene& s, cw::GameObject* room, Vec3 at, float w, const Palette& pal, bool dark) {
  cw::GameObject* o = Node(s, room, "Window", at);
  {
    LayerScope l(kDecal);
    Box(s, o, "Glass", {0, 0, -0.02f}, {w, 1.2f, 0.02f}, dark ? Rgb(0x22325A) : Rgb(0xA8D8F5), false);
  }
  LayerScope l(kDecalTop);
  for (float side : {-1.0f, 1.0f}) {
    Box(s, o, "Frame", {side * (w / 2 + 0.04f), 0, -0.03f}, {0.08f, 1.36f, 0.04f}, pal.trim);
    Box(s, o, "Frame", {0, side * 0.64f, -0.03f}, {w, 0.08f, 0.04f}, pal.trim);
  }
  Box(s, o, "Bar", {0, 0, -0.03f}, {0.05f, 1.2f, 0.04f}, pal.trim);
  Box(s, o, "Sill", {0, -0.7f, -0.1f}, {w + 0.3f, 0.05f, 0.2f}, pal.trim);
}

void Shelf(cw::Scene& s, cw::GameObject* room, Vec3 at, const Palette& pal, int rows) {
  cw::GameObject* o = Node(s, room, "Bookshelf", at);
  // Centre and height grow together so that the foot stays at 0: two rows give a centre of 1.0 and
  // a height of 2.0. The case is thin in x and long in z, to stand along a side wall.
  Box(s, o, "Case", {0, 0.1f + 0.45f * rows, 0}, {0.4f, 0.9f * rows + 0.2f, 1.6f}, pal.deskLeg);
  for (int r = 0; r < rows; ++r)
    for (int b = 0; b < 6; ++b)
      Box(s, o, "Book", {0.05f, 0.45f + 0.9f * r, -0.6f + 0.24f * b}, {0.3f, 0.55f + 0.05f * (b % 3), 0.16f},
          Rgb(kShirts[static_cast<size_t>(b + r) % kShirts.size()]));
}

void Sofa(cw::Scene& s, cw::GameObject* room, Vec3 at, Color c) {
  cw::GameObject* o = Node(s, room, "Sofa", at);
  Box(s, o, "Seat", {0, 0.3f, 0}, {2.2f, 0.4f, 0.9f}, c);
  Box(s, o, "Back", {0, 0.7f, 0.4f}, {2.2f, 0.8f, 0.2f}, c);
  for (float side : {-1.0f, 1.0f}) Box(s, o, "Arm", {side * 1.05f, 0.55f, 0}, {0.2f, 0.5f, 0.9f}, c);
  Box(s, o, "Table", {0, 0.25f, -1.0f}, {1.2f, 0.08f, 0.6f}, Rgb(0x7A5230));
}

}  // namespace

int Desks(int level) { return kDesks[static_cast<size_t>(std::clamp(level, 1, 10) - 1)]; }

// From 10.5 up and 12.5 back, a tilt of 40 degrees meets the floor 10.5 / tan 40 = 12.5 ahead, at
// the parent's origin. That is the middle of the frame Build fills, z -5 to 5, so the camera and
// the frame constants belong together.
cw::s3d::Camera3D* BuildCamera(cw::Scene& s, cw::GameObject* parent) {
  cw::GameObject* o = Node(s, parent, "MainCamera", {0, 10.5f, -12.5f});
  o->GetComponent<cw::s3d::Transform3D>()->localEulerAngles = {40, 0, 0};
  auto* cam = o->AddComponent<cw::s3d::Camera3D>();
  cam->fieldOfView = 50;
  cam->backgroundColor = Rgb(0x1D2B45);
  auto* light = s.CreateObject("OfficeLight", parent)->AddComponent<cw::s3d::Light3D>();
  light->direction = {0.45f, -1, 0.6f};
  light->ambient = 0.55f;
  return cam;
}

OfficeModel* Build(cw::Scene& s, cw::GameObject* parent, int level, bool dark) {
  // Desks clamps for itself, but level also goes into the name, the model and the furniture tests
  // below.
  level = std::clamp(level, 1, 10);
  const Palette& pal = dark ? kDark : kLight;
  const int desks = Desks(level);
  // Aims at about twice as many columns as rows: 12 desks give ceil(sqrt(24)) = 5 columns and 3
  // rows, the last with two desks. The min stops a single desk from getting two columns.
  const int cols = std::min(desks, static_cast<int>(std::ceil(std::sqrt(desks * 2.0))));
  const int rows = (desks + cols - 1) / cols;
  const float pitchX = 2.1f, pitchZ = 2.3f;
  // The lower bounds leave space around few desks: a single one would come to 6.6 by 6.3 and gets
  // 9 by 7.
  const float w = std::max(9.0f, static_cast<float>(cols) * pitchX + 4.5f);
  const float d = std::max(7.0f, static_cast<float>(rows) * pitchZ + 4.0f);
  // The tighter direction decides, so the room fits both ways: level 1, 9 by 7, is scaled by 10 /
  // 7 = 1.43, and level 10, 21.3 by 13.2, by 15 / 21.3 = 0.70.
  const float scale = std::min(kFrameWidth / w, kFrameDepth / d);

  // The model sits at the origin (the flight puts it back there); its content is scaled and placed.
  cw::GameObject* root = Node(s, parent, std::string(dark ? "DarkOffice" : "Office") + std::to_string(level), {}, false);
  auto* model = root->AddComponent<OfficeModel>();
  model->level = level;
  // Adding half the scaled depth puts the front edge on kFrontZ at any size: at level 10 the depth
  // is 9.3, so the centre lies at -0.35. Everything below is placed in unscaled units around this
  // centre.
  cw::GameObject* room = Node(s, root, "Content", {0, 0, kFrontZ + d * scale / 2});
  room->GetComponent<cw::s3d::Transform3D>()->localScale = {scale, scale, scale};
  model->Parent = room;

  // Floor in tiles, skirting and three walls.
  std::optional<LayerScope> shell(std::in_place, kShell);
  // Rounding up and then dividing makes whole tiles fit exactly: a depth of 7 gives 5 tiles of
  // 1.4.
  const int tilesX = static_cast<int>(std::ceil(w / 1.5f)), tilesZ = static_cast<int>(std::ceil(d / 1.5f));
  const float tw = w / static_cast<float>(tilesX), td = d / static_cast<float>(tilesZ);
  for (int i = 0; i < tilesX; ++i)
    for (int j = 0; j < tilesZ; ++j)
      Box(s, room, "Floor", {-w / 2 + tw * (static_cast<float>(i) + 0.5f), -0.05f, -d / 2 + td * (static_cast<float>(j) + 0.5f)},
          {tw, 0.1f, td}, (i + j) % 2 ? pal.floorA : pal.floorB);
  // The walls are 0.2 thick and centred 0.1 outside the floor, so their inner faces lie exactly at
  // w / 2 and d / 2, from where the things hung on them are measured. The front stays open for the
  // camera.
  const float wallH = 3.2f;
  const int panels = static_cast<int>(std::ceil(w / 2.0f));
  for (int i = 0; i < panels; ++i) {
    const float pw = w / static_cast<float>(panels);
    Box(s, room, "BackWall", {-w / 2 + pw * (static_cast<float>(i) + 0.5f), wallH / 2, d / 2 + 0.1f}, {pw, wallH, 0.2f}, pal.wall);
  }
  const int sidePanels = static_cast<int>(std::ceil(d / 2.0f));
  for (float side : {-1.0f, 1.0f})
    for (int i = 0; i < sidePanels; ++i) {
      const float pd = d / static_cast<float>(sidePanels);
      Box(s, room, "SideWall", {side * (w / 2 + 0.1f), wallH / 2, -d / 2 + pd * (static_cast<float>(i) + 0.5f)}, {0.2f, wallH, pd},
          pal.wall);
    }
  // Without this, shapes made below outside a scope of their own, desks included, would be sorted
  // with the walls. The scope was built with std::in_place because a temporary LayerScope would
  // restore the old layer as soon as it was destroyed.
  shell.reset();
  {
    LayerScope l(kDecal);
    Box(s, room, "Skirting", {0, 0.08f, d / 2 - 0.02f}, {w, 0.16f, 0.04f}, pal.trim);
    for (float side : {-1.0f, 1.0f}) Box(s, room, "Skirting", {side * (w / 2 - 0.02f), 0.08f, 0}, {0.04f, 0.16f, d}, pal.trim);
    if (level >= 4) Box(s, room, "WallStripe", {0, 1.1f, d / 2 - 0.01f}, {w, 0.12f, 0.02f}, pal.accent, false);
  }

  // Windows along the back wall: more of them in the bigger rooms.
  const int windows = std::max(1, static_cast<int>(w / 4.5f));
  for (int i = 0; i < windows; ++i)
    Window(s, room, {-w / 2 + w * (static_cast<float>(i) + 0.5f) / static_cast<float>(windows), 1.9f, d / 2 - 0.02f},
           std::min(2.2f, w / static_cast<float>(windows) - 1.2f), pal, dark);

  // The desks, in rows facing the camera.
  const float x0 = -static_cast<float>(cols - 1) * pitchX / 2, z0 = -d / 2 + 2.2f;
  if (level >= 2) OnLayer(Box(s, room, "Rug", {0, 0.01f, z0 + static_cast<float>(rows - 1) * pitchZ / 2 + 0.4f},
                      {static_cast<float>(cols) * pitchX + 0.6f, 0.01f, static_cast<float>(rows) * pitchZ + 0.2f}, pal.rug), kDecal);
  for (int i = 0; i < desks; ++i) {
    const int r = i / cols, c = i % cols;
    const Vec3 at{x0 + static_cast<float>(c) * pitchX, 0, z0 + static_cast<float>(r) * pitchZ};
    model->PointsGeneratePositions.push_back(DeskPlace(s, room, model, pal, at, i, level));
  }

  // The collector: a glowing core on a pedestal by the back wall.
  cw::GameObject* pedestal = Node(s, room, "Pedestal", {w / 2 - 1.2f, 0, d / 2 - 1.2f});
  Rod(s, pedestal, "Base", {0, 0.5f, 0}, {0.9f, 1.0f, 0.9f}, pal.trim);
  Rod(s, pedestal, "Ring", {0, 1.05f, 0}, {1.1f, 0.1f, 1.1f}, pal.accent);
  // The core hangs from the room, not from the pedestal, so it repeats the pedestal's x and z and
  // both must be moved together.
  cw::GameObject* core = Ball(s, room, "PointsCollector", {w / 2 - 1.2f, 1.7f, d / 2 - 1.2f}, 0.7f, Rgb(0x7FE3FF), false);
  auto* box = core->AddComponent<cw::s3d::BoxCollider>();
  box->isTrigger = true;
  auto* collector = core->AddComponent<PointsGenerator>();
  collector->model = model;
  model->SphereTarget = core->GetComponent<cw::s3d::Transform3D>();

  // The floor emblem in the office's colour, and its development bar.
  cw::GameObject* plate = Node(s, room, "OfficeGround", {0, 0.01f, -d / 2 + 0.7f});
  model->OfficeGroundImage = Box(s, plate, "Emblem", {-2.0f, 0, 0}, {0.6f, 0.02f, 0.6f}, pal.accent)->GetComponent<cw::s3d::MeshRenderer>();
  Box(s, plate, "BarBack", {0.3f, 0, 0}, {3.4f, 0.015f, 0.34f}, Rgb(0x1E2430));
  // The holder stretches x by 3.3, so inside it the bar runs from -0.5 to 0.5 and the fill starts
  // as a sliver at the left end. To show a share p from that end, the fill needs width p and
  // centre -0.5 + p / 2, so 0.5 and -0.25 at half.
  cw::GameObject* holder = Node(s, plate, "BarHolder", {0.3f, 0.01f, 0});
  holder->GetComponent<cw::s3d::Transform3D>()->localScale = {3.3f, 1, 1};
  cw::GameObject* fill = Box(s, holder, "OfficeGroundProgressBar", {-0.5f, 0, 0}, {0.001f, 0.015f, 0.26f}, Rgb(0x5CD67A), false);
  model->OfficeGroundProgressBar = fill->GetComponent<cw::s3d::Transform3D>();
  OnLayer(plate, kDecalTop);
  // Has to follow the call for the plate, which also reaches the fill below it and would put it
  // back on the same layer as the bar's back.
  OnLayer(fill, kDecalTop2);

  // Furniture that comes with the levels.
  Plant(s, room, {-w / 2 + 0.7f, 0, d / 2 - 0.7f}, 1.0f);
  if (level >= 2) Shelf(s, room, {-w / 2 + 0.35f, 0, 0.5f}, pal, 2);
  if (level >= 3) {
    cw::GameObject* board = Node(s, room, "Whiteboard", {-w / 2 + 3.0f, 1.8f, d / 2 - 0.04f});
    OnLayer(Box(s, board, "Frame", {0, 0, 0}, {2.2f, 1.2f, 0.05f}, pal.trim), kDecal);
    OnLayer(Box(s, board, "Board", {0, 0, -0.03f}, {2.0f, 1.0f, 0.02f}, Rgb(0xFAFAFA), false), kDecalTop);
    for (int i = 0; i < 3; ++i)
      OnLayer(Box(s, board, "Line", {-0.4f + 0.1f * i, 0.25f - 0.22f * i, -0.05f}, {1.0f - 0.2f * i, 0.04f, 0.01f},
          Rgb(kShirts[static_cast<size_t>(i)]), false), kDecalTop2);
    cw::GameObject* cooler = Node(s, room, "WaterCooler", {w / 2 - 0.5f, 0, -d / 2 + 2.0f});
    Box(s, cooler, "Stand", {0, 0.5f, 0}, {0.4f, 1.0f, 0.4f}, Rgb(0xE6E6E6));
    Rod(s, cooler, "Bottle", {0, 1.25f, 0}, {0.3f, 0.5f, 0.3f}, Rgb(0x8FD3FF));
  }
  if (level >= 4) Plant(s, room, {w / 2 - 0.7f, 0, -d / 2 + 0.8f}, 1.2f);
  if (level >= 5) {
    Sofa(s, room, {-w / 2 + 1.8f, 0, -d / 2 + 1.6f}, dark ? Rgb(0x5B4B8A) : Rgb(0xC0504D));
    cw::GameObject* rack = Node(s, room, "ServerRack", {w / 2 - 0.5f, 0, 0.8f});
    Box(s, rack, "Cabinet", {0, 1.0f, 0}, {0.7f, 2.0f, 0.9f}, Rgb(0x23262D));
    for (int i = 0; i < 6; ++i) Box(s, rack, "Led", {-0.36f, 0.4f + 0.27f * i, -0.2f + 0.1f * (i % 3)}, {0.02f, 0.05f, 0.05f},
                                    i % 2 ? Rgb(0x58E27A) : Rgb(0x4FB4FF), false);
  }
  if (level >= 6) {
    cw::GameObject* meet = Node(s, room, "MeetingTable", {w / 2 - 2.6f, 0, d / 2 - 1.4f});
    Rod(s, meet, "Top", {0, 0.74f, 0}, {1.8f, 0.06f, 1.2f}, pal.desk);
    Rod(s, meet, "Foot", {0, 0.37f, 0}, {0.2f, 0.72f, 0.2f}, pal.deskLeg);
    for (int i = 0; i < 4; ++i) {
      // Starts at 45 degrees and goes on in steps of 90, in radians, so the chairs stand on the
      // diagonals, about 0.78 in x and 0.57 in z from the middle.
      const float a = 0.785f + 1.571f * static_cast<float>(i);
      Box(s, meet, "Chair", {1.1f * std::cos(a), 0.5f, 0.8f * std::sin(a)}, {0.45f, 0.08f, 0.45f}, pal.chair);
    }
  }
  if (level >= 7) {
    cw::GameObject* bar = Node(s, room, "CoffeeCorner", {-w / 2 + 0.45f, 0, -1.8f});
    Box(s, bar, "Counter", {0, 0.5f, 0}, {0.7f, 1.0f, 1.8f}, pal.trim);
    Box(s, bar, "Machine", {0, 1.2f, 0.3f}, {0.4f, 0.45f, 0.35f}, Rgb(0x2F2F2F));
    Rod(s, bar, "Cup", {0, 1.07f, -0.3f}, {0.1f, 0.12f, 0.1f}, Rgb(0xFFFFFF));
    for (int i = 0; i < 3; ++i)
      OnLayer(Box(s, room, "Picture", {w / 2 - 5.5f + 1.4f * i, 2.2f, d / 2 - 0.03f}, {0.9f, 0.65f, 0.03f},
          Rgb(kShirts[static_cast<size_t>(i + 3) % kShirts.size()]), false), kDecal);
  }
  if (level >= 8) {
    Plant(s, room, {w / 2 - 0.8f, 0, d / 2 - 3.0f}, 1.5f);
    Plant(s, room, {-w / 2 + 0.8f, 0, -d / 2 + 3.4f}, 1.4f);
    Box(s, room, "GlassWall", {w / 2 - 4.1f, 1.1f, d / 2 - 1.4f}, {0.05f, 2.2f, 2.6f}, Color{0.7f, 0.85f, 1.0f, 0.35f}, false);
  }
  if (level >= 9) {
    cw::GameObject* tank = Node(s, room, "Aquarium", {-w / 2 + 0.45f, 0, d / 2 - 2.6f});
    Box(s, tank, "Stand", {0, 0.45f, 0}, {0.6f, 0.9f, 1.6f}, Rgb(0x3A3A3A));
    Box(s, tank, "Water", {0, 1.25f, 0}, {0.55f, 0.7f, 1.5f}, Color{0.2f, 0.55f, 0.95f, 0.75f}, false);
    for (int i = 0; i < 3; ++i) Ball(s, tank, "Fish", {-0.1f, 1.15f + 0.15f * i, -0.4f + 0.4f * i}, 0.12f, Rgb(0xFF9F1C), false);
    for (int i = 0; i < 3; ++i) Rod(s, room, "Trophy", {-w / 2 + 2.6f + 0.5f * i, 3.0f, d / 2 - 0.25f}, {0.18f, 0.3f, 0.18f}, Rgb(0xF2C94C));
  }
  if (level >= 10) {
    cw::GameObject* screen = Node(s, room, "ScreenWall", {0, 2.0f, d / 2 - 0.05f});
    OnLayer(Box(s, screen, "Panel", {0, 0, 0}, {4.4f, 1.9f, 0.06f}, Rgb(0x101318)), kDecal);
    for (int i = 0; i < 6; ++i) {
      // Half the height is added to a fixed base of -0.75, so all the columns stand on one line
      // while their heights rise from 0.3 to 1.4.
      const float hgt = 0.3f + 0.22f * static_cast<float>(i);
      OnLayer(Box(s, screen, "Chart", {-1.6f + 0.62f * i, -0.75f + hgt / 2, -0.05f}, {0.4f, hgt, 0.01f}, i == 5 ? Rgb(0x5CD67A) : Rgb(0x4FB4FF), false), kDecalTop);
    }
    // Shares the rug's centre but reaches 0.15 further on each side and lies one layer lower, so
    // it shows as a border. A change to the rug's size or place must be repeated here.
    OnLayer(Box(s, room, "GoldTrim", {0, 0.004f, z0 + static_cast<float>(rows - 1) * pitchZ / 2 + 0.4f},
        {static_cast<float>(cols) * pitchX + 0.9f, 0.008f, static_cast<float>(rows) * pitchZ + 0.5f}, Rgb(0xD4AF37)), kFlat);
  }
  return model;
}

}  // namespace office_room
