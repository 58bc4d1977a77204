/*
 * Runs the office screen and the camera flight between the 3D rooms. SelectOffice is the hub: it
 * picks the room for the office's level, starts or skips the flight, then redraws cells, totals,
 * strip and progress bars from the store. Update moves the camera, while the day tick and
 * purchases redraw through DailyUpdate. selOffice changes as soon as an office is picked;
 * currentModel, the room on view, lags behind until the flight ends. Purchases write to the store
 * only once Pay succeeds, then redraw from it.
 */
#include "simulation/OfficesController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"
#include "rewards/DailyQuests.h"
#include "simulation/Employees.h"
#include "simulation/Factories.h"
#include "simulation/FinanceControlller.h"
#include "simulation/Marketing.h"
#include "simulation/OfficeModel.h"
#include "simulation/Siblings.h"
#include "simulation/TextFormat.h"
#include "store/CustomMath.h"
#include "store/LanguageController.h"

using cw::s3d::Vec3;

namespace {

using sim::SetText;
using sim::Show;
}  // namespace

// --- the flight ---------------------------------------------------------------------------------------

void OfficeFlight::Begin(Vec3 camera, bool upward) {
  // The first half of the flight leads 25 units away on both x and z: going up, from (0, y, 0) to
  // (-25, y, 25). The camera must be at rest when this is called, since the landing and EndFlight
  // put it back at this position.
  inAnim = true;
  up = upward;
  animSecondStep = false;
  animSteps = 0;
  DefaultCameraPosition = camera;
  CameraTargetPosition = camera + (up ? Vec3{-25, 0, 25} : Vec3{25, 0, -25});
}

// Advances the flight by one frame and tells the caller when to swap rooms. Both halves move the
// camera the same way, with a jump between them. The time in animSteps runs on across both halves,
// because each takes its speed from it.
OfficeFlight::Event OfficeFlight::Step(Vec3& camera, float dt) {
  if (!inAnim) return Event::None;
  // A negative step counts as zero and a long frame is cut to kMaxStep, so one slow frame cannot
  // throw the camera far past its target.
  dt = std::clamp(dt, 0.0f, kMaxStep);
  const float t = animSteps;
  // Tests for reaching or passing the target, as a step seldom lands on it exactly. Going up, x
  // falls while z rises, so the comparisons turn round with the direction.
  const auto arrived = [&](Vec3 target) {
    return up ? (camera.x <= target.x && camera.z >= target.z) : (camera.z <= target.z && camera.x >= target.x);
  };
  const auto move = [&](float speed) {
    const float d = speed * dt;
    camera.x += up ? -d : d;
    camera.z += up ? d : -d;
  };
  Event ev = Event::None;
  if (!animSecondStep) {
    if (arrived(CameraTargetPosition)) {
      // The jump is twice the 25-unit leg: from about (-25, 25) in x and z the camera lands near
      // (25, -25), overshoot included, and flies on the same way to its resting place.
      camera = camera + (up ? Vec3{50, 0, -50} : Vec3{-50, 0, 50});
      CameraTargetPosition = DefaultCameraPosition;
      animSecondStep = true;
      ev = Event::Midpoint;
    }
    // Speeds up from 15 units a second on each axis. The way covered is about 75*t*t + 15*t, which
    // passes 25 at roughly 0.49 s. The step that makes the jump moves here as well.
    move(150 * (t + 0.1f));
  } else {
    // Past its 1.1th second the second phase's speed would turn back: the flight ends there.
    if (arrived(DefaultCameraPosition) || t >= kEndTime) {
      // Snaps to the exact resting place, so overshoot does not add up over repeated flights.
      camera = DefaultCameraPosition;
      inAnim = false;
      return Event::Arrived;
    }
    // Brakes as the end time nears: at t = 0.6, with an end at 1.1, the speed is 75 units a
    // second.
    move(150 * (kEndTime - t));
  }
  animSteps += dt;
  return ev;
}

// --- component ------------------------------------------------------------------------------------------

void OfficesController::RegisterFields(cw::FieldRegistrar<OfficesController>& r) {
  r.Add("OfficeModels", &OfficesController::OfficeModels);
  r.Add("MainCamera", &OfficesController::MainCamera);
  r.Add("pcMenu", &OfficesController::pcMenu);
  r.Find("financeControlller", &OfficesController::financeControlller);
  r.Find("timeController", &OfficesController::timeController);
  r.Find("creation", &OfficesController::creation);
  r.Find("employees", &OfficesController::employees);
  r.Find("dailyQuests", &OfficesController::dailyQuests);
  r.Find("marketing", &OfficesController::marketing);
  r.Add("CellNames", &OfficesController::CellNames);
  r.Add("CellProfits", &OfficesController::CellProfits);
  r.Add("CellPopularity", &OfficesController::CellPopularity);
  r.Add("CopiesBars", &OfficesController::CopiesBars);
  r.Add("CopiesBarBackgrounds", &OfficesController::CopiesBarBackgrounds);
  r.Add("DailyEarnedGeneratePositions", &OfficesController::DailyEarnedGeneratePositions);
  r.Add("DevelopmentBar", &OfficesController::DevelopmentBar);
  r.Add("CurrentDevelopmentText", &OfficesController::CurrentDevelopmentText);
  r.Add("OtherOfficeIcons", &OfficesController::OtherOfficeIcons);
  r.Add("OtherOfficeProgressBars", &OfficesController::OtherOfficeProgressBars);
  r.Add("OtherOfficeResearchTexts", &OfficesController::OtherOfficeResearchTexts);
  r.Add("CurrentOfficeIcon", &OfficesController::CurrentOfficeIcon);
  r.Add("OfficeLockedImage", &OfficesController::OfficeLockedImage);
  r.Add("OfficeLockedDate", &OfficesController::OfficeLockedDate);
  r.Add("OfficeLockedPrices", &OfficesController::OfficeLockedPrices);
  r.Add("AgreePanel", &OfficesController::AgreePanel);
  r.Add("AgreeText", &OfficesController::AgreeText);
  r.Add("OfficeInfoPanel", &OfficesController::OfficeInfoPanel);
  r.Add("OfficeInfoTexts", &OfficesController::OfficeInfoTexts);
  r.Add("ResearchPointsText", &OfficesController::ResearchPointsText);
  r.Add("FansText", &OfficesController::FansText);
  r.Add("DailyEarnedTextTemplate", &OfficesController::DailyEarnedTextTemplate);
  r.Add("OfficeUpgradeTexts", &OfficesController::OfficeUpgradeTexts);
  r.Add("UpgradeTitle", &OfficesController::UpgradeTitle);
  r.Add("UpgradeMoneyText", &OfficesController::UpgradeMoneyText);
  r.Add("UpgradeButton", &OfficesController::UpgradeButton);
  r.Add("UpgradeOfficeClosed", &OfficesController::UpgradeOfficeClosed);
  r.Add("maximumHider", &OfficesController::maximumHider);
  r.Add("ClickSound", &OfficesController::ClickSound);
  r.Add("ErrorSound", &OfficesController::ErrorSound);
  r.Add("BuySound", &OfficesController::BuySound);
}

