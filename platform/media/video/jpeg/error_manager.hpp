// Hooks for the JPEG library's error record, which turn its errors into exceptions.

#pragma once

#include <stdexcept>

#include "platform/foundation/export.hpp"

struct jpeg_common_struct;

namespace multimedia::common::jpeg {

class VX_EXPORT Exception : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
  ~Exception() override;
};

class VX_EXPORT ErrorManager {
 public:
  // Throws Exception with the library's message. The record is then fit only to be aborted or destroyed.
  [[noreturn]] static void error_exit(jpeg_common_struct* record);
  // Drops warnings, which the library would print.
  static void output_message(jpeg_common_struct* record);
};

}  // namespace multimedia::common::jpeg
