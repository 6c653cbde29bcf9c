// However a file is read, every read advances and the pieces add up to the whole.

#include <cstdlib>
#include <iterator>

#include "platform/foundation/i18n.hpp"
#include "storefs/fileutils/readable_stream.hpp"
#include "storefs/storageutils/storage.hpp"
#include "tests/support/files.hpp"

namespace {

using namespace storefs;
using fileutils::ReadableStream;

void require(bool condition) {
  if (!condition) std::abort();
}

std::u16string decodedWhole(std::string_view bytes) {
  std::u16string text;
  for (wchar_t const c : fl::i18n::to_wstring(fl::i18n::to_ustring(bytes)))
    text += c > 0xFFFF ? u'\x1A' : static_cast<char16_t>(c);
  return text;
}

std::u16string restByBlocks(ReadableStream& stream, std::size_t blockSize) {
  std::u16string text;
  std::vector<char16_t> block(blockSize + ReadableStream::kCarriedUnits);
  for (std::uint64_t bytes = 1; bytes > 0;)
    text.append(block.data(), stream.do_read(block.data(), blockSize, bytes));
  return text;
}

std::u16string restByRecords(ReadableStream& stream, std::u16string_view eor) {
  std::u16string text;
  for (std::u16string record; stream.read_up_to(eor, record) > 0;) text += record;
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size < 4) return 0;
  // Blocks of up to sixteen bytes, which are widened a character at a time, or of a length on either side of
  // those from which the stream widens a block otherwise, up to a few kilobytes: the stream also chooses its
  // way by what the blocks before held, which several blocks of one length of varied text reach.
  constexpr std::size_t kLongerBlocks[] = {17,  31,  32,  48,   63,   64,   65,   100, 127,
                                           128, 191, 192, 193,  200,  255,  256,  300, 511,
                                           512, 559, 560, 1000, 1023, 1024, 2048, 4096};
  std::size_t const blockSize =
      data[0] < 0x80 ? data[0] % 16 + 1 : kLongerBlocks[data[0] % std::size(kLongerBlocks)];
  std::u16string const eor = data[1] == 0xFF   ? u"\r\n"
                             : data[1] == 0xFE ? u"\uFFFD"
                                               : std::u16string(1, data[1]);
  std::string_view const bytes(reinterpret_cast<char const*>(data + 4), size - 4);

  static test::TempFolder const folder;
  ReadableStream stream;
  stream.set_file({fileutils::iri::FromLocalPath(fl::i18n::to_ustring(folder.write("file", bytes))),
                   storageutils::GetStorageSystem()});
  stream.open();

  std::u16string const whole = decodedWhole(bytes);
  require(restByBlocks(stream, blockSize) == whole);
  stream.seek(0);
  require(restByRecords(stream, eor) == whole);

  stream.seek(data[2]);
  require(whole.ends_with(restByRecords(stream, eor)) && stream.tell() == std::ssize(bytes));

  stream.seek(data[2]);
  auto const start = static_cast<std::size_t>(stream.tell());
  std::size_t const landed = start + stream.skip(data[3]);
  require(landed >= std::min(start + data[3], bytes.size()) && landed <= start + data[3] + 3);
  require(decodedWhole(bytes.substr(0, landed)) + restByBlocks(stream, blockSize) == whole);
  return 0;
}