void OfficesController::RegisterOps(cw::OpRegistrar<OfficesController>& r) {
  r.Add("SelectOffice", &OfficesController::SelectOffice);
  r.Add("SwitchOffice", &OfficesController::SwitchOffice);
  r.Add("DailyUpdate", &OfficesController::DailyUpdate);
  r.Add("UpdateStats", &OfficesController::UpdateStats);
  r.Add("EmployeesUpdate", &OfficesController::EmployeesUpdate);
  r.Add("OfficeUpdate", &OfficesController::OfficeUpdate);
  r.Add("UnlockOfficeClick", &OfficesController::UnlockOfficeClick);
  r.Add("AgreeOfficeUnlocked", &OfficesController::AgreeOfficeUnlocked);
  r.Add("SwitchUpgradeOffice", &OfficesController::SwitchUpgradeOffice);
  r.Add("UpgradeOffice", &OfficesController::UpgradeOffice);
  r.Add("OnCellClick", &OfficesController::OnCellClick);
  r.Add("Agree", &OfficesController::Agree);
  r.Add("CloseAgree", &OfficesController::CloseAgree);
  r.Add("OpenOfficeInfo", &OfficesController::OpenOfficeInfo);
  r.Add("CloseOfficeInfo", &OfficesController::CloseOfficeInfo);
  r.Add("OpenUpgradeApp", &OfficesController::OpenUpgradeApp);
  r.Add("OtherOfficeClick", &OfficesController::OtherOfficeClick);
}

void OfficesController::Awake() {
  // A store set beforehand is kept; the shared instance is the fallback. Start reads through it
  // without a check.
  if (!store) store = StateStore::instance;
  if (timeController) timeController->OnDay(sim::DayPart::Offices, *this, [this] { DailyUpdate(); });
}

void OfficesController::Start() {
  // Only a stored 0 turns the flight off; a missing setting counts as 1.
  instantChange = store->Get(keys::OfficeAnim, 1) == 0;
  const int difficulty = store->Get(keys::Difficulty, 0);
  // Difficulties other than 1 and 2 use the basic list. It must be chosen before SelectOffice
  // below, whose DailyUpdate shows the price of a closed office.
  unlockPrices = difficulty == 1 ? OfficeUnlockPricesDifficulty2 : difficulty == 2 ? OfficeUnlockPricesDifficulty3 : OfficeUnlockPrices;
  // One set of rooms by the colour theme; the other goes.
  const bool dark = store->Get(keys::Theme, 0) == 1 && !DarkOfficeModels.empty();
  // A reference, not a copy: the unused rooms have to be destroyed before the dark set overwrites
  // OfficeModels. A dark theme without dark rooms keeps the light ones.
  auto& unused = dark ? OfficeModels : DarkOfficeModels;
  for (auto& m : unused)
    if (m) runtime().Destroy(m->gameObject());
  if (dark) OfficeModels = DarkOfficeModels;
  DarkOfficeModels.clear();
  for (auto& m : OfficeModels) ShowModel(m, false);
  for (size_t i = 0; i < OfficeTitles.size(); ++i) OfficeTitles[i] = LanguageController::GetCapString(OfficeNameKeys[i]);
  strings = {LanguageController::GetCapString("closed"), LanguageController::GetCapString("nothing_selling")};
  // Entry 4 is no heading but the unit put after money amounts; the others end in a colon for the
  // value that OpenOfficeInfo appends.
  for (size_t i = 0; i < OfficeInfoTitles.size(); ++i)
    OfficeInfoTitles[i] = i == 4 ? "$" + LanguageController::GetString(OfficeInfoKeys[i])
                                 : LanguageController::GetCapString(OfficeInfoKeys[i]) + ": ";
  // With -1 for no office, SelectOffice(0) does not return early as if office 0 were already
  // shown. The upgrade app starts the same way: one step up from -1 gives 0.
  selOffice = -1;
  SelectOffice(0);
  UpgradeOfficeId = -1;
  SwitchUpgradeOffice(true);
}

void OfficesController::Play(cw::Handle<cw::AudioSource>& s) {
  if (s) s->Play();
}

int OfficesController::Level(int k) const { return std::clamp(store->GetInt(keys::OfKind(k, "OfficeLevel"), 1), 1, 10); }

