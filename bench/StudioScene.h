#pragma once
// The game scene with a new game's technology tables for the six component kinds and the fades
// instant: where the design studio's benchmarks start.
#include <initializer_list>

#include "app/GameScenes.h"
#include "design/Creation.h"
#include "design/MainSceneUIAnimations.h"
#include "platform/services/TestDoubles.h"
#include "store/StateStore.h"
#include "technology/TechnologyTables.h"

namespace bench {

struct StudioScene {
  cw::TestServices ts;
  cw::Runtime rt;
  Creation* creation = nullptr;
  MainSceneUIAnimations* wizards = nullptr;

  StudioScene()
      : StudioScene({&technology::CpuTable(), &technology::GpuTable(), &technology::MotherboardTable(),
                     &technology::RAMTable(), &technology::PowerSupplyTable(), &technology::DiskTable()}) {}
  // The same scene with only `tables` written.
  explicit StudioScene(std::initializer_list<const technology::Table*> tables) : rt(std::move(ts.services), 3) {
    cw::RegisterGameScenes(rt);
    rt.LoadScene("MainScene");
    StateStore& s = *StateStore::instance;
    s.SetInt("AnimSpeed", 0);
    rt.RunFrames(3);
    for (const auto* t : tables) technology::WriteTable(s, *t);
    creation = rt.FindObjectOfType<Creation>();
    wizards = rt.FindObjectOfType<MainSceneUIAnimations>();
  }
};

}  // namespace bench
