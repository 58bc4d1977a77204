/*
 * Shows a room's staff and point spheres, and ties the arrival of development spheres to the
 * redraw of the progress bars. OfficeModel puts a PointSphere at a desk; it rises, flies to the
 * target and, on touching the collector's box, is handed to PointsGenerator, which starts its
 * shrinking and later calls back OfficeModel::UpdateProgressBar. While the room cannot be seen, an
 * UnseenSpheres object counts the spheres and reports to the same collector. Research spheres run
 * alone and report to nobody. VisualUpdate loads the level and capacity that set the spheres' size
 * and volume, so it has to run before they are made.
 */
#include "simulation/OfficeModel.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "simulation/OfficesController.h"
#include "simulation/Siblings.h"

using cw::s3d::Vec3;

namespace {
const cw::ui::Color kDevSphere = cw::ui::Rgb(0x46C6FF);
const cw::ui::Color kResearchSphere = cw::ui::Rgb(0xB98CFF);

// One sphere mesh for every sphere the rooms make.
const std::shared_ptr<const cw::s3d::Mesh>& SphereMesh() {
  static const auto mesh = cw::s3d::Mesh::Sphere(5, 8);
  return mesh;
}

// Moves `from` towards `to` by the fraction clamp(rate × dt, 0, 1) of what is left.
float Approach(float from, float to, float rate, float dt) { return from + (to - from) * std::clamp(rate * dt, 0.0f, 1.0f); }
}  // namespace

void OfficeModel::RegisterFields(cw::FieldRegistrar<OfficeModel>& r) {
  r.Add("Parent", &OfficeModel::Parent);
  r.Add("Men", &OfficeModel::Men);
  r.Add("Women", &OfficeModel::Women);
  r.Add("OfficeGroundImage", &OfficeModel::OfficeGroundImage);
  r.Add("OfficeGroundProgressBar", &OfficeModel::OfficeGroundProgressBar);
  r.Add("SphereTarget", &OfficeModel::SphereTarget);
  r.Add("NeededPointsText", &OfficeModel::NeededPointsText);
  r.Find("timeController", &OfficeModel::timeController);
}

// Level 4 reads index 3 and gives 0.66; level 0 counts as 1 and level 12 as 10.
float OfficeModel::SphereScale(int lvl) { return SphereScaleMultipliers[static_cast<size_t>(std::clamp(lvl, 1, 10) - 1)]; }

float OfficeModel::DestroyVolume(int cap, int sounds) { return sounds != 0 ? 1.0f - 0.02f * static_cast<float>(cap) : 0.0f; }

void OfficeModel::Awake() {
  if (!store) store = StateStore::instance;
}

cw::GameObject* OfficeModel::SphereParent() { return Parent ? Parent.get() : gameObject(); }

bool OfficeModel::SpheresSeen() { return runtime().windowShown && SphereParent()->activeInHierarchy(); }

void OfficeModel::UnseenSphere() {
  // A counter that has started has already made its report, so later spheres need a new one; until
  // then they all add to the same object.
  if (!unseen_ || unseen_->started()) {
    cw::GameObject* o = scene().CreateObject("UnseenSpheres", SphereParent());
    unseen_ = o->AddComponent<UnseenSpheres>();
    if (SphereTarget) unseen_->collector = SphereTarget->gameObject()->GetComponent<PointsGenerator>();
  }
  ++unseen_->count;
}

OfficeModel::StaffRefs& OfficeModel::StaffOf(const std::string& K) {
  // A word that matches no kind leaves k at the list's size, which selects the shared otherRefs_
  // slot below.
  size_t k = 0;
  while (k < keys::kKindWords.size() && K != keys::kKindWords[k]) ++k;
  StaffRefs& r = k < staffRefs_.size() ? staffRefs_[k] : otherRefs_;
  // The keys are rebuilt when the slot last served another office; the second test catches a slot
  // that was never filled. Clearing the genders matters, as those keys belong to the previous
  // office.
  if (r.office != K || r.level.key.empty()) {
    r.office = K;
    r.level = StateStore::IntRef(keys::OfKind(K, "OfficeLevel"));
    r.capacity = StateStore::IntRef(keys::OfKind(K, "OfficeCapacity"));
    r.count = StateStore::IntRef(keys::OfKind(K, "EmployeesAmount"));
    r.open = StateStore::IntRef(keys::OfKind(K, "OfficeOpened"));
    r.genders.clear();
  }
  return r;
}

