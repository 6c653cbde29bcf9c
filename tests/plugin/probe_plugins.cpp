// A library of plug-ins, sound and faulty.

#include "json/writer.hpp"
#include "plugin/library.hpp"
#include "tests/plugin/factories.hpp"

namespace {

using test::newText;
using test::TextFactory;
using Text = boost::shared_ptr<std::string>;

// Its code and virtual table vanish with the library.
struct LocalError : std::exception {
  char const* what() const noexcept override { return "boom"; }
};

struct LocalType {};

struct TypelessFactory : TextFactory {
  TypelessFactory() : TextFactory(nullptr) {}
  std::type_info const& instance_type() override { throw LocalError(); }
};

Text echo(plugin::optional_config const& config, plugin::container&) {
  return newText(config ? json::serialize(boost::any_cast<json::Value>(*config)) : "no config");
}

Text canonicalId(plugin::optional_config const&, plugin::container&) {
  return newText(plugin::identifier::get_canonical_id(typeid(LocalType)).str());
}

}  // namespace

VX_EXPORT_PLUGIN(echo, TextFactory(echo))
VX_EXPORT_PLUGIN(3, TextFactory([](auto&, auto&) { return newText("three"); }))
VX_EXPORT_PLUGIN(canonical_id, TextFactory(canonicalId))
VX_EXPORT_PLUGIN(needs_name, TextFactory(test::needing("name")))
VX_EXPORT_PLUGIN(ping, TextFactory(test::needing("pong")))
VX_EXPORT_PLUGIN(pong, TextFactory(test::needing("ping")))
VX_EXPORT_PLUGIN(null_object, TextFactory([](auto&, auto&) { return Text(); }))
VX_EXPORT_PLUGIN(throws_error, TextFactory([](auto&, auto&) -> Text { throw LocalError(); }))
VX_EXPORT_PLUGIN(throws_other, TextFactory([](auto&, auto&) -> Text { throw LocalType(); }))
VX_EXPORT_PLUGIN(type_throws, TypelessFactory())

extern "C" {
VX_EXPORT int __fl_plugin_library_version__only_version() { return 1; }
VX_EXPORT plugin::factory_base* __fl_plugin_export__only_export() { return nullptr; }

VX_EXPORT int __fl_plugin_library_version__outdated() { return 1; }
VX_EXPORT plugin::factory_base* __fl_plugin_export__outdated() { throw LocalError(); }

VX_EXPORT int __fl_plugin_library_version__null_factory() { return 0; }
VX_EXPORT plugin::factory_base* __fl_plugin_export__null_factory() { return nullptr; }

VX_EXPORT int __fl_plugin_library_version__version_throws() { throw LocalError(); }
VX_EXPORT plugin::factory_base* __fl_plugin_export__version_throws() { return nullptr; }

VX_EXPORT int __fl_plugin_library_version__export_throws() { return 0; }
VX_EXPORT plugin::factory_base* __fl_plugin_export__export_throws() { throw LocalError(); }
}
