#include <glob.h>
#include <iconv.h>

#include <cstring>
#include <fstream>
#include <numeric>
#include <random>
#include <span>

#include "platform/foundation/stream_codecvt.hpp"
#include "storefs/fileutils/readable_stream.hpp"
#include "storefs/storageutils/storage.hpp"
#include "tests/storefs/support.hpp"
#include "tests/support/benchmark.hpp"
#include "tests/support/peak_memory.hpp"

namespace {

constexpr std::size_t kFileSize = std::size_t{256} << 20;
constexpr std::size_t kBlockSize = std::size_t{1} << 20;

// A character beyond the Basic Multilingual Plane counts as the channel delivers it: one U+001A. Written
// without branches, so that the sum costs either side little.
std::uint64_t sumOf(std::span<char16_t const> units) {
  constexpr std::size_t kPart = 0x10000;  // units whose sum fits in 32 bits
  std::uint64_t sum = 0;
  for (std::size_t start = 0; start < units.size(); start += kPart) {
    std::uint32_t part = 0;
    for (char16_t const unit : units.subspan(start, std::min(kPart, units.size() - start))) {
      std::uint32_t const value = unit;
      std::uint32_t const surrogate = 0u - static_cast<std::uint32_t>((value & 0xF800) == 0xD800);
      std::uint32_t const high = 0u - static_cast<std::uint32_t>((value & 0xFC00) == 0xD800);
      part += (value & ~surrogate) | (high & 0x1A);
    }
    sum += part;
  }
  return sum;
}

// Lines of nine words, from a file of about `size` bytes; the words end in their separators.
std::string writeText(test::TempFolder const& folder, std::string const& name,
                      std::span<char const* const> words, std::size_t size) {
  std::mt19937 random(1);
  std::string chunk;
  while (chunk.size() < kBlockSize) {
    for (int i = 0; i < 9; ++i) chunk += words[random() % words.size()];
    chunk += '\n';
  }
  std::ofstream file(folder / name, std::ios::binary);
  for (std::size_t written = 0; written < size; written += chunk.size()) file << chunk;
  return folder / name;
}

// Mostly ASCII, with some accented letters and a character outside the BMP.
char const* const kMostlyAscii[] = {"station,",    "2026-03-05,", "12.5,",   "overcast,", "1013.2,",
                                    "north-east,", "light rain,", "Zürich,", "Genève,",   "\U0001F327,"};
// Two-byte letters, with ASCII spaces, digits and punctuation.
char const* const kCyrillic[] = {"станция, ",      "2026-03-05, ", "пасмурно, ", "северо-восток, ",
                                 "лёгкий дождь, ", "Москва, ",     "давление ",  "1013,2 ",
                                 "температура ",   "Новосибирск. "};
// Three-byte characters, with some ASCII digits.
char const* const kCjk[] = {"观测站，", "2026年3月5日，", "阴天，", "东北风，", "小雨，",
                            "北京，",   "气压1013百帕，", "温度",   "十二度。", "上海浦东新区，"};
// Cyrillic with a malformed byte FF after most words, about one in every thirty bytes.
char const* const kCyrillicMalformed[] = {
    "станция\xFF, ", "2026-03-05, ",  "пасмурно\xFF, ", "северо-восток\xFF, ", "лёгкий\xFF дождь, ",
    "Москва, ",      "давление\xFF ", "1013,2 ",        "температура\xFF ",    "Новосибирск. "};
constexpr std::size_t kOtherSize = std::size_t{63} << 20;

class Iconv {
 public:
  // Answers the sum of the units, and leaves in `bytes` what it could not convert yet.
  std::uint64_t convert(std::string_view& bytes) {
    auto* in = const_cast<char*>(bytes.data());
    auto* out = reinterpret_cast<char*>(units_.data());
    std::size_t inLeft = bytes.size();
    std::size_t outLeft = 2 * units_.size();
    iconv(converter_.get(), &in, &inLeft, &out, &outLeft);
    bytes = {in, inLeft};
    return sumOf({units_.data(), units_.size() - outLeft / 2});
  }

