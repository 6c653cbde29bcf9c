#include "platform/codegen/xform/llvm_service.hpp"

namespace CG {

LlvmService::Settings& LlvmService::settings() {
  static Settings instance;
  return instance;
}

}  // namespace CG
