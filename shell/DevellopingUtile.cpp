/*
 * Runs the developer console: a typed line is cut at its dots, the first part picks the command,
 * and the reply goes back as text. Launch feeds Run from the input field and shows what it
 * returns. The commands act directly on the shared StateStore, the runtime or the apps, and a
 * malformed one gets a usage line and changes nothing. Removing all data is the one command that
 * outlives its call: it stops the clock and the saving, deletes the files, and leaves a coroutine
 * to count down and quit.
 */
#include "shell/DevellopingUtile.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/core/Runtime.h"
#include "shell/AppsController.h"
#include "simulation/TimeController.h"
#include "store/Counts.h"

namespace {

// Gives at least one part even for an empty line, so Run may read p[0] unchecked. Empty parts are
// kept: "setstring.Name." gives three, the last one empty.
std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> parts;
  size_t from = 0;
  while (true) {
    const size_t dot = s.find('.', from);
    parts.push_back(s.substr(from, dot == std::string::npos ? std::string::npos : dot - from));
    if (dot == std::string::npos) return parts;
    from = dot + 1;
  }
}

std::string Lower(std::string s) {
  // The character goes in as unsigned because std::tolower is undefined for negative values other
  // than EOF, which a plain char may hold outside ASCII.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The one line a malformed command gets.
std::string Wrong(const std::string& usage) { return "Wrong arguments, type " + usage; }

// Every file the game keeps a game in, and the preferences that advertise the slots.
constexpr const char* kRemoved = "All data succesfully removed";

}  // namespace

void DevellopingUtile::RegisterFields(cw::FieldRegistrar<DevellopingUtile>& r) {
  r.Add("inputField", &DevellopingUtile::inputField);
  r.Add("outputText", &DevellopingUtile::outputText);
  r.Add("appsController", &DevellopingUtile::appsController);
  r.Add("ColorTexts", &DevellopingUtile::ColorTexts);
}

void DevellopingUtile::Awake() {
  if (!store) store = StateStore::instance;
}

void DevellopingUtile::Start() {
  // The names must be in lower case, as setcolor lowers the typed name before it compares.
  colors = {{"white", {1, 1, 1, 1}},  {"red", {1, 0, 0, 1}},  {"blue", {0, 0, 1, 1}},
            {"green", {0, 1, 0, 1}},  {"cyan", {0, 1, 1, 1}}, {"yellow", {1, 235.0f / 255, 4.0f / 255, 1}},
            {"purple", {1, 0, 1, 1}}, {"orange", {1, 0.5f, 0, 1}}};
  UpdateColor();
}

void DevellopingUtile::UpdateColor() {
  // Without a store the console is white.
  const cw::ui::Color c = store ? store->Get(keys::DevUtileColor) : cw::ui::Color{1, 1, 1, 1};
  for (auto& i : ColorImages)
    if (i) i->color = c;
  for (auto& t : ColorTexts)
    if (t) t->color = c;
}

void DevellopingUtile::Launch() {
  if (!inputField) return;
  const std::string shown = Run(inputField->text);
  // An empty reply leaves the earlier output standing; setcolor and fps answer this way when they
  // succeed.
  if (outputText && !shown.empty()) outputText->text = shown;
}

// Counts 365 days to every year, with no leap days, and adds the months before `month`. Day 1 of
// month 1 in 2013 gives 1 + 734745 - 734380 = 366. The bound of 12 keeps the index inside the
// month table.
long long DevellopingUtile::TotalDays(long long day, int month, long long year) {
  long long days = day + 365 * year - 734380;
  for (int m = 1; m < month && m <= 12; ++m) days += monthDaysArray[static_cast<size_t>(m - 1)];
  return days;
}

