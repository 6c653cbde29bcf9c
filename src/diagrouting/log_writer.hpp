// Copies messages into a text file:
//
//   Error: The model did not load.
//   Caused by:
//       A block is missing.
//           The library was not found.
//
// Only errors and ordinary warnings have a keyword. Hyperlink markup is removed, stages are left out, and the
// file is complete after each record.

#pragma once

#include <fstream>
#include <string>
#include <utility>

#include "diagrouting/receiver.hpp"
#include "platform/arrays/array.hpp"
#include "platform/foundation/filesystem.hpp"

namespace diagrouting::utils {

// A text that a narrow stream takes as UTF-8, or in the host's narrow encoding.
struct EncodeableString {
  bool utf8;
  std::u16string text;
};

VX_EXPORT std::ostream& operator<<(std::ostream& stream, EncodeableString const& string);

class VX_EXPORT LogWriter : public interception::MVInterceptorListner {
 public:
  // Appends to the file, which need not exist. Raises FILE_OPEN_FOR_WRITE_FAILED if it cannot be opened.
  LogWriter(std::u16string path, bool utf8);

  // A write that fails ends the log, which is said once on the console's error stream.
  void listen(MessageRecordDataUC const& record) override;

  void writeCauseHierarchy(qxArray const* causes, int depth);
  EncodeableString encodeableString(std::u16string text) const { return {utf8_, std::move(text)}; }

 private:
  void write(std::u16string const& message, MessageRecordDataUC const& record);

  bool utf8_;
  std::u16string path_;
  fl::filesystem::basic_ofstream<char> file_;
};

}  // namespace diagrouting::utils
