// The save file's goals, each figure beside its goal and its yardstick, measured side by side in one
// run, on a real late game (the scripted player's 2034 save, "store_keys" tells its size) and on synthetic
// late-game stores (60,000 keys across the seven maps; also 250,000 and 1,000,000 for the growth).
// Between saves of a synthetic store a game day changes 1 % of the keys, adds 20 and deletes 5.
//
//   BM_WholeRealSave      the daily autosave of the real late game as the game makes it, until
//                         every file it writes is on disk (save.txt, autosave.txt, prefs.json in
//                         a config folder of its own), beside what that costs the disk alone: the
//                         same three texts each written into a new file of its own, each fsynced
//                         and swapped in with the file before kept as its spare, and both folders
//                         fsynced, then the preferences and their folder once more (the copy's
//                         mark); the two in turn
//                         (median of the saves' ratios)                             goal <= 2
//   BM_SaveMainThread     time Save() takes on the main thread (median)    goal < 2 ms
//   BM_SaveBefore         the same save as it was: whole sort, text and write on the main thread
//   BM_SaveWholeWrite     save.txt alone on the synthetic stores, Save() until it is on disk,
//                         beside one write+fsync+rename of the same bytes (how the writer grows)
//   BM_Load               a store loading the file, beside nlohmann-json parsing the same text
//                                                                           goal ratio < 1
//                         (the game's load: the main thread's maps; "with_writer_copy_ms" adds
//                         the save writer reading its own copy on its thread meanwhile)
// Counters: "*_ms" figures per save or load, "ratio" the figure over its yardstick, "goal" the
// bound, "ns_per_key" for the growth.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "SavedLateGame.h"
#include "platform/core/Runtime.h"
#include "platform/services/TestDoubles.h"
#include "store/SaveFormat.h"
#include "store/SaveWriter.h"
#include "store/StateStore.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Late {
  std::string dir;
  std::unique_ptr<cw::Runtime> rt;
  StateStore* store = nullptr;
  std::vector<std::string> intKeys;
  int day = 0;
  size_t keys = 0;

  explicit Late(size_t n) : keys(n) {
    char tmpl[] = "/tmp/chipwright-bench.XXXXXX";
    dir = mkdtemp(tmpl);
    cw::TestServices ts;
    ts.services.data = std::make_unique<cw::LocalDataDir>(dir);
    ts.services.backgroundWrites = true;
    ts.prefs->SetInt("JsonCreated", 1);
    rt = std::make_unique<cw::Runtime>(std::move(ts.services));
    rt->NewEmptyScene();
    store = rt->scene()->CreateObject("Manager")->AddComponent<StateStore>();
    const char* kinds[] = {"Cpu", "Gpu", "Motherboard", "RAM", "PowerSupply", "Disk", "OS", "Laptop"};
    int k = 0;
    auto key = [&](const char* field) {
      ++k;
      return std::string(kinds[k % 8]) + field + std::to_string(k);
    };
    // The mix of a late game: half ints, a fifth strings, a tenth floats, a tenth longs, the rest
    // bools, colours and vectors.
    const size_t u = n / 40;
    for (size_t i = 0; i < 20 * u; ++i) {
      intKeys.push_back(key("TechnologyValue"));
      store->SetInt(intKeys.back(), static_cast<int>(i * 37));
    }
    for (size_t i = 0; i < 8 * u; ++i) store->SetString(key("Name"), "Product name " + std::to_string(i));
    for (size_t i = 0; i < 4 * u; ++i) store->SetFloat(key("Rating"), static_cast<float>(i) / 7.0f);
    for (size_t i = 0; i < 4 * u; ++i) store->SetLong(key("Benefit"), static_cast<int64_t>(i) * 1234567);
    for (size_t i = 0; i < 2 * u; ++i) store->SetBool(key("Released"), i % 2 == 0);
    for (size_t i = 0; i < u; ++i) store->SetColor(key("Color"), {0.1f, 0.5f, 0.25f, 1});
    for (size_t i = 0; i < u; ++i) store->SetVector2(key("Position"), {static_cast<float>(i), -3.5f});
    store->Save();
    store->WaitForWrites();
  }
  ~Late() {
    rt.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // One game day's changes: 1 % of the ints, 20 new keys, 5 deleted.
  void PlayADay() {
    ++day;
    const size_t changed = keys / 100;
    for (size_t i = 0; i < changed; ++i) {
      const std::string& k = intKeys[(static_cast<size_t>(day) * 7919 + i * 104729) % intKeys.size()];
      store->SetInt(k, store->GetInt(k, 0) + day);
    }
    for (int i = 0; i < 20; ++i) store->SetInt("NewsDay" + std::to_string(day) + "Line" + std::to_string(i), i);
    for (int i = 0; i < 5; ++i) store->DeleteKey("NewsDay" + std::to_string(day - 1) + "Line" + std::to_string(i));
  }
  std::string Text() { return store->SaveText(); }
};

