// Objects owned under their names. Iteration gives pointers to them, in the order of insertion.

#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tsexec::execspec::util {

template <class T>
class OwningMap {
 public:
  // The object stored under the name, and whether that is the new one. If it is not, the new one is deleted.
  std::pair<T*, bool> insert(std::u16string const& name, std::unique_ptr<T> object) {
    auto const [entry, inserted] = owners_.try_emplace(name, std::move(object));
    if (inserted) order_.push_back(entry->second.get());
    return {entry->second.get(), inserted};
  }

  T* find(std::u16string const& name) const {
    auto const entry = owners_.find(name);
    return entry == owners_.end() ? nullptr : entry->second.get();
  }

  void clear() {
    order_.clear();
    owners_.clear();
  }

  std::size_t size() const { return order_.size(); }
  auto begin() const { return order_.begin(); }
  auto end() const { return order_.end(); }

 private:
  std::unordered_map<std::u16string, std::unique_ptr<T>> owners_;
  std::vector<T*> order_;
};

}  // namespace tsexec::execspec::util
