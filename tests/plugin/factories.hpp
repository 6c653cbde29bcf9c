// Factories made from functions, for the tests and for the library that they load.

#pragma once

#include <boost/make_shared.hpp>
#include <functional>
#include <string>

#include "plugin/container.hpp"

namespace test {

template <class T>
class FunctionFactory : public plugin::factory_base {
 public:
  using Function = std::function<boost::shared_ptr<T>(plugin::optional_config const&, plugin::container&)>;

  explicit FunctionFactory(Function function) : function_(std::move(function)) {}

  std::type_info const& instance_type() override { return typeid(T); }

  boost::shared_ptr<void> new_instance(plugin::optional_config const& config,
                                       plugin::container& requester) override {
    return function_(config, requester);
  }

 private:
  Function function_;
};

using TextFactory = FunctionFactory<std::string>;

inline boost::shared_ptr<std::string> newText(std::string const& text) {
  return boost::make_shared<std::string>(text);
}

inline boost::shared_ptr<plugin::factory_base> factoryOf(TextFactory::Function const& function) {
  return boost::make_shared<TextFactory>(function);
}

inline boost::shared_ptr<plugin::factory_base> constant(std::string const& text) {
  return factoryOf([text](auto&, auto&) { return newText(text); });
}

// Makes its object by acquiring another from the requester.
inline TextFactory::Function needing(plugin::identifier const& id) {
  return [id](auto&, plugin::container& requester) { return plugin::acquire<std::string>(requester, id); };
}

inline std::string textOf(plugin::container& from, plugin::identifier const& id,
                          plugin::optional_config const& argument = {}) {
  return *plugin::acquire<std::string>(from, id, argument);
}

}  // namespace test
