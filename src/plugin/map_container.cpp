#include "plugin/map_container.hpp"

#include <map>

#include "plugin/detail/container_friend.hpp"
#include "plugin/detail/recursive_acquire_guard.hpp"

namespace plugin {
namespace {

class table_entry {
 public:
  table_entry(detail::acquire_function const& function, bool cache) : function_(function), cache_(cache) {}

  container::result acquire(std::type_info const& type, optional_config const& argument,
                            container& requester) {
    if (!cache_) return function_(type, argument, requester);
    if (!cached_) acquire_and_cache(type, argument, requester);
    return *cached_;
  }

 private:
  // Marks the entry as making its object.
  class init_guard {
   public:
    explicit init_guard(bool& creating) : creating_(creating) {
      if (creating_) throw_plugin_circular_dependency_error();
      creating_ = true;
    }
    init_guard(init_guard const&) = delete;
    init_guard& operator=(init_guard const&) = delete;
    ~init_guard() { creating_ = false; }

   private:
    bool& creating_;
  };

  void acquire_and_cache(std::type_info const& type, optional_config const& argument, container& requester) {
    init_guard const guard(creating_);
    cached_ = function_(type, argument, requester);
    // The source and the configurations are never needed again.
    function_.clear();
  }

  detail::acquire_function function_;
  bool const cache_;
  bool creating_ = false;
  boost::optional<container::result> cached_;
};

// An entry that is dropped dies only when the map is whole again: its object's destructor may use the table.
class std_map_container_impl final : public detail::map_container_impl<false>, public container_friend {
 public:
  using container_friend::container_friend;

  void remove(identifier const& id) override { auto const dropped = bindings_.extract(id); }

  std::set<identifier> bindings_set() const override { return key_set(bindings_); }

  container::result acquire_opaque(std::type_info const& type, identifier const& id,
                                   optional_config const& argument, container& requester) override {
    detail::recursive_acquire_guard const guard(depth_);
    auto const found = bindings_.find(id);
    if (found == bindings_.end()) return acquire_from_parent(type, id, argument, requester);
    // Held here, because the factory may remove or replace its own binding.
    std::shared_ptr<table_entry> const entry = found->second;
    return entry->acquire(type, argument, requester);
  }

 private:
  void store(identifier const& id, detail::acquire_function const& function, bool cache) override {
    auto entry = std::make_shared<table_entry>(function, cache);
    bindings_[id].swap(entry);
  }

  std::map<identifier, std::shared_ptr<table_entry>> bindings_;
  std::uint64_t depth_ = 0;
};

}  // namespace

map_container::map_container() : map_container(boost::shared_ptr<container>()) {}

map_container::map_container(boost::shared_ptr<container> const& parent)
    : map_container_base(std::make_unique<std_map_container_impl>(parent)) {}

map_container::map_container(container& parent)
    : map_container_base(std::make_unique<std_map_container_impl>(&parent)) {}

map_container::map_container(map_container& parent) : map_container(static_cast<container&>(parent)) {}

map_container::~map_container() = default;

}  // namespace plugin
