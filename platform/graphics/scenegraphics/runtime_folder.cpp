/*
 * Judges the runtime folder by its kind, owner and exact permissions.
 */
#include "platform/graphics/scenegraphics/runtime_folder.hpp"

#include <unistd.h>

#include <QFileInfo>

namespace sg {

bool hasPrivateRuntimeFolder() {
  QFileInfo const folder(qEnvironmentVariable("XDG_RUNTIME_DIR"));
  // Qt reports the owner's rights and the current user's separately, so an exact match needs both
  // sets.
  constexpr auto kPrivate = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                            QFile::WriteUser | QFile::ExeUser;
  return folder.isDir() && folder.ownerId() == getuid() && folder.permissions() == kPrivate;
}

}  // namespace sg
