// Pictures of a headless game for looking at, not for checking: a fixture mixes this in and
// calls shot(name), which writes <name>.png to $SIGHTLINE_SHOTS (or /tmp). The screenshot tests
// are disabled by default; run them with --gtest_also_run_disabled_tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/HeadlessHost.h"
#include "engine/render/PngWriter.h"

class Screenshots {
 protected:
  void openScreen(sl::Engine& engine) { host_ = std::make_unique<sl::HeadlessHost>(engine); }
  void closeScreen() { host_.reset(); }
  void shot(const std::string& name) {
    ASSERT_TRUE(host_) << "openScreen first";
    const char* dir = std::getenv("SIGHTLINE_SHOTS");
    const std::string path = std::string(dir ? dir : "/tmp") + "/" + name + ".png";
    sl::Bitmap picture = host_->screenshot();
    ASSERT_FALSE(picture.empty()) << host_->graphicsError();
    EXPECT_TRUE(sl::PngWriter::write(picture, path)) << path;
  }

 private:
  std::unique_ptr<sl::HeadlessHost> host_;
};