void OfficeModel::VisualUpdate() {
  if (!store) return;
  const std::string& K = OfficeKey;
  StaffRefs& refs = StaffOf(K);
  level = store->GetInt(refs.level, 1);
  capacity = store->GetInt(refs.capacity, 1);
  const int count = store->GetInt(refs.count, 1);
  const bool open = store->GetInt(refs.open, 0) != 0;
  // Both lists are indexed by desk, so the shorter one limits the loop. Figures beyond the
  // capacity are not touched.
  const int desks = std::min<int>(capacity, static_cast<int>(std::min(Men.size(), Women.size())));
  for (int d = 0; d < desks; ++d) {
    auto& man = Men[static_cast<size_t>(d)];
    auto& woman = Women[static_cast<size_t>(d)];
    if (!open || d >= count) {
      if (man) man->SetActive(false);
      if (woman) woman->SetActive(false);
      continue;
    }
    // Keys are added in desk order, with the current size as the next desk's number, so entry d
    // belongs to desk d.
    while (refs.genders.size() <= static_cast<size_t>(d))
      refs.genders.emplace_back(keys::Employee(K, "Gender", static_cast<int>(refs.genders.size())));
    const int gender = store->GetInt(refs.genders[static_cast<size_t>(d)], 0);
    if (man) man->SetActive(gender == 0);
    if (woman) woman->SetActive(gender == 1);
  }
}

void OfficeModel::SetGroundFill(float f) {
  groundFill = std::clamp(f, 0.0f, 1.0f);
  if (OfficeGroundProgressBar) {
    // The scale never falls below 0.001, so the bar keeps some width at zero fill. For a bar one
    // unit wide, a fill of 0.4 puts the centre at -0.3 and the left end stays at -0.5.
    OfficeGroundProgressBar->localScale.x = std::max(groundFill, 0.001f);
    // The bar grows from its left end.
    OfficeGroundProgressBar->localPosition.x = -0.5f + groundFill / 2;
  }
}

void OfficeModel::UpdateProgressBar() {
  // The controller's bars are refreshed even when this room has no text to update.
  if (officesController) officesController->UpdateProgressBar();
  if (!NeededPointsText || !store) return;
  const int need = store->GetInt(keys::Project(OfficeKey, keys::ProjectField::NeededPoints), 0);
  const int made = store->GetInt(keys::Project(OfficeKey, keys::ProjectField::GeneratedPoints), 0);
  NeededPointsText->text = need > 0 ? std::to_string(need - made) : "0";
}

void OfficeModel::GenerateManufacturingPoints(int id, int amount) {
  // A desk the room does not have makes no sphere.
  if (id < 0 || static_cast<size_t>(id) >= PointsGeneratePositions.size()) return;
  // This test follows the desk check, so a desk the room lacks is not counted among the unseen
  // spheres either.
  if (!SpheresSeen()) {
    UnseenSphere();
    return;
  }
  const float m = SphereScale(level);
  const Vec3 at = PointsGeneratePositions[static_cast<size_t>(id)];
  cw::GameObject* o = scene().CreateObject("ManufacturingSphere", SphereParent());
  auto* t = o->AddComponent<cw::s3d::Transform3D>();
  t->localPosition = at;
  // Size grows with the points carried: 5 points at level 4 give 5 x 0.03 x 0.66 = 0.099.
  const float s = static_cast<float>(amount) * 0.03f * m;
  t->localScale = {s, s, s};
  auto* r = o->AddComponent<cw::s3d::MeshRenderer>();
  r->mesh = SphereMesh();
  r->color = kDevSphere;
  r->lit = false;
  o->AddComponent<cw::s3d::SphereCollider>()->isTrigger = true;
  auto* sound = o->AddComponent<cw::AudioSource>();
  sound->clip = "Sounds/sphere";
  sound->volume = DestroyVolume(capacity, store ? store->Get(keys::Sounds, 1) : 1);
  auto* p = o->AddComponent<PointSphere>();
  p->target = SphereTarget;
  p->targetY = at.y + m;
  p->tactSpeed = timeController ? timeController->GetTactSpeed() : 2;
  p->DestroySound = sound;
  if (SphereTarget) p->collector = SphereTarget->gameObject()->GetComponent<PointsGenerator>();
}

