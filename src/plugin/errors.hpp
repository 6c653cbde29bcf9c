// The framework's own exceptions. They keep only texts, so they may outlive the library that they speak of.

#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "platform/foundation/export.hpp"

namespace plugin {

class identifier;

class VX_EXPORT plugin_error : public std::runtime_error {
 public:
  plugin_error();
  explicit plugin_error(std::string const& text);
  ~plugin_error() override;
};

// For callers to whom "not found" is an error. No container throws it.
class VX_EXPORT plugin_not_found_error : public plugin_error {
 public:
  plugin_not_found_error();
  plugin_not_found_error(identifier const& id, std::string const& text);
  ~plugin_not_found_error() override;
};

// A factory makes another type than the one asked for. The names are those of std::type_info.
class VX_EXPORT plugin_type_mismatch_error : public plugin_error {
 public:
  plugin_type_mismatch_error(std::type_info const& actual, std::type_info const& expected);
  ~plugin_type_mismatch_error() override;

  std::string const& actual_type() const { return actual_type_; }
  std::string const& expected_type() const { return expected_type_; }

 private:
  std::string actual_type_;
  std::string expected_type_;
};

// A cached binding was acquired while it was making its object.
class VX_EXPORT plugin_circular_dependency_error : public plugin_error {
 public:
  plugin_circular_dependency_error();
  ~plugin_circular_dependency_error() override;
};

// Acquisitions were nested more than 64 deep.
class VX_EXPORT plugin_recursion_limit_error : public plugin_error {
 public:
  plugin_recursion_limit_error();
  ~plugin_recursion_limit_error() override;
};

// The factory of a plug-in library threw.
class VX_EXPORT plugin_init_error : public plugin_error {
 public:
  plugin_init_error();
  explicit plugin_init_error(std::string const& text);
  ~plugin_init_error() override;
};

[[noreturn]] VX_EXPORT void throw_plugin_circular_dependency_error();

}  // namespace plugin
