#include "plugin/identifier.hpp"

#include <atomic>
#include <boost/lexical_cast.hpp>
#include <boost/make_shared.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/variant/get.hpp>
#include <map>
#include <mutex>

#include "plugin/detail/concurrent_table.hpp"

namespace plugin {
namespace {

using shared_value = boost::shared_ptr<detail::identifier_impl>;

template <class Key>
class intern_table {
 public:
  shared_value intern(Key const& key) {
    typename decltype(values_)::accessor entry;
    values_.insert(entry, key);
    if (!entry->second) entry->second = boost::make_shared<detail::identifier_impl>(key);
    return entry->second;
  }

 private:
  detail::concurrent_table<Key, shared_value> values_;
};

struct registry {
  // Never destroyed, so that static destructors may still make identifiers.
  static registry& instance() {
    static registry* const the_registry = new registry;
    return *the_registry;
  }

  intern_table<std::string> names;
  intern_table<int> numbers;

  boost::mutex types_mutex;
  // Keyed by a copy of the type's name, because a type_info vanishes when its library is unloaded.
  std::map<std::string, identifier> types;

  std::atomic<int> next_number = 0;
};

shared_value intern_text(std::string const& text) {
  registry& tables = registry::instance();
  if (text.starts_with('#')) return tables.numbers.intern(boost::lexical_cast<int>(text.substr(1)));
  return tables.names.intern(text.starts_with('$') ? text.substr(1) : text);
}

shared_value intern_fresh_number() {
  registry& tables = registry::instance();
  return tables.numbers.intern(tables.next_number++);
}

}  // namespace

std::string detail::identifier_impl::str() const {
  if (int const* const number = boost::get<int>(&value_)) return '#' + std::to_string(*number);
  return '$' + boost::get<std::string>(value_);
}

identifier::identifier() : value_(intern_fresh_number()) {}

identifier::identifier(std::string const& text) : value_(intern_text(text)) {}

identifier::identifier(char const* text) : value_(intern_text(text)) {}

identifier identifier::get_canonical_id(std::type_info const& type) {
  registry& tables = registry::instance();
  std::lock_guard const lock(tables.types_mutex);
  if (auto const known = tables.types.find(type.name()); known != tables.types.end()) return known->second;

  identifier const fresh(boost::make_shared<detail::identifier_impl>(tables.next_number++));
  tables.types.emplace(type.name(), fresh);
  return fresh;
}

void identifier::register_type_info(std::type_info const& type) const {
  registry& tables = registry::instance();
  std::lock_guard const lock(tables.types_mutex);
  tables.types.insert_or_assign(type.name(), *this);
}

}  // namespace plugin
