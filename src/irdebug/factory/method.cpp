#include "irdebug/factory/method.hpp"

namespace vcos::factory {

VcosMethod::VcosMethod(char const* name, MethodAttributes attributes, char const* description,
                       SignatureTexts const& types)
    : name_(name), description_(description), attributes_(attributes) {
  auto const argument = [&](std::size_t i) {
    return i < types.arguments.size() ? types.arguments[i].c_str() : nullptr;
  };
  Invoker::createSignature(description, types.output.c_str(), types.self, argument(0), argument(1),
                           signature_);
}

}  // namespace vcos::factory