Late& Shared(size_t n) {
  static std::map<size_t, std::unique_ptr<Late>> stores;
  auto& s = stores[n];
  if (!s) s = std::make_unique<Late>(n);
  return *s;
}

// What the old Save did on the main thread: the whole sort, the text and the atomic write.
void BM_SaveBefore(benchmark::State& state) {
  Late& l = Shared(60000);
  auto& data = *l.rt->services().data;
  for (auto _ : state) {
    state.PauseTiming();
    l.PlayADay();
    state.ResumeTiming();
    benchmark::DoNotOptimize(data.Write("/before.txt", l.Text()));
  }
  l.store->Save();
  l.store->WaitForWrites();
}
BENCHMARK(BM_SaveBefore)->Unit(benchmark::kMillisecond)->Iterations(20);

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void BM_SaveMainThread(benchmark::State& state) {
  Late& l = Shared(static_cast<size_t>(state.range(0)));
  std::vector<double> times;
  for (auto _ : state) {
    state.PauseTiming();
    l.store->WaitForWrites();  // each save finds the writer idle, as a day later it does
    l.PlayADay();
    state.ResumeTiming();
    auto t0 = Clock::now();
    l.store->Save();
    times.push_back(Ms(Clock::now() - t0));
  }
  l.store->WaitForWrites();
  // The median: one save slowed by the machine would move a mean far from what a save costs.
  state.counters["main_thread_ms"] = Median(times);
  state.counters["worst_ms"] = times.empty() ? 0 : *std::max_element(times.begin(), times.end());
  state.counters["goal_ms"] = 2;
}
BENCHMARK(BM_SaveMainThread)->Arg(60000)->Unit(benchmark::kMillisecond)->Iterations(40);

// Write + fsync + rename of `text`, the least a safe save of these bytes can cost.
void PlainSafeWrite(const std::string& dir, const std::string& text) {
  std::string tmp = dir + "/plain.tmp", path = dir + "/plain.txt";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  size_t done = 0;
  while (done < text.size()) done += static_cast<size_t>(::write(fd, text.data() + done, text.size() - done));
  ::fsync(fd);
  ::close(fd);
  ::rename(tmp.c_str(), path.c_str());
}

// The files of a save as the game writes them, at the least cost: each text written into a new file
// beside its file (a file that stood under the name is never written again, so no reader of it
// sees a torn text), all written before the first fsync, each fsynced and swapped with its file,
// the file before kept as the spare, then each folder fsynced once. `files` are (path, text).
void FreshSafeWrite(const std::vector<std::pair<std::string, std::string>>& files) {
  std::vector<int> fds;
  for (const auto& [path, text] : files) {
    const std::string fresh = path + ".new";
    int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
      if (n <= 0) break;  // the benchmark's own files: a failure shows as a short yardstick
      done += static_cast<size_t>(n);
    }
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    fds.push_back(fd);
  }
  for (int fd : fds) ::fsync(fd);
  std::vector<std::string> folders;
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string& path = files[i].first;
    const std::string fresh = path + ".new";
    if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0)
      ::rename(fresh.c_str(), (path + ".spare").c_str());
    else
      ::rename(fresh.c_str(), path.c_str());
    ::close(fds[i]);
    const std::string folder = std::filesystem::path(path).parent_path();
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
  }
  for (const auto& folder : folders) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::fsync(fd);
    ::close(fd);
  }
}

// A save and its yardstick one after the other, in turn first, so the disk's moods (fsync times
// vary threefold on this machine) fall on both alike. `save()` writes and waits until it is on
// disk; `prepare()` (not timed) gives what `write(...)`, the timed yardstick, writes.
struct SideBySide {
  std::vector<double> whole, plain, ratios;