// Share of the project's points already made, rounded to three decimals: 1 of 3 gives 0.333. A
// need of zero gives 0 instead of a division. The result is not capped, so points beyond the need
// give more than 1.
float OfficesController::Progress(int k) const {
  const ViewRefs& view = ViewOf(k);
  const int need = store->GetInt(view.needed, 0);
  if (need == 0) return 0;
  const float q = static_cast<float>(store->GetInt(view.generated, 0)) / static_cast<float>(need);
  return static_cast<float>(std::nearbyint(static_cast<double>(q) * 1000.0) / 1000.0);
}

// The part of a batch still in stock: 150 unsold of 200 made gives 0.75. With nothing made it
// gives 0 instead of dividing by zero.
float OfficesController::StockShare(const keys::Copies& copies) {
  if (copies.made == 0) return 0;
  return static_cast<float>(static_cast<double>(copies.Unsold()) / static_cast<double>(copies.made));
}

// --- showing an office -------------------------------------------------------------------------------------

void OfficesController::ShowModel(cw::Handle<OfficeModel>& m, bool on) {
  if (m) m->gameObject()->SetActive(on);
}

// Cuts a flight short and leaves things as after a landing: camera at rest, old room hidden, new
// room shown at the origin. It works from either half, because the camera is set and not moved on.
// Two offices of equal level share one room, which must then not be hidden.
void OfficesController::EndFlight() {
  if (MainCamera) MainCamera->localPosition = flight.DefaultCameraPosition;
  flight.inAnim = false;
  if (currentModel && currentModel != nextModel) {
    ShowModel(currentModel, false);
    if (auto* t = currentModel->gameObject()->GetComponent<cw::s3d::Transform3D>()) t->localPosition = {};
  }
  if (nextModel) {
    currentModel = nextModel;
    ShowModel(currentModel, true);
    if (auto* t = currentModel->gameObject()->GetComponent<cw::s3d::Transform3D>()) t->localPosition = {};
  }
}

// Makes office `id` the chosen one and redraws the screen for it. A call during a flight only
// lands that flight and ignores `id`. So a caller at rest who wants the new room at once calls
// twice: the first call takes off, the second lands. Out-of-range ids are pulled to the nearest
// office, and choosing the current one does nothing.
void OfficesController::SelectOffice(int id) {
  if (flight.inAnim) {
    EndFlight();
    return;
  }
  id = std::clamp(id, 0, keys::kKinds - 1);
  if (id == selOffice) return;
  const std::string K = Kind(id);
  cw::Handle<OfficeModel> model;
  // Rooms go by level, not by office. With 4 rooms, a level 2 office gets index 1 and a level 9
  // office gets min(9, 4) - 1 = 3, the last room.
  if (!OfficeModels.empty()) model = OfficeModels[static_cast<size_t>(std::min<int>(Level(id), static_cast<int>(OfficeModels.size())) - 1)];
  if (model) {
    // There is no flight for the first room, with the animation turned off, or without a camera.
    // While the desktop panel is open the room stays hidden, and Update shows it later.
    if (!currentModel || instantChange || !MainCamera) {
      if (currentModel && currentModel != model) ShowModel(currentModel, false);
      currentModel = model;
      ShowModel(currentModel, !(pcMenu && pcMenu->activeInHierarchy()));
    } else {
      const int shown = selOffice;
      // Offices form a ring, so the two wrap-around steps override the plain comparison: 7 to 0
      // goes up just as 3 to 4 does, and 0 to 7 goes down.
      bool upward = id >= shown;
      if (shown == 7 && id == 0) upward = true;
      if (shown == 0 && id == 7) upward = false;
      nextModel = model;
      flight.Begin(MainCamera->localPosition, upward);
    }
  }
  // Set at take-off and not on landing, so panels and clicks already refer to the new office while
  // the old room is still in view.
  selOffice = id;
  officeModel = model;
  if (model) {
    // Offices of equal level share this room object, so each selection tells it anew which office
    // it stands for, before it is asked to draw.
    model->store = store;
    model->OfficeKey = K;
    model->officesController = this;
    model->VisualUpdate();
    if (model->OfficeGroundImage) model->OfficeGroundImage->color = cw::ui::Rgb(0x2E7DDA);
  }
  DailyUpdate();
  UpdateStats();
  DrawStrip(id);
  if (model) model->UpdateProgressBar();
  else UpdateProgressBar();
}

// Fills the strip with the offices other than `id`, in ascending order and without a gap: with
// office 2 shown, slot 1 holds office 1 and slot 2 holds office 3. UpdateProgressBar counts its
// slots the same way, so the two loops must stay alike.
void OfficesController::DrawStrip(int id) {
  int j = 0;
  for (int k = 0; k < keys::kKinds; ++k) {
    if (k == id) continue;
    const auto slot = static_cast<size_t>(j++);
    otherOfficeIds[slot] = k;
    if (OtherOfficeIcons[slot]) {
      OtherOfficeIcons[slot]->sprite = OfficeSprites[static_cast<size_t>(k)];
      // The icon's tile is its parent: the whole tile goes with a closed office.
      cw::GameObject* tile = OtherOfficeIcons[slot]->gameObject()->parent();
      (tile ? tile : OtherOfficeIcons[slot]->gameObject())->SetActive(store->GetInt(keys::OfKind(k, "OfficeOpened"), 0) == 1);
    }
    SetText(OtherOfficeResearchTexts[slot], CustomMath::FormatInt(store->GetInt(ViewOf(k).research, 0)));
  }
  if (CurrentOfficeIcon) CurrentOfficeIcon->sprite = OfficeSprites[static_cast<size_t>(id)];
}

// Steps round the ring of offices. During a flight the step is dropped, not queued: SelectOffice
// then only lands the flight.
void OfficesController::SwitchOffice(int i) {
  int id = selOffice;
  if (!flight.inAnim) {
    id = selOffice + i;
    if (id < 0) id = 7;
    if (id > 7) id = 0;
  }
  SelectOffice(id);
  Play(ClickSound);
}

