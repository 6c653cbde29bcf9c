#include "platform/engine/feature.hpp"

#include <utility>

TsFeature::TsFeature(std::string name, std::string description, std::string source, std::string category,
                     int number, int initialValue, Callback onChange)
    : name(std::move(name)),
      description(std::move(description)),
      source(std::move(source)),
      category(std::move(category)),
      number(number),
      value_(initialValue),
      onChange_(std::move(onChange)) {}

int TsFeature::getValue() const {
  readCount_.fetch_add(1, std::memory_order_relaxed);
  return value_;
}

void TsFeature::setValue(int value) {
  value_ = value;
  if (onChange_) onChange_(value);
}

TsFeature* const TSFEAT_MessageViewer =
    new TsFeature("MessageViewer", "Group messages in stages and show them in the message viewer",
                  "engine/feature", "Tessel Engine [Diagnostics]", 0, 1, nullptr);
