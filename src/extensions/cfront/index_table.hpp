// Numbers records from 1, in the order in which they are first reached.

#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace cfront {

template <class Record>
class IndexTable {
 public:
  // Numbers a record and then, depth first, those that `successors` lists for it. What has a number is passed
  // over, which ends cycles. Chains may be as long as the source, so this does not recurse.
  template <class Successors>
  void addReachable(Record const* start, Successors successors) {
    std::vector<Record const*> pending{start};
    while (!pending.empty()) {
      Record const* const record = pending.back();
      pending.pop_back();
      if (!record || !indices_.try_emplace(record, records_.size() + 1).second) continue;
      records_.push_back(record);
      auto const& next = std::invoke(successors, *record);
      pending.insert(pending.end(), next.rbegin(), next.rend());
    }
  }

  bool contains(Record const* record) const { return indices_.contains(record); }
  std::uint32_t indexOf(Record const* record) const { return indices_.at(record); }

  // In the order of their numbers.
  std::vector<Record const*> const& records() const { return records_; }

 private:
  std::unordered_map<Record const*, std::uint32_t> indices_;
  std::vector<Record const*> records_;
};

}  // namespace cfront