  template <class Save, class Prepare, class Write>
  void Run(benchmark::State& state, Save&& save, Prepare&& prepare, Write&& write) {
    auto timedSave = [&] {
      auto t0 = Clock::now();
      save();
      whole.push_back(Ms(Clock::now() - t0));
    };
    auto yardstick = [&] {
      state.PauseTiming();
      const auto bytes = prepare();
      state.ResumeTiming();
      auto t0 = Clock::now();
      write(bytes);
      plain.push_back(Ms(Clock::now() - t0));
    };
    if (whole.size() % 2 == 0) {
      timedSave();
      yardstick();
    } else {
      yardstick();
      timedSave();
    }
    ratios.push_back(whole.back() / plain.back());
  }
};

// Each iteration a game day, then the save and the yardstick of the same bytes side by side; the
// figures are the medians.
void BM_SaveWholeWrite(benchmark::State& state) {
  Late& l = Shared(static_cast<size_t>(state.range(0)));
  SideBySide r;
  for (auto _ : state) {
    state.PauseTiming();
    l.PlayADay();
    state.ResumeTiming();
    r.Run(
        state,
        [&] {
          l.store->Save();
          l.store->WaitForWrites();
        },
        [&] { return l.Text(); },  // the bytes the save wrote (the maps do not change meanwhile)
        [&](const std::string& text) { PlainSafeWrite(l.dir, text); });
  }
  auto& [whole, plain, ratios] = r;
  state.counters["whole_write_ms"] = Median(whole);
  state.counters["write_fsync_rename_ms"] = Median(plain);
  state.counters["ratio"] = Median(whole) / Median(plain);
  state.counters["ratio_median"] = Median(ratios);
  state.counters["ratio_worst"] = *std::max_element(ratios.begin(), ratios.end());
  state.counters["goal"] = 2;
  state.counters["ns_per_key"] = Median(whole) * 1e6 / static_cast<double>(l.keys);
}
BENCHMARK(BM_SaveWholeWrite)->Arg(60000)->Arg(250000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(11);

std::string ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The daily autosave of the real late game: each iteration plays a day (the clock's first five
// steps, and a frame for what they started), then times the sixth step, which hands the save and
// its autosave copy to the writer, and waits until everything that save writes is on disk: the
// two files, the preferences' flush after them, and the flush the autosave's slot mark asks for
// once the copy is written. The yardstick writes the three files' bytes as they then are the way
// the save does on disk (FreshSafeWrite: a new file for each, the same swaps and fsyncs), into files
// of its own beside them, and then the preferences once more with their folder, as the mark's
// flush does.
void BM_WholeRealSave(benchmark::State& state) {
  bench::SavedLateGame g;
  if (!g.Ready() || g.store->GetInt("AutosaveInterval", 0) != 1) {
    state.SkipWithError("the late game could not be played, saved or loaded with the daily autosave");
    return;
  }
  // As in the game the preferences are a file of the config folder, not of the data folder.
  auto& services = g.rt->services();
  const std::string config = g.dir / "config";
  std::filesystem::create_directories(config);
  if (!services.prefs->Save() || !std::filesystem::exists(g.dir / "prefs.json")) {
    state.SkipWithError("the preferences could not be written");
    return;
  }
  std::filesystem::rename(g.dir / "prefs.json", config + "/prefs.json");
  services.prefs = std::make_unique<cw::JsonPreferences>(config + "/prefs.json");
  SideBySide r;
  double bytes = 0;
  // The yardstick's files, "plain-" and the name of the file whose text it writes.
  const std::vector<std::pair<std::string, std::string>> sources = {
      {g.dir / "save.txt", g.dir / "plain-save.txt"},
      {g.dir / "autosave.txt", g.dir / "plain-autosave.txt"},
      {config + "/prefs.json", config + "/plain-prefs.json"}};
  const auto files = [&] {
    std::vector<std::pair<std::string, std::string>> out;
    bytes = 0;
    for (const auto& [from, to] : sources) {
      out.emplace_back(to, ReadAll(from));
      bytes += static_cast<double>(out.back().second.size());
    }
    return out;
  };
  FreshSafeWrite(files());  // the spares and the files exist, as the game's do
  FreshSafeWrite(files());
  for (auto _ : state) {
    state.PauseTiming();
    for (int step = 1; step <= 5; ++step) g.clock->DayStep(step);
    g.rt->Frame(1.0f / 60.0f);
    std::error_code ec;
    const auto before = std::filesystem::last_write_time(g.dir / "autosave.txt", ec);
    state.ResumeTiming();
    // In every other iteration the yardstick goes first, with the bytes of the last save, which
    // differ from this one's by a day's changes.
    r.Run(
        state,
        [&] {
          g.clock->DayStep(6);
          g.store->WaitForWrites();  // the files, then the copy's callback (the slot mark's flush)
          g.store->WaitForWrites();  // whatever that callback handed to the writer
        },
        files,
        [](const std::vector<std::pair<std::string, std::string>>& f) {
          FreshSafeWrite(f);
          FreshSafeWrite({f.back()});  // the preferences again, for the copy's mark
        });
    state.PauseTiming();
    if (std::filesystem::last_write_time(g.dir / "autosave.txt", ec) == before || ec ||
        cw::JsonPreferences(config + "/prefs.json").GetString("AutosaveDate") != g.store->SlotDate()) {
      state.SkipWithError("the day's autosave or its mark in the preferences was not written");
      return;
    }
    state.ResumeTiming();
  }
  auto& [whole, plain, ratios] = r;
  state.counters["whole_save_ms"] = Median(whole);
  state.counters["same_disk_work_ms"] = Median(plain);
  state.counters["ratio"] = Median(ratios);
  state.counters["ratio_worst"] = *std::max_element(ratios.begin(), ratios.end());
  state.counters["ratio_best"] = *std::min_element(ratios.begin(), ratios.end());
  state.counters["goal"] = 2;
  state.counters["bytes"] = bytes;
  state.counters["store_keys"] = static_cast<double>(bench::StoreKeys(*g.store));
}
BENCHMARK(BM_WholeRealSave)->Unit(benchmark::kMillisecond)->Iterations(15);

void BM_Load(benchmark::State& state) {
  Late& l = Shared(static_cast<size_t>(state.range(0)));
  l.store->Save();
  l.store->WaitForWrites();
  const std::string text = *l.rt->services().data->Read("/save.txt");
  double load = 0, parse = 0, withCopy = 0;
  int64_t n = 0;
  size_t loaded = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto fresh = std::make_unique<cw::Runtime>(cw::TestServices{}.services);
    fresh->services().data = std::make_unique<cw::LocalDataDir>(l.dir);
    fresh->services().backgroundWrites = true;  // as in the game: the writer reads its own copy on its thread
    static_cast<cw::MemoryPreferences*>(fresh->services().prefs.get())->SetInt("JsonCreated", 1);
    fresh->NewEmptyScene();
    state.ResumeTiming();
    // The next scene's store loads the file (reading it included) when it is made.
    auto t0 = Clock::now();
    auto* s = fresh->scene()->CreateObject("Manager")->AddComponent<StateStore>();
    auto t1 = Clock::now();
    loaded = s->ints.size() + s->strings.size() + s->floats.size() + s->longs.size() + s->bools.size() +
             s->Colors.size() + s->Vectors.size();
    // The game goes on meanwhile; waited for here only so the yardstick runs alone.
    s->WaitForWrites();
    auto tw = Clock::now();
    auto t2 = Clock::now();
    auto j = nlohmann::json::parse(text);
    auto t3 = Clock::now();
    benchmark::DoNotOptimize(j);
    state.PauseTiming();
    fresh.reset();
    state.ResumeTiming();
    load += Ms(t1 - t0);
    withCopy += Ms(tw - t0);
    parse += Ms(t3 - t2);
    ++n;
  }
  state.counters["load_ms"] = load / static_cast<double>(n);
  state.counters["with_writer_copy_ms"] = withCopy / static_cast<double>(n);
  state.counters["nlohmann_parse_ms"] = parse / static_cast<double>(n);
  state.counters["ratio"] = load / parse;
  state.counters["goal"] = 1;
  state.counters["keys"] = static_cast<double>(loaded);
  state.counters["ns_per_key"] = load / static_cast<double>(n) * 1e6 / static_cast<double>(l.keys);
}
BENCHMARK(BM_Load)->Arg(60000)->Arg(250000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

// 10 million calls, half GetInt and half SetInt, over the 60,000-key store.
void BM_TenMillionGetSetInt(benchmark::State& state) {
  Late& l = Shared(60000);
  const auto& keys = l.intKeys;
  for (auto _ : state) {
    int64_t sum = 0;
    for (int i = 0; i < 5000000; ++i) {
      const std::string& k = keys[static_cast<size_t>(i) % keys.size()];
      int v = l.store->GetInt(k, 0);
      l.store->SetInt(k, v + 1);
      sum += v;
    }
    benchmark::DoNotOptimize(sum);
  }
  l.store->Save();
  l.store->WaitForWrites();
}
BENCHMARK(BM_TenMillionGetSetInt)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
