// libFuzzer target: the preference file's reader, and the store's start-up from whatever bytes
// its file holds. The reader takes any bytes without crashing, leaking or reading out of bounds;
// what it accepts encodes and decodes again to the same entries; what it refuses it names. A store
// that starts from the bytes (as its file, or as its backup beside a missing file) holds what the
// reader accepted or else its other good state, and its next save reads back intact.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/prefs/FileFormat.h"
#include "engine/prefs/PreferenceStore.h"

namespace {

using sl::prefs::Entries;
using sl::prefs::FileFormat;

// A file system in memory: one directory of named files, every step succeeding.
class MemoryFileOps : public sl::prefs::FileOps {
 public:
  std::map<std::filesystem::path, std::string> files;

  std::error_code readFile(const std::filesystem::path& file, std::string& contents) override {
    const auto it = files.find(file);
    if (it == files.end()) return std::make_error_code(std::errc::no_such_file_or_directory);
    contents = it->second;
    return {};
  }
  bool exists(const std::filesystem::path& file) override { return files.count(file) != 0; }
  std::error_code createDirectories(const std::filesystem::path&) override { return {}; }
  std::error_code create(const std::filesystem::path& file, Handle& handle) override {
    handle = static_cast<Handle>(open_.size());
    open_[handle] = file;
    files[file].clear();
    return {};
  }
  std::error_code write(Handle handle, std::string_view bytes) override {
    files[open_.at(handle)].append(bytes);
    return {};
  }
  std::error_code sync(Handle) override { return {}; }
  std::error_code close(Handle handle) override {
    open_.erase(handle);
    return {};
  }
  std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    const auto it = files.find(from);
    if (it == files.end()) return std::make_error_code(std::errc::no_such_file_or_directory);
    std::string bytes = std::move(it->second);
    files.erase(it);
    files[to] = std::move(bytes);
    return {};
  }
  std::error_code syncDirectory(const std::filesystem::path&) override { return {}; }
  std::error_code remove(const std::filesystem::path& file) override {
    files.erase(file);
    return {};
  }

 private:
  std::map<Handle, std::filesystem::path> open_;
};

const std::filesystem::path kDir = "/prefs";

// Starts a store on `ops`, checks it holds `expected`, then saves a change and checks that a
// second start reads it back.
void startSaveAndRestart(MemoryFileOps& ops, const Entries& expected) {
  {
    sl::PreferenceStore store = sl::PreferenceStore::open(kDir, &ops);
    if (store.entries() != expected) std::abort();
    store.setInt("fuzz", store.getInt("fuzz") + 1);
    if (!store.flush()) std::abort();
  }
  Entries saved = expected;
  const auto it = saved.find("fuzz");
  const int before = it != saved.end() && it->second.type == sl::prefs::Value::Type::Int ? it->second.asInt() : 0;
  saved["fuzz"] = sl::prefs::Value::ofInt(before + 1);
  sl::log::Capture quiet;
  const sl::PreferenceStore again = sl::PreferenceStore::open(kDir, &ops);
  if (again.entries() != saved || quiet.count(sl::log::Level::Warning) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  sl::log::Capture quiet;  // the store's warnings about the damaged files are expected

  std::string error;
  const std::optional<Entries> decoded = FileFormat::decode(bytes, &error);
  if (decoded) {
    const std::string again = FileFormat::encode(*decoded);
    const std::optional<Entries> redecoded = FileFormat::decode(again);
    if (!redecoded || *redecoded != *decoded) std::abort();
  } else if (error.empty()) {
    std::abort();
  }

  const std::filesystem::path file = kDir / sl::PreferenceStore::kFileName;
  std::filesystem::path backup = file;
  backup += ".bak";
  const Entries good{{"cash", sl::prefs::Value::ofInt(500)}, {"levels", sl::prefs::Value::ofInt(3)}};
  {
    // The bytes as the file, with a good backup beside it.
    MemoryFileOps ops;
    ops.files[file] = std::string(bytes);
    ops.files[backup] = FileFormat::encode(good);
    startSaveAndRestart(ops, decoded ? *decoded : good);
  }
  {
    // The bytes as the backup of a file that is gone.
    MemoryFileOps ops;
    ops.files[backup] = std::string(bytes);
    startSaveAndRestart(ops, decoded ? *decoded : Entries{});
  }
  return 0;
}