std::string DevellopingUtile::Run(const std::string& line) {
  const std::vector<std::string> p = Split(line);
  const std::string cmd = Lower(p[0]);
  // Treats a missing part and an empty one alike, as null.
  auto arg = [&](size_t i) -> const std::string* { return i < p.size() && !p[i].empty() ? &p[i] : nullptr; };
  const std::string* key = arg(1);
  const std::string* value = arg(2);
  // Reads *key, so it may be called only after the key has been checked.
  auto set = [&](const std::string& v) { return "Variable " + *key + " set to " + v; };

  if (cmd == "setint" || cmd == "setlong" || cmd == "setfloat") {
    const std::string usage = cmd + ".<key>.<" + (cmd == "setfloat" ? "number" : "whole number") + ">";
    if (!key || !value || !store) return Wrong(usage);
    if (cmd == "setint") {
      auto n = cw::num::ParseInt(*value);
      if (!n) return Wrong(usage);
      // A count that sizes a loop or a list takes no more than the game can hold.
      const int held = counts::Held(*key, *n);
      // The reply below names the value that was really stored when it differs from the typed one.
      store->SetInt(*key, held);
      if (held != *n) return set(std::to_string(held));
    } else if (cmd == "setlong") {
      auto n = cw::num::ParseLong(*value);
      if (!n) return Wrong(usage);
      store->SetLong(*key, *n);
    } else {
      auto n = cw::num::ParseFloat(*value);
      if (!n) return Wrong(usage);
      store->SetFloat(*key, *n);
    }
    return set(*value);
  }
  if (cmd == "setstring") {
    // An empty value is a value: "setstring.Name." clears the text.
    if (!key || p.size() < 3 || !store) return Wrong("setstring.<key>.<text>");
    store->SetString(*key, p[2]);
    return set(p[2]);
  }
  // A key that was never set reads as 0 here, the same as a stored zero; only getstring tells the
  // two apart.
  if (cmd == "getint" || cmd == "getlong" || cmd == "getfloat" || cmd == "getstring") {
    if (!key || !store) return Wrong(cmd + ".<key>");
    if (cmd == "getint") return *key + ": " + std::to_string(store->GetInt(*key, 0));
    if (cmd == "getlong") return *key + ": " + std::to_string(store->GetLong(*key, 0));
    if (cmd == "getfloat") return *key + ": " + cw::num::FloatText(store->GetFloat(*key, 0));
    return *key + ": " + store->GetString(*key, "not initialized");
  }
  if (cmd == "setcolor") {
    // Start fills the list, and a command may arrive before it has run. The colors command does
    // the same.
    if (colors.empty()) Start();
    const std::string name = key ? Lower(*key) : "";
    auto it = std::find_if(colors.begin(), colors.end(), [&](auto& c) { return c.first == name; });
    if (it == colors.end() || !store) return Wrong("setcolor.<colour>, colours: see \"colors\"");
    store->Set(keys::DevUtileColor, it->second);
    // Looked up only when no controller was assigned, and kept for later commands.
    if (!appsController) appsController = gameObject()->scene()->FindObjectOfType<AppsController>(true);
    if (appsController) appsController->UpdateApps();
    UpdateColor();
    return "";
  }
  if (cmd == "colors") {
    if (colors.empty()) Start();
    std::string out = "Colors: ";
    for (size_t i = 0; i < colors.size(); ++i) out += (i ? ", " : "") + colors[i].first;
    return out;
  }
  if (cmd == "fps") {
    auto n = key ? cw::num::ParseInt(*key) : std::nullopt;
    if (!n || *n < 1 || *n > 1000) return Wrong("fps.<frames per second, 1 to 1000>");
    // Set on the runtime alone and not written to the store.
    runtime().targetFrameRate = *n;
    return "";
  }
  if (cmd == "totaldays") {
    const std::string usage = "totaldays.<day>.<month 1 to 12>.<year>";
    std::optional<int> d, m, y;
    if (key) d = cw::num::ParseInt(*key);
    if (value) m = cw::num::ParseInt(*value);
    if (arg(3)) y = cw::num::ParseInt(*arg(3));
    if (!d || !m || !y) return Wrong(usage);
    const int month = *m;
    // TotalDays would quietly count month 13 as twelve full months, so the range is checked here.
    if (month < 1 || month > 12) return Wrong(usage);
    return "Total days: " + std::to_string(TotalDays(*d, month, *y));
  }
  if (cmd == "removealldata") {
    // The flag is never cleared, so repeating the command starts no second countdown, and the
    // empty reply leaves the running one on screen.
    if (wiping_) return "";
    return RemoveAllData();
  }
  if (cmd == "commands") return CommandsList;
  return "This command doesn't exists! Type \"commands\" to see commands list";
}

std::string DevellopingUtile::RemoveAllData() {
  wiping_ = true;
  // Nothing may run on or save the state that is about to go: the clock stops for good and the
  // store writes nothing more (not even on quit). A save still on its way lands first.
  if (auto* clock = gameObject()->scene()->FindObjectOfType<TimeController>(true)) {
    clock->TimeScaleButton(0);
    clock->InPause = true;
  }
  if (store) {
    // Has to come before the deletions, or a write that finishes late could bring the save back.
    store->WaitForWrites();
    store->savesStopped = true;
  }
  // The save, and the earlier saves older versions of the game kept aside when a new game would
  // have replaced them (save.txt.replaced, .2, .3 ...). The automatic copies stay, as the save
  // slots show them.
  static constexpr const char* kReplacedFile = "/save.txt.replaced";
  auto& services = runtime().services();
  std::vector<std::string> files{StateStore::kSaveFile, kReplacedFile};
  // Each name is tested by itself, up to .999, so a gap in the numbering does not hide later
  // files.
  for (int n = 2; n < 1000; ++n) files.push_back(std::string(kReplacedFile) + "." + std::to_string(n));
  std::string removed, kept;
  const auto add = [](std::string& list, const std::string& item) { list += (list.empty() ? "" : ", ") + item; };
  for (const std::string& f : files)
    if (services.data->Exists(f)) add(services.data->Delete(f) ? removed : kept, f.substr(1));
  // The mark that a save exists goes with it.
  if (services.prefs->HasKey("JsonCreated")) {
    services.prefs->DeleteKey("JsonCreated");
    // Deleting the key counts only once the preferences are written, so a failed write is listed
    // with what could not be removed.
    if (!services.prefs->Save()) add(kept, "the save's mark in the preferences");
  }
  cw::Log::Info("The developer console removed the saved data (" + (removed.empty() ? std::string("none there") : removed) + ")" +
                (kept.empty() ? "" : "; could not remove " + kept));
  // A removal that failed is not reported as done.
  const std::string said = kept.empty() ? kRemoved : "Could not remove: " + kept;
  // The text doubles as the result: CloseApp compares it with kRemoved to tell success from
  // failure. The game quits in both cases, since the clock and the saving stay stopped.
  StartCoroutine(CloseApp(said));
  return said;
}

// Takes the text by value, because the coroutine runs on after the caller's string is gone.
cw::Routine DevellopingUtile::CloseApp(std::string removed) {
  // Leaves the reply readable for a second before the countdown replaces it; with the three steps
  // below, the quit comes after about four seconds.
  co_await cw::WaitSeconds(1);
  for (int left = 3; left >= 1; --left) {
    // A failure stays on screen above the countdown.
    const std::string countdown = "App will be closed in " + std::to_string(left) + (left == 1 ? " second" : " seconds");
    if (outputText) outputText->text = removed == kRemoved ? countdown : removed + "\n" + countdown;
    co_await cw::WaitSeconds(1);
  }
  runtime().RequestQuit();
}