// A slot's office shifts with the office shown, so the click goes through the table that DrawStrip
// last filled.
void OfficesController::OtherOfficeClick(int slot) {
  if (slot < 0 || slot >= 7) return;
  SelectOffice(otherOfficeIds[static_cast<size_t>(slot)]);
  Play(ClickSound);
}

void OfficesController::Update() {
  if (flight.inAnim && MainCamera) {
    Vec3 cam = MainCamera->localPosition;
    const auto ev = flight.Step(cam, runtime().time().deltaTime);
    MainCamera->localPosition = cam;
    if (ev == OfficeFlight::Event::Midpoint) {
      // Hide first, then show: when both offices share one room object, the other order would
      // leave the view empty. With the desktop panel open the new room stays hidden until the
      // check at the end of this method.
      ShowModel(currentModel, false);
      if (!(pcMenu && pcMenu->activeInHierarchy())) ShowModel(nextModel, true);
    } else if (ev == OfficeFlight::Event::Arrived) {
      currentModel = nextModel;
    }
    return;
  }
  // A room hidden mid-flight while the desktop panel was open comes back once the panel closes.
  if (currentModel && !currentModel->gameObject()->activeSelf() && !(pcMenu && pcMenu->activeInHierarchy()))
    ShowModel(currentModel, true);
}

// --- the office screen ----------------------------------------------------------------------------------------

OfficesController::ViewRefs& OfficesController::ViewOf(int kind) const {
  // Builds an office's store references on first use and keeps them, so redraws need not put the
  // key strings together again. Each set is held by pointer, so a reference to it stays valid
  // while others are added.
  auto& refs = viewRefs_[static_cast<size_t>(kind)];
  if (!refs) {
    refs = std::make_unique<ViewRefs>();
    // Assigns only the CellRefs part of each cell. The product references depend on what is on
    // sale and are left to ProductIn.
    for (int c = 0; c < 3; ++c) static_cast<CellRefs&>(refs->cells[static_cast<size_t>(c)]) = CellRefs(kind, c);
    refs->project = StateStore::StringRef(keys::Project(kind, keys::ProjectField::Name));
    refs->needed = StateStore::IntRef(keys::Project(kind, keys::ProjectField::NeededPoints));
    refs->generated = StateStore::IntRef(keys::Project(kind, keys::ProjectField::GeneratedPoints));
    refs->research = StateStore::IntRef(keys::ResearchPoints(kind));
    refs->opened = StateStore::IntRef(keys::OfKind(kind, "OfficeOpened"));
  }
  return *refs;
}

// Product keys contain the product's number, so the references are rebuilt when the cell's stored
// id has changed, as from product 4 to 5. Read product data through this method, or the references
// may still point at the cell's previous product.
OfficesController::ViewRefs::Cell& OfficesController::ProductIn(int kind, int c) {
  ViewRefs::Cell& cell = ViewOf(kind).cells[static_cast<size_t>(c)];
  const int n = store->GetInt(cell.id, 0);
  if (cell.n != n) {
    const std::string& K = Kind(kind);
    cell.n = n;
    cell.name = StateStore::StringRef(keys::Product(K, "Name", n));
    cell.popularity = StateStore::IntRef(keys::Product(K, "Popularity", n));
    cell.made = StateStore::LongRef(keys::Product(K, "CopiesMade", n));
    cell.sold = StateStore::LongRef(keys::Product(K, "CopiesSold", n));
  }
  return cell;
}

