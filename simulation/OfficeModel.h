#pragma once
// One room of the 3D office view (one per office level): the staff at the desks, the development
// spheres that rise from the desks and fly into the collector, and the research spheres that grow
// out of a desk and vanish. Presentation only: nothing here writes the store.
#include <array>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/scene3d/Scene3D.h"
#include "platform/ui/Ui.h"
#include "simulation/Pause.h"
#include "store/StateStore.h"

class OfficesController;
class PointsGenerator;
class UnseenSpheres;

class OfficeModel : public cw::Component {
  CW_COMPONENT(OfficeModel)
 public:
  static void RegisterFields(cw::FieldRegistrar<OfficeModel>& r);
  static constexpr std::array<float, 10> SphereScaleMultipliers{1, 1, 1, 0.66f, 0.5f, 0.5f, 0.5f, 0.4f, 0.4f, 0.35f};

  cw::Handle<cw::GameObject> Parent;  // the spheres' parent; the room itself when unset
  std::string OfficeKey;
  std::vector<cw::Handle<cw::GameObject>> Men, Women;  // the figure at each desk
  cw::Handle<cw::s3d::MeshRenderer> OfficeGroundImage;         // the floor emblem, in the office's colour
  cw::Handle<cw::s3d::Transform3D> OfficeGroundProgressBar;    // its fill, scaled along x
  float groundFill = 0;
  std::vector<cw::s3d::Vec3> PointsGeneratePositions;  // each desk's sphere source, local to Parent
  cw::Handle<cw::s3d::Transform3D> SphereTarget;       // the collector
  cw::Handle<cw::ui::Text> NeededPointsText;
  int level = 1, capacity = 1;

  cw::Handle<StateStore> store;
  cw::Handle<OfficesController> officesController;
  cw::Link<sim::Pause> timeController;

  void VisualUpdate();
  void UpdateProgressBar();
  void GenerateManufacturingPoints(int id, int amount);
  void GenerateResearchPoint(int id);
  // The floor bar's fill, 0 .. 1.
  void SetGroundFill(float f);

  // Scale factor of this room's spheres by office level (a stored level is kept to 1 .. 10).
  static float SphereScale(int level);
  // Volume of a development sphere's destroy sound: quieter the more desks the room has.
  static float DestroyVolume(int capacity, int sounds);

  void Awake() override;
  // The room's spheres can be seen: a window shows the scenes and the room is not hidden behind
  // the desktop. Unseen, no sphere is made or moved.
  bool SpheresSeen();

 private:
  cw::GameObject* SphereParent();
  void UnseenSphere();
  // The keys VisualUpdate reads for the office shown in the room, built once per office (a room
  // shows every office of its level in turn).
  struct StaffRefs {
    std::string office;
    StateStore::IntRef level, capacity, count, open;
    std::vector<StateStore::IntRef> genders;  // by desk
  };
  std::array<StaffRefs, keys::kKinds> staffRefs_;
  StaffRefs otherRefs_;  // an office key that is no kind's word
  StaffRefs& StaffOf(const std::string& office);
  cw::Handle<UnseenSpheres> unseen_;  // the one taking this room's unseen spheres until it starts
};

// A development sphere: rises above its desk, then flies into the collector.
class PointSphere : public cw::Component {
  CW_COMPONENT(PointSphere)
 public:
  static void RegisterFields(cw::FieldRegistrar<PointSphere>& r);
  float tactSpeed = 2;
  float targetY = 0;
  cw::Handle<cw::s3d::Transform3D> target;
  float lerp1 = 0;
  float lerp2 = 5;
  bool started = false;
  bool destroying = false;
  cw::Handle<cw::AudioSource> DestroySound;
  cw::Handle<PointsGenerator> collector;

  void DestroySphere();
  void Start() override;
  void Update() override;
  // The two numbers a sphere draws when it starts: its rise's and its flight's speeds.
  static void DrawSpeeds(cw::Random& rnd, float& rise, float& flight);

 private:
  cw::s3d::Transform3D* t_ = nullptr;
  float shrinkStep_ = 0;
  // Looked up once: a flying sphere tests them every frame.
  cw::Handle<cw::s3d::SphereCollider> collider_;
  cw::Handle<cw::s3d::BoxCollider> collectorBox_;
};

// The collector: a trigger volume that takes the arriving spheres and, once per batch, redraws the
// progress bars a few fixed steps later.
class PointsGenerator : public cw::Component {
  CW_COMPONENT(PointsGenerator)
 public:
  static void RegisterFields(cw::FieldRegistrar<PointsGenerator>& r);
  cw::Handle<OfficeModel> model;
  cw::Link<sim::Pause> timeController;
  bool UpdatingProgressBar = false;
  int updates = 0;
  int sUpdates = 0;
  bool prUpdated = false;

  // A sphere has entered the volume.
  void OnTriggerEnter(PointSphere& sphere);
  // A sphere's points have arrived: the bars are redrawn a few fixed steps later, once per batch.
  void Collect();
  void FixedUpdate() override;
};

// Development spheres nobody sees, in place of an object each: when they would have started (the
// next frame, or once their hidden room shows again) they draw their numbers in the order the
// spheres would have, the collector takes their points, and they go.
class UnseenSpheres : public cw::Component {
  CW_COMPONENT(UnseenSpheres)
 public:
  int count = 0;
  cw::Handle<PointsGenerator> collector;
  void Start() override;
};

// A research sphere: grows out of a desk while rising and vanishes at its height.
class ResearchPointsSphere : public cw::Component {
  CW_COMPONENT(ResearchPointsSphere)
 public:
  float scaleMultiplier = 0.5f;
  cw::s3d::Vec3 TargetScale;
  float targetY = 0;
  void Start() override;
  void Update() override;

 private:
  cw::Handle<cw::s3d::Transform3D> t_;
};
