/*
 * Lets the library's own formatter write the message into a stack buffer, which the thrown
 * exception copies before unwinding releases it.
 */
#include "platform/media/video/jpeg/error_manager.hpp"

#include <cstdio>

// Needs <cstdio> first.
#include <jpeglib.h>

namespace multimedia::common::jpeg {

Exception::~Exception() = default;

void ErrorManager::error_exit(jpeg_common_struct* record) {
  char message[JMSG_LENGTH_MAX];
  record->err->format_message(record, message);
  throw Exception(message);
}

void ErrorManager::output_message(jpeg_common_struct*) {}

}  // namespace multimedia::common::jpeg