// Redraws the three cells, the project name and the overlay of a closed office. It writes nothing
// to the store itself, so stored changes have to be made before the call.
void OfficesController::DailyUpdate() {
  if (!store) return;
  const int shown = ShownOffice();
  ViewRefs& view = ViewOf(shown);
  // Two flags are easy to mix up. `available` says the cell itself has been paid for, and that is
  // what the local `bought` holds; the stored `bought` read below says a product is on sale in it.
  const bool bought1 = store->GetInt(view.cells[1].available, 0) != 0;
  const bool bought2 = store->GetInt(view.cells[2].available, 0) != 0;
  // Each cell is drawn by its own purchase flag, so a shelf bought out of order still reads right.
  const std::array<bool, 3> bought{true, bought1, bought2};
  for (int j = 0; j < 3; ++j) {
    const auto c = static_cast<size_t>(j);
    if (!bought[c]) {
      Show(CopiesBarBackgrounds[c], false);
      SetText(CellNames[c], strings[0]);
      SetText(CellProfits[c], prices[c]);
      SetText(CellPopularity[c], "");
      continue;
    }
    if (store->GetInt(view.cells[c].bought, 0) == 1) {
      ViewRefs::Cell& cell = ProductIn(shown, j);
      SetText(CellNames[c], store->GetString(cell.name, "No name"));
      SetText(CellProfits[c], CustomMath::Money(store->GetLong(cell.total, 0)));
      SetText(CellPopularity[c], std::to_string(store->GetInt(cell.popularity, 1)) + "%");
      const int64_t daily = store->GetLong(cell.daily, 0);
      // FloatEarnings uses the template without checking it, so the check is made here.
      if (daily > 0 && DailyEarnedTextTemplate) StartCoroutine(FloatEarnings(j, daily));
      const keys::Copies copies = keys::ReadCopies(*store, cell);
      // The kOS kind has no stock bar, and neither has a product without copies made, which would
      // otherwise look sold out.
      const bool bar = shown != keys::kOS && copies.made != 0;
      Show(CopiesBarBackgrounds[c], bar);
      if (bar && CopiesBars[c]) MoveBar(copiesBarRuns_[c], CopiesBars[c], StockShare(copies), false);
    } else {
      SetText(CellNames[c], strings[1]);
      SetText(CellProfits[c], "");
      SetText(CellPopularity[c], "");
      Show(CopiesBarBackgrounds[c], false);
    }
  }
  const std::string project = store->GetString(view.project, "");
  SetText(CurrentDevelopmentText, project.empty() ? LanguageController::GetCapString("nothing_developing") : project);
  // A stored name alone does not make a project: with no points needed, the text says that nothing
  // is in development.
  if (store->GetInt(view.needed, 0) == 0) {
    SetText(CurrentDevelopmentText, LanguageController::GetCapString("nothing_developing"));
    if (officeModel) officeModel->UpdateProgressBar();
  }
  // An open office is finished here. The rest fills the overlay of a closed one, whose title
  // replaces the project name.
  if (store->GetInt(view.opened, 0) == 1) {
    Show(OfficeLockedImage, false);
    return;
  }
  SetText(CurrentDevelopmentText, OfficeTitles[static_cast<size_t>(shown)]);
  Show(OfficeLockedImage, true);
  // Year and price depend on how many offices have been unlocked, not on which one is shown: after
  // two, entry 2 applies to whichever closed office comes next. The clamp keeps the index from 0
  // to 6.
  const int n = std::clamp(store->Get(keys::OfficesUnlocked, 0), 0, 6);
  const int year = OfficeUnlockYears[static_cast<size_t>(n)];
  const int64_t price = unlockPrices[static_cast<size_t>(n)];
  // The card is light: a condition not met yet is red, a met one green (white would vanish on it).
  if (OfficeLockedDate) {
    OfficeLockedDate->text = "01.01." + std::to_string(year);
    OfficeLockedDate->color = store->Get(keys::year, 2012) < year ? LockedUnmetColor : LockedMetColor;
  }
  for (size_t i = 0; i < OfficeLockedPrices.size(); ++i) {
    if (!OfficeLockedPrices[i]) continue;
    OfficeLockedPrices[i]->text = CustomMath::Money(price);
    // Only the first price text shows by its colour whether the balance is enough.
    if (i == 0) OfficeLockedPrices[i]->color = store->Get(keys::Balance, 0) < price ? LockedUnmetColor : LockedMetColor;
  }
}

void OfficesController::UpdateStats() {
  // Cleared first, so a direct call also settles a redraw still waiting for LateUpdate.
  statsChanged_ = false;
  if (!store) return;
  if (selOffice < 0) selOffice = 0;
  const std::string money = CustomMath::FormatInt(store->Get(keys::Balance, 0));
  SetText(MoneyText, money);
  SetText(UpgradeMoneyText, money + "$");
  SetText(ResearchPointsText, CustomMath::FormatInt(store->GetInt(keys::ResearchPoints(selOffice), 0)));
  SetText(FansText, CustomMath::FormatInt(store->Get(keys::Fans, 0)));
}

// The arguments are ignored, as the figures are read from the store at redraw. Only a mark is set,
// so a hundred changes in one frame cost a single redraw in LateUpdate.
void OfficesController::ChangePoints(const std::string&, int64_t, int) { statsChanged_ = true; }

void OfficesController::LateUpdate() {
  if (statsChanged_) UpdateStats();
}

void OfficesController::UpdateProgressBar() {
  const int shown = ShownOffice();
  int j = 0;
  for (int k = 0; k < keys::kKinds; ++k) {
    if (k == shown) continue;
    const auto slot = static_cast<size_t>(j++);
    if (OtherOfficeProgressBars[slot]) MoveBar(otherBarRuns_[slot], OtherOfficeProgressBars[slot], Progress(k), false);
    SetText(OtherOfficeResearchTexts[slot], CustomMath::FormatInt(store->GetInt(ViewOf(k).research, 0)));
  }
  // The main bar takes the floor's bar along as it moves. Without a main bar the floor is set
  // directly, with no animation.
  if (DevelopmentBar) MoveBar(developmentBarRun_, DevelopmentBar, Progress(shown), true);
  else if (officeModel) officeModel->SetGroundFill(Progress(shown));
}

// Sends `bar` to `target`, replacing the animation held in `run`. Two animations on one bar would
// both add to its fill, so each bar needs a handle of its own.
void OfficesController::MoveBar(cw::RoutineHandle& run, const cw::Handle<cw::ui::Image>& bar, float target, bool ground) {
  // A bar at rest on its target (and the floor's bar with it) has nowhere to go.
  const bool resting = bar && !run.IsRunning() && bar->fillAmount == target &&
                       (!ground || !officeModel || officeModel->groundFill == std::clamp(target, 0.0f, 1.0f));
  // The exact comparison of floats works because AnimateBar ends by assigning the target itself.
  // An animation still running is replaced even if its target is the same.
  if (resting) return;
  run.Stop();
  run = StartCoroutine(AnimateBar(bar, target, ground));
}

// Runs for t / 3 seconds, so 0.33 to 0.67 s. The steps cover about 2.5 / 3 of the way and the last
// frame sets the rest: from 0 to 0.6 the bar glides to about 0.5, then jumps. The handle is taken
// by value because the routine outlives the call that started it.
cw::Routine OfficesController::AnimateBar(cw::Handle<cw::ui::Image> bar, float target, bool ground) {
  const float f0 = bar ? bar->fillAmount : 0;
  const float step = (target - f0) / 20;
  const float t = std::clamp(timeController ? timeController->GetTactSpeed() : 2.0f, 1.0f, 2.0f);
  float s = 0;
  while (bar) {
    const float dt = runtime().time().deltaTime;
    s += dt * 3 / t;
    if (s >= 1) {
      bar->fillAmount = target;
      if (ground && officeModel) officeModel->SetGroundFill(target);
      co_return;
    }
    bar->fillAmount += step * 50 * dt / t;
    if (ground && officeModel) officeModel->SetGroundFill(bar->fillAmount);
    co_await cw::NextFrame;
  }
}

