// The simplest handle object: a class name and a fixed set of properties, with no methods and no base class.
//
//   auto object = std::make_shared<matrix::PropertyObject>("Sensor");
//   object->addProperty("Gain", matrix::scalar(2.0));
//   auto array = matrix::adopt(qxCreateObjectScalar(object));

#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/arrays/objects.hpp"

namespace matrix {

class VX_EXPORT PropertyObject : public Object {
 public:
  explicit PropertyObject(std::string className);

  void addProperty(std::string name, unique_array value);

  std::string className() const override;
  bool isA(std::string_view name) const override;
  unique_array getProperty(std::string_view name) override;
  // A property that was never added is an error.
  void setProperty(std::string_view name, qxArray const* value) override;

 private:
  std::string className_;
  std::map<std::string, unique_array, std::less<>> properties_;
};

}  // namespace matrix
