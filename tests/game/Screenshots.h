// Pictures of a headless game for looking at, not for checking: Screenshots<Fixture> is the
// fixture with a screen, and shot(name) writes <name>.png to $SIGHTLINE_SHOTS (or /tmp). The screenshot tests
// are disabled by default; run them with --gtest_also_run_disabled_tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/HeadlessHost.h"
#include "engine/render/PngWriter.h"

template <class Fixture>
class Screenshots : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    host_ = std::make_unique<sl::HeadlessHost>(this->e());
  }
  void TearDown() override {
    host_.reset();
    Fixture::TearDown();
  }
  void shot(const std::string& name) {
    const char* dir = std::getenv("SIGHTLINE_SHOTS");
    const std::string path = std::string(dir ? dir : "/tmp") + "/" + name + ".png";
    sl::Bitmap picture = host_->screenshot();
    ASSERT_FALSE(picture.empty()) << host_->graphicsError();
    EXPECT_TRUE(sl::PngWriter::write(picture, path)) << path;
  }

 private:
  std::unique_ptr<sl::HeadlessHost> host_;
};