// Shows the day's earnings as a passing text near the cell. It fades in over about 0.4 s, waits
// five fixed steps, fades out over about 0.2 s and destroys its object. Without an anchor for the
// cell it is placed beside the template. The template must exist.
cw::Routine OfficesController::FloatEarnings(int cell, int64_t amount) {
  auto& anchor = DailyEarnedGeneratePositions[static_cast<size_t>(cell)];
  cw::GameObject* parent = anchor ? anchor.get() : DailyEarnedTextTemplate->gameObject()->parent();
  auto& rnd = runtime().random();
  const float dx = static_cast<float>(rnd.Range(-50, 50)), dy = static_cast<float>(rnd.Range(-10, 10));
  const float angle = static_cast<float>(rnd.Range(-5, 5));
  cw::GameObject* o = scene().CreateObject("DailyEarnedText", parent);
  auto* rect = o->AddComponent<cw::ui::RectTransform>();
  rect->anchoredPosition = {dx, dy};
  rect->sizeDelta = DailyEarnedTextTemplate->gameObject()->GetComponent<cw::ui::RectTransform>()->sizeDelta;
  rect->rotation = angle;
  auto* text = o->AddComponent<cw::ui::Text>();
  text->fontSize = DailyEarnedTextTemplate->fontSize;
  text->fontStyle = DailyEarnedTextTemplate->fontStyle;
  text->text = "+" + CustomMath::Money(amount);
  text->color = {1, 1, 1, 0};
  // Keeps the passing text from catching clicks meant for what lies beneath it.
  text->raycastTarget = false;
  // The text may be destroyed while the routine waits, so from here on it is reached through the
  // handle, which is tested after each wait, and not through `text` or `o`.
  cw::Handle<cw::ui::Text> h(text);
  while (h && h->color.a < 1) {
    h->color.a = std::min(1.0f, h->color.a + 2.5f * runtime().time().deltaTime);
    co_await cw::NextFrame;
  }
  for (int i = 0; i < 5 && h; ++i) co_await cw::FixedStep;
  while (h) {
    h->color.a -= 5 * runtime().time().deltaTime;
    if (h->color.a <= 0) {
      runtime().Destroy(h->gameObject());
      co_return;
    }
    co_await cw::NextFrame;
  }
}

void OfficesController::GenerateManufacturingPoints(const std::string& key, int id, int amount) {
  // officeModel stands for the shown office only, so a call for another office draws nothing.
  if (officeModel && key == Kind(ShownOffice()) && selOffice >= 0) officeModel->GenerateManufacturingPoints(id, amount);
}

void OfficesController::GenerateResearchPoint(const std::string& key, int id) {
  if (officeModel && key == Kind(ShownOffice()) && selOffice >= 0) officeModel->GenerateResearchPoint(id);
}

void OfficesController::EmployeesUpdate() {
  if (officeModel) officeModel->VisualUpdate();
}

void OfficesController::OfficeUpdate() { EmployeesUpdate(); }

// --- opening an office ------------------------------------------------------------------------------------------

void OfficesController::UnlockOfficeClick() {
  // Checks the year, then the balance, and opens the office without a question. Too early a year
  // gives the error sound; a short balance is handed to the finance controller and the office
  // stays closed.
  const std::string K = Kind(ShownOffice());
  if (store->GetInt(keys::OfKind(K, "OfficeOpened"), 0) == 1) return;
  const int n = store->Get(keys::OfficesUnlocked, 0);
  if (n < 0 || n > 6) return;  // every office is open already
  if (store->Get(keys::year, 2012) < OfficeUnlockYears[static_cast<size_t>(n)]) {
    Play(ErrorSound);
    return;
  }
  const int64_t price = unlockPrices[static_cast<size_t>(n)];
  if (store->Get(keys::Balance, 0) < price) {
    if (financeControlller) financeControlller->RemoveMoney(price, "N");
    return;
  }
  AgreeOfficeUnlocked();
  Play(ClickSound);
}

void OfficesController::AgreeOfficeUnlocked() {
  const std::string K = Kind(ShownOffice());
  // Checked again because this method is also registered to be called by name. The year is left to
  // UnlockOfficeClick.
  if (store->GetInt(keys::OfKind(K, "OfficeOpened"), 0) == 1) return;
  const int a = store->Get(keys::OfficesUnlocked, 0);
  if (a < 0 || a > 6) return;
  if (!FinanceControlller::Pay(financeControlller.get(), unlockPrices[static_cast<size_t>(a)], K, "an office")) return;
  store->Set(keys::OfficesUnlocked, a + 1);
  // The multiplier follows the order of opening: the first office unlocked gets 0 + 2 = 2, the
  // seventh 6 + 2 = 8. It scales that office's rent and upgrade prices; an office without an entry
  // counts as 1.
  store->SetInt(keys::OfKind(K, "OfficeUpgradeMultiplier"), a + 2);
  store->SetInt(keys::OfKind(K, "OfficeOpened"), 1);
  // Each office raises every campaign's price by one week's price.
  if (marketing) marketing->UpdateMarketingPrices();
  if (financeControlller) financeControlller->UpdateOffices(false);
  Play(BuySound);
  if (officeModel) officeModel->VisualUpdate();
  DailyUpdate();
  if (employees) employees->UpdateEmployeesArray();
  DrawStrip(ShownOffice());
}

// --- the upgrade app ----------------------------------------------------------------------------------------------

