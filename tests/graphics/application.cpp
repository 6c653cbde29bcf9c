// Gives a test program its QApplication, without a display and at a known resolution.

#include <gtest/gtest.h>
#include <sanitizer/lsan_interface.h>

#include <QApplication>
#include <optional>

#include "platform/graphics/scenegraphics/runtime_folder.hpp"
#include "tests/support/files.hpp"

namespace {

class Application : public testing::Environment {
  void SetUp() override {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_FONT_DPI", "96");
    if (!sg::hasPrivateRuntimeFolder()) {
      runtimeFolder_.emplace();
      qputenv("XDG_RUNTIME_DIR", runtimeFolder_->path().c_str());
    }
#ifdef __SANITIZE_ADDRESS__
    // Qt's offscreen platform never frees the screen that it makes here.
    __lsan::ScopedDisabler const unchecked;
#endif
    application_.emplace(argc_, argv_);
  }
  void TearDown() override {
    application_.reset();
    runtimeFolder_.reset();
  }

  int argc_ = 1;
  char name_[5] = "test";
  char* argv_[2] = {name_, nullptr};
  std::optional<test::TempFolder> runtimeFolder_;
  std::optional<QApplication> application_;
};

auto const* const application = testing::AddGlobalTestEnvironment(new Application);

}  // namespace