void OfficeModel::GenerateResearchPoint(int id) {
  // Unlike development spheres, unseen research spheres are simply dropped, because no collector
  // waits for them.
  if (id < 0 || static_cast<size_t>(id) >= PointsGeneratePositions.size() || !SpheresSeen()) return;
  const float m = SphereScale(level);
  const Vec3 at = PointsGeneratePositions[static_cast<size_t>(id)];
  cw::GameObject* o = scene().CreateObject("ResearchSphere", SphereParent());
  auto* t = o->AddComponent<cw::s3d::Transform3D>();
  t->localPosition = at;
  auto* r = o->AddComponent<cw::s3d::MeshRenderer>();
  r->mesh = SphereMesh();
  r->color = kResearchSphere;
  r->lit = false;
  auto* rs = o->AddComponent<ResearchPointsSphere>();
  rs->scaleMultiplier = m * 0.5f;
  rs->targetY = at.y + m;
}

// --- development sphere -------------------------------------------------------------------------------

void PointSphere::RegisterFields(cw::FieldRegistrar<PointSphere>& r) {
  r.Add("target", &PointSphere::target);
  r.Add("DestroySound", &PointSphere::DestroySound);
  r.Add("collector", &PointSphere::collector);
}

void PointSphere::DrawSpeeds(cw::Random& rnd, float& rise, float& flight) {
  // UnseenSpheres relies on this same pair of draws; changing their number or order here changes
  // the random sequence for both.
  rise = rnd.Range(3.25f, 8.8f);
  flight = 5.0f + static_cast<float>(rnd.Range(3, 7));
}

void PointSphere::Start() {
  t_ = gameObject()->GetComponent<cw::s3d::Transform3D>();
  DrawSpeeds(runtime().random(), lerp1, lerp2);
  if (tactSpeed == 1) {
    lerp1 *= 1.5f;
    lerp2 *= 1.5f;
  }
}

void PointSphere::Update() {
  if (!t_) return;
  if (!runtime().windowShown) {  // the window went: the sphere arrives at once
    // A sphere that is already shrinking has reported its points, so it must not report them
    // again.
    if (collector && !destroying) collector->Collect();
    runtime().Destroy(gameObject());
    return;
  }
  const float dt = runtime().time().deltaTime;
  if (destroying) {
    // The factor 50 x dt makes the shrinking independent of the frame rate: one step per frame at
    // 50 frames a second. A sphere of 0.099 has a step of about 0.0059 and is gone after about a
    // third of a second.
    const float d = shrinkStep_ * 50 * dt;
    t_->localScale = t_->localScale - Vec3{d, d, d};
    if (t_->localScale.x <= 0) runtime().Destroy(gameObject());
    return;
  }
  // Approach covers a fraction of what is left and may never land exactly on the height, so the
  // rise ends within 0.002 of it. Once started is set, a flight path that dips below targetY
  // cannot bring the rise back.
  if (!started && t_->localPosition.y < targetY - 0.002f) {
    t_->localPosition.y = Approach(t_->localPosition.y, targetY, lerp1, dt);
    return;
  }
  started = true;
  if (!target) return;
  const Vec3 goal = target->localPosition;
  const float f = std::clamp(lerp2 * dt, 0.0f, 1.0f);
  t_->localPosition = t_->localPosition + (goal - t_->localPosition) * f;
  if (collector) {
    if (!collider_) collider_ = gameObject()->GetComponent<cw::s3d::SphereCollider>();
    // The box is looked up again if the collector now sits on another object.
    if (!collectorBox_ || collectorBox_->gameObject() != collector->gameObject())
      collectorBox_ = collector->gameObject()->GetComponent<cw::s3d::BoxCollider>();
    // The call sets destroying through DestroySphere, so the next Update takes the shrinking
    // branch and the sphere is collected once.
    if (collider_ && collectorBox_ && cw::s3d::Overlaps(*collider_, *collectorBox_)) collector->OnTriggerEnter(*this);
  }
}