void OfficesController::DrawUpgrade() {
  const int k = std::clamp(UpgradeOfficeId, 0, 7);
  const std::string K = Kind(k);
  const int L = Level(k);
  // The level tables hold base amounts, scaled here by office: a rent of 1000 with multiplier 3 is
  // shown as 3000. Capacity is not scaled.
  const int64_t mult = store->GetInt(keys::OfKind(K, "OfficeUpgradeMultiplier"), 1);
  const std::string perMonth = "$" + LanguageController::GetString("per_month");
  const auto levelTexts = [&](int level, size_t first) {
    SetText(OfficeUpgradeTexts[first], LanguageController::GetCapString("level") + " " + std::to_string(level));
    SetText(OfficeUpgradeTexts[first + 1],
            LanguageController::GetCapString("capacity") + ": " + std::to_string(store->GetInt(keys::Indexed("OfficeCapacity", level), 0)));
    SetText(OfficeUpgradeTexts[first + 2], LanguageController::GetCapString("expenses") + ": " +
                                               CustomMath::FormatInt(store->GetLong(keys::Indexed("OfficeRent", level), 0) * mult) + perMonth);
    SetText(OfficeUpgradeTexts[first + 3], LanguageController::GetCapString("price") + ": " +
                                               CustomMath::Money(store->GetLong(keys::Indexed("OfficePrice", level), 0) * mult));
  };
  // Texts 0 to 3 describe the present level, and texts 4 to 7, filled below, the next one.
  levelTexts(L, 0);
  SetText(UpgradeMoneyText, CustomMath::Money(store->Get(keys::Balance, 0)));
  SetText(UpgradeTitle, OfficeTitles[static_cast<size_t>(k)]);
  const bool open = store->GetInt(keys::OfKind(K, "OfficeOpened"), 0) == 1;
  // Exactly one of three states is shown: the next level with its button, the closed notice, or
  // the maximum notice. Level 9 still offers level 10; at level 10 the button goes.
  if (open && L + 1 <= 10) {
    Show(UpgradeOfficeClosed, false);
    Show(maximumHider, false);
    Show(UpgradeButton, true);
    levelTexts(L + 1, 4);
    Play(ClickSound);
  } else {
    Show(UpgradeOfficeClosed, !open);
    Show(maximumHider, open);
    Show(UpgradeButton, false);
  }
}

void OfficesController::SwitchUpgradeOffice(bool up) {
  // UpgradeOfficeId is separate from selOffice, so the app can upgrade an office that is not on
  // view. It wraps round at both ends.
  UpgradeOfficeId += up ? 1 : -1;
  if (UpgradeOfficeId > 7) UpgradeOfficeId = 0;
  if (UpgradeOfficeId < 0) UpgradeOfficeId = 7;
  DrawUpgrade();
}

void OfficesController::UpgradeOffice() {
  const int k = std::clamp(UpgradeOfficeId, 0, 7);
  const std::string K = Kind(k);
  const int L = Level(k);
  if (L + 1 > 10 || store->GetInt(keys::OfKind(K, "OfficeOpened"), 0) != 1) {
    SetText(UpgradeMoneyText, CustomMath::Money(store->Get(keys::Balance, 0)));
    return;
  }
  const int64_t mult = store->GetInt(keys::OfKind(K, "OfficeUpgradeMultiplier"), 1);
  // The price is that of the level being bought: going from 3 to 4 costs entry 4 times the
  // office's multiplier.
  const int64_t price = store->GetLong(keys::Indexed("OfficePrice", L + 1), 0) * mult;
  if (FinanceControlller::Pay(financeControlller.get(), price, K, "an office upgrade")) {
    store->SetInt(keys::OfKind(K, "OfficeLevel"), L + 1);
    // The rent is stored with the multiplier already applied, so readers such as OpenOfficeInfo
    // must not apply it again.
    store->SetLong(keys::OfKind(K, "OfficeRent"), store->GetLong(keys::Indexed("OfficeRent", L + 1), 0) * mult);
    store->SetInt(keys::OfKind(K, "OfficeCapacity"), store->GetInt(keys::Indexed("OfficeCapacity", L + 1), 1));
    // Comes after the new level is stored, as DrawUpgrade reads it back to show that level and the
    // next.
    DrawUpgrade();
    Play(BuySound);
    DailyUpdate();
    auto& net = runtime().services().net;
    // Upgrades made offline do not count towards the daily quests.
    if (net && net->IsOnline()) {
      store->Add(keys::DailyOfficeUpgrades, 1);
      if (dailyQuests) dailyQuests->UpdateQuests();
    }
    if (k == selOffice) {
      // The room of the new level replaces the old one at once.
      selOffice = -1;
      SelectOffice(k);
      SelectOffice(k);
    }
    if (L + 1 == 10) {
      store->SetInt(keys::OfKind(K, "MaxOfficeLevel"), 1);
      store->SetInt("OneMaxOfficeLevel", 1);
      // The flag for all offices needs each kind's own flag; the one for this office was written
      // just above, so it is counted too.
      bool all = true;
      for (int i = 0; i < keys::kKinds; ++i) all = all && store->GetInt(keys::OfKind(i, "MaxOfficeLevel"), 0) == 1;
      if (all) store->SetInt("AllMaxOfficeLevel", 1);
    }
  }
  SetText(UpgradeMoneyText, CustomMath::Money(store->Get(keys::Balance, 0)));
}

// --- selling cells --------------------------------------------------------------------------------------------------