 private:
  std::unique_ptr<void, int (*)(iconv_t)> converter_{iconv_open("UTF-16LE", "UTF-8"), iconv_close};
  std::vector<char16_t> units_ = std::vector<char16_t>(kBlockSize);
};

std::uint64_t blocksByIconv(std::string const& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<char> block(kBlockSize);
  Iconv iconv;
  std::uint64_t sum = 0;
  for (std::size_t kept = 0; file.read(block.data() + kept, kBlockSize - kept).gcount() > 0;) {
    std::string_view bytes(block.data(), kept + file.gcount());
    sum += iconv.convert(bytes);
    std::memmove(block.data(), bytes.data(), kept = bytes.size());
  }
  return sum;
}

// Blocks through the stream's decoder alone, as the stream read them before it widened text itself.
std::uint64_t blocksByDecoder(std::string const& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<char> block(kBlockSize);
  std::vector<char16_t> units(kBlockSize + 1);
  fl::i18n::stream_codecvt_string_to_ustring decoder("UTF-8", true);
  std::uint64_t sum = 0;
  for (bool final = false; !final;) {
    std::size_t const read = static_cast<std::size_t>(file.read(block.data(), kBlockSize).gcount());
    final = file.peek() == std::ifstream::traits_type::eof();
    char const* in = block.data();
    char16_t* out = units.data();
    decoder.convert(out, units.data() + units.size(), in, block.data() + read, final);
    sum += sumOf({units.data(), out});
  }
  return sum;
}

std::uint64_t linesByIconv(std::string const& path) {
  std::ifstream file(path, std::ios::binary);
  Iconv iconv;
  std::uint64_t sum = 0;
  for (std::string line; std::getline(file, line);) {
    std::string_view bytes = line;
    sum += iconv.convert(bytes) + '\n';
  }
  return sum;
}

std::uint64_t byChannel(std::string const& path, char const* method, test::Array const& argument) {
  test::Channel const channel(path);
  channel.open();
  for (std::uint64_t sum = 0;;) {
    auto const text = runtime::call(method, {channel.object, argument});
    if (qxIsEmpty(text.get())) return sum;
    sum += sumOf(matrix::real<qxChar>(text.get()));
  }
}

std::uint64_t linesByStream(std::string const& path) {
  using namespace storefs;
  fileutils::ReadableStream stream;
  stream.set_file(
      {fileutils::iri::FromLocalPath(fl::i18n::to_ustring(path)), storageutils::GetStorageSystem()});
  stream.open();
  std::uint64_t sum = 0;
  for (std::u16string line; stream.read_up_to(u"\r\n", line) > 0;) sum += sumOf(line);
  return sum;
}

using Work = std::function<std::uint64_t()>;

void compare(char const* name, Work const& ours, char const* peerName, Work const& peer, double target) {
  std::uint64_t results[2];
  double const oursMs = bench::bestOf(3, [&] { results[0] = ours(); });
  double const peerMs = bench::bestOf(3, [&] { results[1] = peer(); });
  bench::require(results[0] == results[1], name);
  bench::report("storefs", {name, peerName, oursMs, peerMs, target});
}

std::uint64_t countByGlob(std::string const& pattern) {
  glob_t found{};
  std::unique_ptr<glob_t, void (*)(glob_t*)> const owner(&found, globfree);
  glob(pattern.c_str(), 0, nullptr, &found);
  return found.gl_pathc;
}

}  // namespace

int main() {
  test::TempFolder const folder;
  std::string const path = writeText(folder, "text", kMostlyAscii, kFileSize);
  auto const peerLines = [&] { return linesByIconv(path); };
  compare(
      "256 MB by blocks, through the class, 1 thread",
      [&] { return byChannel(path, "read", matrix::scalar<double>(kBlockSize)); }, "iconv, 1 thread",
      [&] { return blocksByIconv(path); }, 3);
  compare(
      "256 MB by lines, ReadableStream, 1 thread", [&] { return linesByStream(path); },
      "getline and iconv, 1 thread", peerLines, 2);
  compare(
      "256 MB by lines, through the class, 1 thread",
      [&] { return byChannel(path, "readupto", matrix::text("\r\n")); }, "getline and iconv, 1 thread",
      peerLines, 0);

  // Text of characters of two and three bytes reads at least half as fast again as iconv converts it.
  for (auto const& [kind, words] : {std::pair{"Cyrillic", std::span<char const* const>(kCyrillic)},
                                    std::pair{"CJK", std::span<char const* const>(kCjk)}}) {
    std::string const other = writeText(folder, kind, words, kOtherSize);
    std::string const size = "63 MB " + std::string(kind);
    compare((size + " by blocks, through the class, 1 thread").c_str(),
            [&] { return byChannel(other, "read", matrix::scalar<double>(kBlockSize)); }, "iconv, 1 thread",
            [&] { return blocksByIconv(other); }, 1.5);
    compare((size + " by lines, ReadableStream, 1 thread").c_str(), [&] { return linesByStream(other); },
            "getline and iconv, 1 thread", [&] { return linesByIconv(other); }, 0);
  }

  // Latin text with an accented letter in every twenty bytes or so: windows that hold one letter besides
  // ASCII.
  {
    char const* const sparse[] = {"sunny weather ", "in the north ", "tonight and ", "café ", "later on, "};
    std::string const other = writeText(folder, "sparse", sparse, kOtherSize);
    compare(
        "63 MB sparse accents by blocks, through the class, 1 thread",
        [&] { return byChannel(other, "read", matrix::scalar<double>(kBlockSize)); }, "iconv, 1 thread",
        [&] { return blocksByIconv(other); }, 0);
  }

  // Malformed bytes among two-byte letters read no slower than the decoder alone, which is how they read
  // before; iconv stops at them.
  {
    std::string const other = writeText(folder, "malformed", kCyrillicMalformed, kOtherSize);
    compare(
        "63 MB Cyrillic, an FF in 30 bytes, by blocks, through the class, 1 thread",
        [&] { return byChannel(other, "read", matrix::scalar<double>(kBlockSize)); },
        "the stream's decoder alone, 1 thread", [&] { return blocksByDecoder(other); }, 1);
  }

  bench::require(bench::peakResidentBytes() < kFileSize / 4.0, "memory grows with the file");

  for (int i = 0; i < 10'000; ++i) folder.write("many/" + std::to_string(i) + ".csv", "");
  std::string const pattern = folder / "many/*.csv";
  compare(
      "wildcard over 10^4 files, 1 thread", [&] { return test::lookUp(pattern).size(); }, "glob, 1 thread",
      [&] { return countByGlob(pattern); }, 0);
}
