// A late-game store of 60,000 keys across the seven maps: Save, the load of its file, and the
// same bytes written with one fwrite (and with fwrite + fsync) for the disk's own cost.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/services/TestDoubles.h"
#include "store/SaveFormat.h"
#include "store/StateStore.h"

namespace {

struct Late {
  std::string dir;
  std::unique_ptr<cw::Runtime> rt;
  StateStore* store = nullptr;
  std::string text;

  Late() {
    char tmpl[] = "/tmp/chipwright-bench.XXXXXX";
    dir = mkdtemp(tmpl);
    cw::TestServices ts;
    ts.services.data = std::make_unique<cw::LocalDataDir>(dir);
    rt = std::make_unique<cw::Runtime>(std::move(ts.services));
    rt->NewEmptyScene();
    store = rt->scene()->CreateObject("Manager")->AddComponent<StateStore>();
    const char* kinds[] = {"Cpu", "Gpu", "Motherboard", "RAM", "PowerSupply", "Disk", "OS", "Laptop"};
    int n = 0;
    auto key = [&](const char* field) {
      ++n;
      return std::string(kinds[n % 8]) + field + std::to_string(n);
    };
    for (int i = 0; i < 30000; ++i) store->SetInt(key("TechnologyValue"), i * 37);
    for (int i = 0; i < 12000; ++i) store->SetString(key("Name"), "Product name " + std::to_string(i));
    for (int i = 0; i < 6000; ++i) store->SetFloat(key("Rating"), static_cast<float>(i) / 7.0f);
    for (int i = 0; i < 6000; ++i) store->SetLong(key("Benefit"), int64_t(i) * 1234567);
    for (int i = 0; i < 3000; ++i) store->SetBool(key("Released"), i % 2 == 0);
    for (int i = 0; i < 1500; ++i) store->SetColor(key("Color"), {0.1f, 0.5f, 0.25f, 1});
    for (int i = 0; i < 1500; ++i) store->SetVector2(key("Position"), {static_cast<float>(i), -3.5f});
    store->Save();
    text = store->SaveText();
  }
  ~Late() {
    rt.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

Late& Shared() {
  static Late late;
  return late;
}

void BM_Save(benchmark::State& state) {
  Late& l = Shared();
  for (auto _ : state) benchmark::DoNotOptimize(l.store->Save());
  state.counters["bytes"] = static_cast<double>(l.text.size());
  state.counters["keys"] = 60000;
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

void BM_SaveTextOnly(benchmark::State& state) {
  Late& l = Shared();
  for (auto _ : state) benchmark::DoNotOptimize(l.store->SaveText());
}
BENCHMARK(BM_SaveTextOnly)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
  Late& l = Shared();
  size_t loaded = 0;
  for (auto _ : state) {
    state.PauseTiming();
    l.rt->NewEmptyScene();  // the old scene's teardown is not part of the load
    state.ResumeTiming();
    // The next scene's store loads the file when it is made.
    auto* s = l.rt->scene()->CreateObject("Manager")->AddComponent<StateStore>();
    loaded = s->ints.size() + s->strings.size() + s->floats.size() + s->longs.size() + s->bools.size() +
             s->Colors.size() + s->Vectors.size();
  }
  l.rt->NewEmptyScene();
  l.store = l.rt->scene()->CreateObject("Manager")->AddComponent<StateStore>();
  state.counters["keys"] = static_cast<double>(loaded);
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

void BM_ParseOnly(benchmark::State& state) {
  Late& l = Shared();
  for (auto _ : state) {
    StateStore::SaveObject rec;
    std::string error;
    benchmark::DoNotOptimize(savefile::Read(l.text, rec, error));
  }
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

void WritePlain(const std::string& path, const std::string& text, bool sync) {
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(text.data(), 1, text.size(), f);
  if (sync) {
    std::fflush(f);
    fsync(fileno(f));
  }
  std::fclose(f);
}

void BM_FwriteSameBytes(benchmark::State& state) {
  Late& l = Shared();
  for (auto _ : state) WritePlain(l.dir + "/plain.txt", l.text, false);
}
BENCHMARK(BM_FwriteSameBytes)->Unit(benchmark::kMillisecond);

void BM_FwriteFsyncSameBytes(benchmark::State& state) {
  Late& l = Shared();
  for (auto _ : state) WritePlain(l.dir + "/plain.txt", l.text, true);
}
BENCHMARK(BM_FwriteFsyncSameBytes)->Unit(benchmark::kMillisecond);

// 10 million calls, half GetInt and half SetInt, over the 60,000-key store.
void BM_TenMillionGetSetInt(benchmark::State& state) {
  Late& l = Shared();
  std::vector<std::string> keys;
  for (auto& [k, v] : l.store->ints) keys.push_back(k);
  while (keys.size() < 60000) keys.push_back("Extra" + std::to_string(keys.size()));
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
}
BENCHMARK(BM_TenMillionGetSetInt)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
