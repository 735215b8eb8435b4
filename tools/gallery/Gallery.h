// The gallery: sets of pictures of the game (and renders of its sounds) for people to look at
// and listen to. Each set plays a scene through the same steps the tests use (their fixtures)
// up to the moments worth a picture and writes them as DIR/<name>.png; nothing is checked.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/HeadlessHost.h"
#include "engine/render/PngWriter.h"

namespace gallery {

struct Set {
  const char* name;
  const char* about;
  // Writes the set's files into `dir`; false when one could not be made.
  bool (*take)(const std::string& dir);
};

const std::vector<Set>& footSets();
const std::vector<Set>& vehicleSets();
const std::vector<Set>& soundSets();
const std::vector<Set>& feedbackSets();
const std::vector<Set>& metaSets();
const std::vector<Set>& boardSets();
const std::vector<Set>& lotterySets();
const std::vector<Set>& textSets();
const std::vector<Set>& levelSets();

// Failures the fixtures' own checks reported so far (they run outside any test here).
int fixtureFailures();

// A set made from a test fixture: a screen for its engine, and its steps.
template <class Fixture>
class Pictures : public Fixture {
 public:
  // Sets the fixture up, takes the pictures and tears it down.
  bool take(const std::string& dir) {
    dir_ = dir;
    const int before = fixtureFailures();
    this->SetUp();
    host_ = std::make_unique<sl::HeadlessHost>(this->e());
    if (fixtureFailures() == before) pictures();
    host_.reset();
    this->TearDown();
    return ok_ && fixtureFailures() == before;
  }

 protected:
  virtual void pictures() = 0;

  void shot(const std::string& name) {
    const std::string path = dir_ + "/" + name + ".png";
    const sl::Bitmap picture = host_->screenshot();
    if (picture.empty()) {
      std::cerr << "gallery: no picture for " << name << ": " << host_->graphicsError() << '\n';
      ok_ = false;
    } else if (!sl::PngWriter::write(picture, path)) {
      std::cerr << "gallery: cannot write " << path << '\n';
      ok_ = false;
    } else {
      std::cout << path << '\n';
    }
  }
  // Whether a step the next pictures need came about; when not, says so and the set ends.
  bool reached(bool ok, std::string_view what) {
    if (!ok) {
      std::cerr << "gallery: " << what << " did not happen; the set ends here\n";
      ok_ = false;
    }
    return ok;
  }

 private:
  void TestBody() override {}

  std::string dir_;
  std::unique_ptr<sl::HeadlessHost> host_;
  bool ok_ = true;
};

}  // namespace gallery
