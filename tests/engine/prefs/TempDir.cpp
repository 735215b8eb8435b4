// Unique temporary directories for the preference tests.
#include "TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace sl::prefs {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "sightline-prefs-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace sl::prefs
