#pragma once

#include "platform/arrays/objects.hpp"

namespace test {

// An object of the class "Labelled", derived from "Base", with the one property "Label".
class LabelledObject : public matrix::Object {
 public:
  std::string className() const override { return "Labelled"; }
  bool isA(std::string_view name) const override { return name == "Labelled" || name == "Base"; }

  matrix::unique_array getProperty(std::string_view name) override {
    return name == "Label" ? matrix::adopt(qxDuplicateArray(label_.get())) : nullptr;
  }

  void setProperty(std::string_view, qxArray const* value) override {
    label_ = matrix::adopt(qxDuplicateArray(value));
  }

 private:
  matrix::unique_array label_;
};

}  // namespace test
