#include "plugin/shared_library_container.hpp"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

#include "plugin/detail/recursive_acquire_guard.hpp"
#include "plugin/library.hpp"
#include "plugin/shared_library.hpp"

namespace plugin {
namespace detail {

// The deleter of an object that was handed out. The object's destructor is code of the library, so it runs
// first.
struct post_delete_function {
  void operator()(void*) {
    object.reset();
    library.close();
  }

  shared_library library;
  boost::shared_ptr<void> object;
};

}  // namespace detail

namespace {

constexpr char kVersionPrefix[] = "__fl_plugin_library_version__";
constexpr char kExportPrefix[] = "__fl_plugin_export__";

struct entry_points {
  boost::function<int()> version;
  boost::function<factory_base*()> factory;
};

std::optional<entry_points> find_entry_points(shared_library const& library, std::string const& name) {
  try {
    return entry_points{library.find<int()>((kVersionPrefix + name).c_str()),
                        library.find<factory_base*()>((kExportPrefix + name).c_str())};
  } catch (std::runtime_error const&) {
    return std::nullopt;
  }
}

void keep_loaded(shared_library const& library) {
  static std::mutex mutex;
  static auto* const residents = new std::vector<shared_library>;
  std::lock_guard const lock(mutex);
  if (std::find(residents->begin(), residents->end(), library) == residents->end())
    residents->push_back(library);
}

// Runs code of the library and lets its exceptions pass. Their classes may live in the library, and nobody
// knows for how long the catcher keeps them, so after one the library is never unloaded.
template <class Function>
decltype(auto) call_into(shared_library const& library, Function const& function) {
  try {
    return function();
  } catch (...) {
    keep_loaded(library);
    throw;
  }
}

// By name, because the library and the caller may each have a type_info of their own.
void check_type(std::type_info const& actual, std::type_info const& expected) {
  if (std::strcmp(actual.name(), expected.name()) != 0) throw plugin_type_mismatch_error(actual, expected);
}

// The factory's exception ends here, while the caller still holds the library.
boost::shared_ptr<void> make_object(factory_base& factory, optional_config const& argument,
                                    container& requester, std::string const& name, std::string const& path) {
  try {
    return factory.new_instance(argument, requester);
  } catch (std::exception const& error) {
    throw plugin_init_error("plugin_init_error: " + name + " (in '" + path + "') threw " + error.what());
  } catch (...) {
    throw plugin_init_error();
  }
}

}  // namespace

shared_library_container::shared_library_container(std::string const& path,
                                                   boost::shared_ptr<dynamic_loader> const& loader)
    : path_(path), loader_(loader) {}

container::result shared_library_container::acquire_opaque(std::type_info const& type, identifier const& id,
                                                           optional_config const& argument,
                                                           container& requester) {
  // Plug-ins of one library can acquire each other without passing through any binding table.
  thread_local std::uint64_t depth = 0;
  detail::recursive_acquire_guard const guard(depth);

  std::string const name = id.str().substr(1);
  shared_library const library = shared_library::load(path_.c_str(), loader_);
  auto const entries = find_entry_points(library, name);
  if (!entries) return not_found();

  if (call_into(library, entries->version) != kLibraryVersion) {
    throw std::logic_error(path_ + " linked to a different version of plugin");
  }
  factory_base* const factory = call_into(library, entries->factory);
  if (!factory) throw std::logic_error(kExportPrefix + name + " returned NULL");
  check_type(call_into(
                 library, [&]() -> auto& { return factory->instance_type(); }),
             type);

  boost::shared_ptr<void> const object = make_object(*factory, argument, requester, name, path_);
  if (!object) throw std::logic_error(kExportPrefix + name + "()->new_instance returned NULL");
  return boost::shared_ptr<void>(object.get(), detail::post_delete_function{library, object});
}

}  // namespace plugin
