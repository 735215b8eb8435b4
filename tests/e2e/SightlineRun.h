// Runs the built sightline program with no display and its saved progress in a fresh folder
// of the test's own, and keeps what it printed.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

struct ProgramRun {
  int status = -1;
  std::string output;  // standard output and standard error
  std::string out;     // standard output alone
  std::string err;     // standard error alone
};

inline std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SightlineTest : public ::testing::Test {
 protected:
  SightlineTest() {
    dir = fs::temp_directory_path() / ("sightline-e2e-" + std::to_string(::getpid()) + "-" + testName());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~SightlineTest() override { fs::remove_all(dir); }
  // The test's own folder, without the parameter part of a parameterised test's name.
  static std::string testName() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(name.begin(), name.end(), '/', '-');
    return name;
  }

  // Runs sightline with the arguments, with no display, its saved progress in the test's folder.
  ProgramRun sightline(const std::string& args) {
    const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
    const std::string cmd =
        "cd '" + dir.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY '" SIGHTLINE_EXE "' --data-dir '" +
        (dir / "data").string() + "' " + args + " > '" + out.string() + "' 2> '" + err.string() + "'";
    const int raw = std::system(cmd.c_str());
    ProgramRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readFile(out);
    r.err = readFile(err);
    r.output = r.out + r.err;
    return r;
  }

  // The same, with standard output and standard error in one stream in the order they were
  // written (`output`; `out` and `err` stay empty).
  ProgramRun sightlineInterleaved(const std::string& args) {
    const fs::path both = dir / "output.txt";
    const std::string cmd = "cd '" + dir.string() +
                            "' && env -u DISPLAY -u WAYLAND_DISPLAY '" SIGHTLINE_EXE "' --data-dir '" +
                            (dir / "data").string() + "' " + args + " > '" + both.string() + "' 2>&1";
    const int raw = std::system(cmd.c_str());
    ProgramRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.output = readFile(both);
    return r;
  }

  // Width and height from a PNG file's header, or {0, 0} when it is not a PNG.
  static std::pair<int, int> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!in || !std::equal(signature, signature + 8, h)) return {0, 0};
    const auto be = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
    return {be(16), be(20)};
  }

  fs::path dir;
};
