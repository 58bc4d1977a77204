#pragma once
// The developer console (app 3): one input line of dot-separated commands that read and write any
// store key by type, colour the console, set the frame rate, turn a date into the game's day
// number and wipe the saves.
//
//   setint.Gems.100        getstring.CompanyName    setcolor.red     totaldays.1.3.2012
//
// The command word is read in any case; keys and values keep theirs. A command with a missing or
// unreadable argument says so in one line and changes nothing.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ops.h"
#include "platform/core/Routine.h"
#include "platform/ui/Ui.h"
#include "store/StateStore.h"

class AppsController;

class DevellopingUtile : public cw::Component {
  CW_COMPONENT(DevellopingUtile)
 public:
  std::string CommandsList;
  // The console colours in the order `colors` lists them.
  std::vector<std::pair<std::string, cw::ui::Color>> colors;
  cw::Handle<cw::ui::InputField> inputField;
  cw::Handle<cw::ui::Text> outputText;
  static constexpr std::array<int, 12> monthDaysArray{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  cw::Handle<AppsController> appsController;
  cw::Handle<StateStore> store;
  std::vector<cw::Handle<cw::ui::Image>> ColorImages;
  std::vector<cw::Handle<cw::ui::Text>> ColorTexts;

  // Runs the input line.
  void Launch();
  // The console's own images and texts take `DevUtileColor`.
  void UpdateColor();
  // The countdown after the data wipe, then the game quits.
  cw::Routine CloseApp(std::string removed);
  // Runs one command line and returns what the console shows (Launch shows it).
  std::string Run(const std::string& line);
  // The game's day number of a date: 1 January 2012 is day 1.
  static long long TotalDays(long long day, int month, long long year);

  static void RegisterOps(cw::OpRegistrar<DevellopingUtile>& r) {
    r.Add("Launch", &DevellopingUtile::Launch);
    r.Add("UpdateColor", &DevellopingUtile::UpdateColor);
  }
  static void RegisterFields(cw::FieldRegistrar<DevellopingUtile>& r);
  void Awake() override;
  void Start() override;

 private:
  // "removealldata": the clock stops and the store writes nothing more before the files and the
  // slots' preferences go; returns what was removed.
  std::string RemoveAllData();
  bool wiping_ = false;
};
