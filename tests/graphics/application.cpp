// Gives a test program its QApplication, without a display and at a known resolution.

#include <gtest/gtest.h>
#include <sanitizer/lsan_interface.h>
#include <unistd.h>

#include <QApplication>
#include <QFileInfo>
#include <optional>

#include "tests/support/files.hpp"

namespace {

class Application : public testing::Environment {
  void SetUp() override {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_FONT_DPI", "96");
    // Outside a desktop session Qt makes itself a runtime folder among the temporary files, and leaves it; so
    // it does where XDG_RUNTIME_DIR names another user's folder, as after su, or one open to others.
    QFileInfo const givenRuntimeFolder(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    constexpr auto kPrivate = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                              QFile::WriteUser | QFile::ExeUser;
    if (!givenRuntimeFolder.isDir() || givenRuntimeFolder.ownerId() != getuid() ||
        givenRuntimeFolder.permissions() != kPrivate) {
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