void OfficesController::OnCellClick(int id) {
  // A click does one of four things: it goes to the office of a product waiting for a cell, asks
  // to stop a sale, places the waiting product, or offers to open the cell. An open, empty cell
  // with nothing waiting does nothing.
  if (id < 0 || id > 2) return;
  const int shown = ShownOffice();
  const std::string K = Kind(shown);
  const std::string* waiting = creation ? creation->WaitingForCell() : nullptr;
  if (waiting && *waiting != K) {
    for (int k = 0; k < keys::kKinds; ++k)
      if (*waiting == Kind(k)) {
        // Called twice so that the second call lands the flight begun by the first.
        SelectOffice(k);
        SelectOffice(k);
      }
    return;
  }
  if (id == 0 || store->GetInt(keys::Cell(K, keys::CellField::Available, id), 0) != 0) {
    // Cell 0 comes with every office.
    if (store->GetInt(keys::Cell(K, keys::CellField::Bought, id), 0) == 1) {
      const int n = store->GetInt(keys::Cell(K, keys::CellField::Id, id), 0);
      // The copies still in stock go with the product: say how many before they are lost.
      std::string question = LanguageController::GetCapString("stop_sellings") + " " + store->GetString(keys::Product(K, "Name", n), "") + "?";
      const int64_t unsold = keys::ReadCopies(*store, K, n).Unsold();
      if (unsold > 0) question += "\n" + textfmt::Composite(LanguageController::GetString("unsold_copies_lost"), {CustomMath::FormatInt(unsold)});
      SetText(AgreeText, question);
      Show(AgreePanel, true);
      // agreeId tells Agree what was asked: 0 to 2 stops the sale in that cell, -1 opens cell 1
      // and -2 opens cell 2. Agree sets it to -3 once the request is carried out.
      agreeId = id;
      agreeOffice = shown;
      Play(ErrorSound);
    } else if (waiting) {
      PlaceProduct(shown, id);
      Play(ClickSound);
    }
    return;
  }
  SetText(AgreeText, id == 1 ? LanguageController::GetCapString("open_cell_2") : LanguageController::GetString("open_cell_3"));
  Show(AgreePanel, true);
  agreeId = id == 1 ? -1 : -2;
  agreeOffice = shown;
}

void OfficesController::PlaceProduct(int office, int cell) {
  const std::string K = Kind(office);
  // A batch the balance no longer covers is cut down and the product keeps waiting for a cell.
  if (creation && !creation->SelectSellingCell()) {
    DailyUpdate();
    return;
  }
  store->SetInt(keys::Cell(K, keys::CellField::Bought, cell), 1);
  // Earnings are kept per cell, not per product, so they are zeroed here or the new product would
  // start with the previous one's total.
  store->SetLong(keys::Cell(K, keys::CellField::TotalEarned, cell), 0);
  store->SetLong(keys::Cell(K, keys::CellField::DailyEarned, cell), 0);
  store->SetInt(keys::Cell(K, keys::CellField::Id, cell), store->GetInt(keys::Amount(K), 1));
  if (creation) creation->CellChosen();
  if (timeController) timeController->ReleasePause(sim::ReleaseLink::kReleasePause);
  DailyUpdate();
}

void OfficesController::Agree() {
  // The confirmation acts on the office whose cell was clicked, whichever office is shown now.
  const int office = agreeOffice >= 0 ? agreeOffice : ShownOffice();
  const std::string K = Kind(office);
  if (agreeId == -1 || agreeId == -2) {
    const int cell = agreeId == -1 ? 1 : 2;
    // If the payment fails, the panel and agreeId stay as they are, so the player can confirm
    // again or close the panel.
    if (FinanceControlller::Pay(financeControlller.get(), CellPrices[static_cast<size_t>(cell)], K, "a selling cell")) {
      Show(AgreePanel, false);
      store->SetInt(keys::Cell(K, keys::CellField::Available, cell), 1);
      agreeId = -3;
      agreeOffice = -1;
    }
  } else if (agreeId >= 0 && agreeId <= 2 && agreeOffice >= 0) {
    const int cell = agreeId;
    // The cell is freed first, then a waiting product of the same office moves straight in. If
    // PlaceProduct cannot place it, the cell stays empty.
    store->SetInt(keys::Cell(K, keys::CellField::Bought, cell), 0);
    Show(AgreePanel, false);
    agreeId = -3;
    agreeOffice = -1;
    const std::string* waiting = creation ? creation->WaitingForCell() : nullptr;
    if (waiting && *waiting == K) PlaceProduct(office, cell);
  }
  Play(ClickSound);
  DailyUpdate();
}

void OfficesController::CloseAgree() {
  Show(AgreePanel, false);
  // Agree stops a sale only with an office set, so clearing it cancels a pending stop even though
  // agreeId keeps its value.
  agreeOffice = -1;
}

void OfficesController::OpenOfficeInfo() {
  const std::string K = Kind(ShownOffice());
  // T[4] is the money unit, so the fifth text takes its heading from T[5]. The factory rent is
  // read without an office key, unlike the four lines before it.
  const auto& T = OfficeInfoTitles;
  SetText(OfficeInfoTexts[0], T[0] + std::to_string(store->GetInt(keys::OfKind(K, "EmployeesAmount"), 1)));
  SetText(OfficeInfoTexts[1], T[1] + std::to_string(store->GetInt(keys::OfKind(K, "OfficeCapacity"), 1)));
  SetText(OfficeInfoTexts[2], T[2] + CustomMath::FormatInt(store->GetLong(keys::OfKind(K, "EmployeesTotalSalary"), 0)) + T[4]);
  SetText(OfficeInfoTexts[3], T[3] + CustomMath::FormatInt(store->GetLong(keys::OfKind(K, "OfficeRent"), 0)) + T[4]);
  SetText(OfficeInfoTexts[4], T[5] + CustomMath::FormatInt(Factories::CurrentRent(*store)) + T[4]);
  Show(OfficeInfoPanel, true);
}

void OfficesController::CloseOfficeInfo() { Show(OfficeInfoPanel, false); }

void OfficesController::OpenUpgradeApp() { DrawUpgrade(); }
