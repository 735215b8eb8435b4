// Preference store costs: the per-frame reads and writes served from memory, and one durable save.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/prefs/PreferenceStore.h"

namespace {

// A store shaped like the game's: about forty short keys.
void fill(sl::PreferenceStore& store) {
  // Stars cycle through 0 to 3; with the loops and the list below, the store holds 42 integers and
  // one float.
  for (int i = 0; i < 20; ++i) store.setInt("star" + std::to_string(i), i % 4);
  for (int i = 0; i < 6; ++i) store.setInt("s_" + std::to_string(i), 1);
  for (int i = 0; i < 7; ++i) store.setInt("r_" + std::to_string(i), 1);
  for (const char* key : {"cash", "gold", "energy", "energyTimer", "reward", "spin", "levels", "sniper", "rifle"})
    store.setInt(key, 100);
  store.setFloat("sensitvity", 0.5f);
}

void BM_GetInt(benchmark::State& state) {
  sl::PreferenceStore store;
  fill(store);
  for (auto _ : state) benchmark::DoNotOptimize(store.getInt("energyTimer", 0));
}
BENCHMARK(BM_GetInt);

void BM_SetIntUnchanged(benchmark::State& state) {
  sl::PreferenceStore store;
  fill(store);
  // fill() left reward at 100, so each write repeats the stored value.
  for (auto _ : state) store.setInt("reward", 100);
}
BENCHMARK(BM_SetIntUnchanged);

void BM_SetIntChanged(benchmark::State& state) {
  sl::PreferenceStore store;
  fill(store);
  int v = 0;
  // Counting up from 1, each write differs from the one before it.
  for (auto _ : state) store.setInt("reward", ++v);
}
BENCHMARK(BM_SetIntChanged);

void BM_Flush(benchmark::State& state) {
  // mkdtemp writes the directory's real name over the X's in place, so pattern afterwards names
  // the directory to open and remove.
  std::string pattern = (std::filesystem::temp_directory_path() / "sightline-bench-prefs-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  {
    // The enclosing block ends the store's life before remove_all() takes its directory away.
    auto store = sl::PreferenceStore::open(pattern);
    fill(store);
    int v = 0;
    for (auto _ : state) {
      // A new value each time gives the flush a change to save.
      store.setInt("reward", ++v);
      if (!store.flush()) state.SkipWithError("flush failed");
    }
  }
  std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_Flush)->Unit(benchmark::kMicrosecond);

}  // namespace
