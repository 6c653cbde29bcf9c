// Feature flags. A library defines its flags as objects, and exports a pointer TSFEAT_<name> to each.
//
//   if (TSFEAT_MessageViewer->isOn()) ...
//
// Any thread may read and set a flag.

#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/foundation/export.hpp"

class VX_EXPORT TsFeature {
 public:
  // Runs after each setValue, with the new value. It may be null.
  using Callback = std::function<void(int)>;

  TsFeature(std::string name, std::string description, std::string source, std::string category, int number,
            int initialValue, Callback onChange);

  // Each of these two counts as one read.
  int getValue() const;
  bool isOn() const { return getValue() != 0; }

  void setValue(int value);
  std::uint64_t getReadCount() const { return readCount_; }

  std::string const name;
  std::string const description;
  std::string const source;
  std::string const category;
  int const number;

 private:
  std::atomic<int> value_;
  mutable std::atomic<std::uint64_t> readCount_ = 0;
  Callback const onChange_;
};

// Whether messages are grouped in stages and may go to the message viewer. It is on at first, and lives until
// the process has ended.
VX_EXPORT extern TsFeature* const TSFEAT_MessageViewer;