void PointSphere::DestroySphere() {
  if (destroying) return;
  destroying = true;
  if (DestroySound) DestroySound->Play();
  if (t_) shrinkStep_ = (t_->localScale.x - 0.01f) / 15.0f;
  // A sphere already below the step size would never shrink: it goes at once.
  if (shrinkStep_ <= 0) runtime().Destroy(gameObject());
}

// --- collector -------------------------------------------------------------------------------------------

void PointsGenerator::RegisterFields(cw::FieldRegistrar<PointsGenerator>& r) {
  r.Add("model", &PointsGenerator::model);
  r.Find("timeController", &PointsGenerator::timeController);
}

void UnseenSpheres::Start() {
  float rise = 0, flight = 0;
  // The drawn speeds are thrown away; only the generator's advance matters.
  for (int i = 0; i < count; ++i) PointSphere::DrawSpeeds(runtime().random(), rise, flight);
  // One call serves the whole count, since Collect gathers arrivals into a batch anyway.
  if (collector && count > 0) collector->Collect();
  runtime().Destroy(gameObject());
}

void PointsGenerator::OnTriggerEnter(PointSphere& sphere) {
  sphere.DestroySphere();
  Collect();
}

void PointsGenerator::Collect() {
  // A call during a running batch changes nothing, so a burst of spheres leads to one redraw.
  if (UpdatingProgressBar) return;
  UpdatingProgressBar = true;
  prUpdated = false;
  const float speed = timeController ? timeController->GetTactSpeed() : 2;
  // Speeds are held to 1 or 2, giving 25 or 50 fixed steps before the batch closes.
  updates = std::clamp(static_cast<int>(speed), 1, 2) * 25;
  sUpdates = 3;
}

void PointsGenerator::FixedUpdate() {
  if (!UpdatingProgressBar) return;
  // The first three steps only wait and the fourth redraws and begins counting updates down. At
  // speed 2 a batch therefore lasts 3 + 50 = 53 steps.
  if (sUpdates > 0) {
    sUpdates -= 1;
    return;
  }
  if (!prUpdated) {
    prUpdated = true;
    if (model) model->UpdateProgressBar();
  }
  updates -= 1;
  if (updates <= 0) UpdatingProgressBar = false;
}

// --- research sphere ---------------------------------------------------------------------------------------

void ResearchPointsSphere::Start() {
  t_ = gameObject()->GetComponent<cw::s3d::Transform3D>();
  // Starts at nothing, so that Update can grow it from the desk.
  if (t_) t_->localScale = {0, 0, 0};
  TargetScale = {scaleMultiplier, scaleMultiplier, scaleMultiplier};
}

void ResearchPointsSphere::Update() {
  cw::s3d::Transform3D* t = t_.get();
  if (!t) return;
  if (!runtime().windowShown) {
    runtime().Destroy(gameObject());
    return;
  }
  const float dt = runtime().time().deltaTime;
  t->localPosition.y = Approach(t->localPosition.y, targetY, 3, dt);
  // Growth uses the same rate as the rise, so both cover the same share of their way each frame.
  const float s = Approach(t->localScale.x, TargetScale.x, 3, dt);
  t->localScale = {s, s, s};
  // The height is only approached, so a margin of 0.01 ends the sphere. With a rise of 0.5 that is
  // 98% of the way, at a scale of about 0.245 out of 0.25.
  if (t->localPosition.y > targetY - 0.01f) runtime().Destroy(gameObject());
}
