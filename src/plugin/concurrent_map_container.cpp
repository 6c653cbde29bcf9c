#include "plugin/concurrent_map_container.hpp"

#include <atomic>
#include <boost/thread/mutex.hpp>
#include <mutex>

#include "plugin/detail/concurrent_table.hpp"
#include "plugin/detail/container_friend.hpp"
#include "plugin/detail/recursive_acquire_guard.hpp"

namespace plugin {
namespace {

// Calls the function until one call has succeeded, in one thread at a time, and keeps that result.
class acquire_with_caching {
 public:
  explicit acquire_with_caching(detail::acquire_function const& function) : function_(function) {}

  container::result operator()(std::type_info const& type, optional_config const& argument,
                               container& requester) {
    if (!created_.load(std::memory_order_acquire)) acquire_and_cache(type, argument, requester);
    return cached_;
  }

 private:
  // A link in the list of the wrappers that are making their objects on this thread.
  class init_guard {
   public:
    explicit init_guard(acquire_with_caching const* wrapper) : wrapper_(wrapper), outer_(initializing) {
      for (init_guard const* link = outer_; link; link = link->outer_) {
        if (link->wrapper_ == wrapper) throw_plugin_circular_dependency_error();
      }
      initializing = this;
    }
    init_guard(init_guard const&) = delete;
    init_guard& operator=(init_guard const&) = delete;
    ~init_guard() { initializing = outer_; }

   private:
    static inline thread_local init_guard const* initializing = nullptr;

    acquire_with_caching const* const wrapper_;
    init_guard const* const outer_;
  };

  // Not call_once: ThreadSanitizer cannot follow Boost's, and hangs when the standard one is left by a throw.
  void acquire_and_cache(std::type_info const& type, optional_config const& argument, container& requester) {
    init_guard const guard(this);
    std::lock_guard const lock(creation_);
    if (created_.load(std::memory_order_relaxed)) return;
    cached_ = function_(type, argument, requester);
    created_.store(true, std::memory_order_release);
  }

  detail::acquire_function const function_;
  container::result cached_;
  boost::mutex creation_;
  std::atomic<bool> created_ = false;
};

detail::acquire_function with_caching(detail::acquire_function const& function) {
  return [wrapper = std::make_shared<acquire_with_caching>(function)](
             std::type_info const& type, optional_config const& argument, container& requester) {
    return (*wrapper)(type, argument, requester);
  };
}

struct by_identity {
  // The table picks a bucket by the low bits, which are the same in all addresses.
  static std::size_t hash(identifier const& id) { return id.hash_code() / alignof(std::max_align_t); }
  static bool equal(identifier const& a, identifier const& b) { return a == b; }
};

class concurrent_hash_map_container_impl final : public detail::map_container_impl<true>,
                                                 public container_friend {
 public:
  using container_friend::container_friend;

  void remove(identifier const& id) override { bindings_.erase(id); }

  std::set<identifier> bindings_set() const override { return key_set(bindings_); }

  container::result acquire_opaque(std::type_info const& type, identifier const& id,
                                   optional_config const& argument, container& requester) override {
    thread_local std::uint64_t depth = 0;
    detail::recursive_acquire_guard const guard(depth);
    binding_table::const_accessor entry;
    if (!bindings_.find(entry, id)) return acquire_from_parent(type, id, argument, requester);
    return entry->second(type, argument, requester);
  }

 private:
  using binding_table = detail::concurrent_table<identifier, detail::acquire_function, by_identity>;

  void store(identifier const& id, detail::acquire_function const& function, bool cache) override {
    // Declared first, so that the binding that is replaced dies after the entry has been unlocked.
    detail::acquire_function exchanged = cache ? with_caching(function) : function;
    binding_table::accessor entry;
    bindings_.insert(entry, id);
    entry->second.swap(exchanged);
  }

  binding_table bindings_;
};

}  // namespace

concurrent_map_container::concurrent_map_container()
    : concurrent_map_container(boost::shared_ptr<concurrent_container>()) {}

concurrent_map_container::concurrent_map_container(boost::shared_ptr<concurrent_container> const& parent)
    : map_container_base(std::make_unique<concurrent_hash_map_container_impl>(parent)) {}

concurrent_map_container::concurrent_map_container(concurrent_container& parent)
    : map_container_base(std::make_unique<concurrent_hash_map_container_impl>(&parent)) {}

concurrent_map_container::concurrent_map_container(concurrent_map_container& parent)
    : concurrent_map_container(static_cast<concurrent_container&>(parent)) {}

concurrent_map_container::~concurrent_map_container() = default;

}  // namespace plugin
