// gallery: writes the game's picture gallery and sound renders to a directory. See --help.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tools/gallery/Gallery.h"

namespace gallery {

// Runs the chosen sets in one process and turns their results into an exit status. The sets come
// from the per-topic lists, are picked by name from the command line, and each writes its own
// files through its take function. Pictures::take calls fixtureFailures before and after a scene
// and compares the two counts, so failures left by an earlier set are not held against a later
// one.
int fixtureFailures() {
  // Googletest files assertions made outside a running test under this ad hoc result.
  const ::testing::TestResult& r = ::testing::UnitTest::GetInstance()->ad_hoc_test_result();
  int n = 0;
  for (int i = 0; i < r.total_part_count(); ++i) n += r.GetTestPartResult(i).failed() ? 1 : 0;
  return n;
}

}  // namespace gallery

namespace {

// The order here is the order of the help text and of a run with no set named.
std::vector<gallery::Set> allSets() {
  std::vector<gallery::Set> sets;
  for (const auto* group : {&gallery::footSets(), &gallery::vehicleSets(), &gallery::soundSets(),
                            &gallery::feedbackSets(), &gallery::metaSets(), &gallery::boardSets(),
                            &gallery::lotterySets(), &gallery::textSets(), &gallery::levelSets()})
    sets.insert(sets.end(), group->begin(), group->end());
  return sets;
}

void usage(const std::vector<gallery::Set>& sets) {
  std::cout << "Usage: gallery DIR [SET...]\n\n"
               "Plays scenes of the game headless and writes pictures of them (PNG) and renders of\n"
               "its sounds (WAV) into DIR, for looking at and listening to. With no SET, every set:\n\n";
  // Pads names to a common column: "threats" has 7 letters and gets 10 spaces, "feedback-sounds"
  // has 15 and gets 2.
  for (const gallery::Set& s : sets)
    std::cout << "  " << s.name << std::string(std::max<size_t>(2, 17 - std::string(s.name).size()), ' ') << s.about
              << '\n';
  std::cout << "\nEach file written is printed on its own line. The exit status is 1 if any could not be made.\n";
}

}  // namespace

int main(int argc, char** argv) {
  // Must outlive chosen and stay unchanged, as chosen holds pointers into it.
  const std::vector<gallery::Set> sets = allSets();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    usage(sets);
    // Help that was asked for is a success; a missing DIR is a usage error, status 2.
    return args.empty() ? 2 : 0;
  }
  const std::string dir = args[0];
  std::vector<const gallery::Set*> chosen;
  // All names are resolved before the directory is made or a scene played, so a mistyped one stops
  // the run early. A name given twice runs twice.
  for (size_t i = 1; i < args.size(); ++i) {
    const gallery::Set* found = nullptr;
    for (const gallery::Set& s : sets)
      if (args[i] == s.name) found = &s;
    if (!found) {
      std::cerr << "gallery: no set named '" << args[i] << "' (see gallery --help)\n";
      return 2;
    }
    chosen.push_back(found);
  }
  if (chosen.empty())
    for (const gallery::Set& s : sets) chosen.push_back(&s);

  // The scenes' own info lines would bury the list of files; warnings and errors still show.
  sl::log::setMinimumLevel(sl::log::Level::Warning);
  std::error_code ec;
  // With an error code this reports failure instead of throwing; a directory that already exists
  // is no error.
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::cerr << "gallery: cannot make " << dir << ": " << ec.message() << '\n';
    return 1;
  }
  bool ok = true;
  for (const gallery::Set* s : chosen) {
    // An incomplete set does not stop the ones after it; it only makes the final status 1.
    if (!s->take(dir)) {
      std::cerr << "gallery: the set '" << s->name << "' is incomplete\n";
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
