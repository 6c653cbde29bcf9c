#include "extensions/fits/unread_headers.hpp"

// The library's own declarations of its input and its parsing of values, which lack C linkage.
extern "C" {
#include <fitsio2.h>
}

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "extensions/fits/errors.hpp"
#include "extensions/fits/guards.hpp"
#include "extensions/fits/library.hpp"

namespace fitsext {
namespace {

constexpr LONGLONG kBlockBytes = 2880;
constexpr std::size_t kRecordBytes = 80;

// The values of one header's keys, as text, and where its data begins.
class Header {
 public:
  // Reads the header that begins at `start`. False if there is no whole one: the library fails there too.
  bool read(fitsfile* file, LONGLONG start) {
    values_.clear();
    std::array<char, kBlockBytes> block{};
    for (LONGLONG at = start; at + kBlockBytes <= file->Fptr->logfilesize; at += kBlockBytes) {
      int status = 0;
      ffmbyt(file, at, REPORT_EOF, &status);
      ffgbyt(file, kBlockBytes, block.data(), &status);
      if (status != 0) return false;
      for (std::size_t offset = 0; offset < block.size(); offset += kRecordBytes) {
        std::string_view const record(&block[offset], kRecordBytes);
        if (record.starts_with("END     ")) {
          dataStart_ = at + kBlockBytes;
          return true;
        }
        keep(record);
      }
    }
    return false;
  }

  // Reads the current header through the library, which has read it already.
  // The library's place in the header stays where it was.
  void read_current(fitsfile* file) {
    values_.clear();
    make_current(file);
    LONGLONG const place = file->Fptr->nextkey;
    int keys = 0;
    int room = 0;
    status_of(ffghsp, file, &keys, &room);
    for (int key = 1; key <= keys; ++key) {
      CardText record{};
      if (status_of(ffgrec, file, key, record.data()) == 0) keep(record.data());
    }
    file->Fptr->nextkey = place;
  }

  // Gives a key the value that a record of it would hold.
  void set(std::string const& key, std::string const& value) { values_.insert_or_assign(key, value); }

  LONGLONG dataStart() const { return dataStart_; }

  // A key's value as the library reads it, if the key is there and the value is of the kind. Its readers of
  // integers and flags overrun a buffer of their own as they word their complaint about a long value, which
  // its reader of reals does not: so a value longer than any integer is read as a real, and is no flag.
  std::optional<long long> number(std::string const& key) const {
    if (!long_value(key)) return parse(key, ffc2j);
    auto const real = parse(key, ffc2d);
    if (!real || !(std::abs(*real) < 0x1p63)) return std::nullopt;
    return static_cast<long long>(*real);
  }
  bool flag(std::string const& key) const { return !long_value(key) && parse(key, ffc2l).value_or(0) != 0; }
  // Whether the library would overrun its buffer as it read the key as an integer.
  bool overruns(std::string const& key) const { return long_value(key) && !parse(key, ffc2d); }

  std::string text(std::string const& key) const {
    auto const found = values_.find(key);
    CardText value{};
    int status = 0;
    if (found != values_.end()) ffc2s(found->second.c_str(), value.data(), &status);
    return status == 0 ? value.data() : "";
  }

 private:
  // The library finds the first of two records with the same key. Only the keys of BITPIX, GCOUNT, NAXISn,
  // PCOUNT, XTENSION and ZIMAGE, ZNAXISn, ZTILEn are wanted, which the first letter tells well enough.
  void keep(std::string_view record) {
    if (record.empty() || std::string_view("BGNPXZ").find(record.front()) == std::string_view::npos) return;
    CardText card{};
    record.copy(card.data(), record.size());
    CardText name{};
    CardText value{};
    CardText comment{};
    int length = 0;
    int status = 0;
    ffgknm(card.data(), name.data(), &length, &status);
    ffpsvc(card.data(), value.data(), comment.data(), &status);
    if (status == 0) values_.emplace(name.data(), value.data());
  }

  bool long_value(std::string const& key) const {
    constexpr std::size_t kLongestInteger = 20;
    auto const found = values_.find(key);
    return found != values_.end() && found->second.size() > kLongestInteger;
  }

  template <class T>
  std::optional<T> parse(std::string const& key, int (*convert)(char const*, T*, int*)) const {
    auto const found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    T value{};
    int status = 0;
    convert(found->second.c_str(), &value, &status);
    return status == 0 ? std::optional(value) : std::nullopt;
  }

  std::map<std::string, std::string> values_;
  LONGLONG dataStart_ = 0;
};

// The bytes of an extension's data, if its header gives them and they fit into the file.
std::optional<LONGLONG> data_bytes(Header const& header, LONGLONG fileSize) {
  auto const bitpix = header.number("BITPIX");
  auto const axes = header.number("NAXIS");
  auto const parameters = header.number("PCOUNT");
  auto const groups = header.number("GCOUNT");
  if (!bitpix || !axes || !parameters || !groups || *axes < 0 || *parameters < 0 || *groups < 0) return {};

  LONGLONG elements = *axes > 0 ? 1 : 0;
  for (long long axis = 1; axis <= *axes && elements > 0; ++axis) {
    auto const size = header.number("NAXIS" + std::to_string(axis));
    if (!size || *size < 0 || __builtin_mul_overflow(elements, *size, &elements)) return {};
  }
  LONGLONG bytes = 0;
  if (__builtin_add_overflow(elements, *parameters, &bytes) ||
      __builtin_mul_overflow(bytes, *groups, &bytes) ||
      __builtin_mul_overflow(bytes, std::abs(*bitpix) / 8, &bytes) || bytes > fileSize) {
    return {};
  }
  return bytes;
}

struct BadTile {
  long long axis;
  long long size;
};

// A tile size below 1 in the header of a compressed image. Without ZTILEn a tile is a row of the image.
std::optional<BadTile> bad_tile(Header const& header) {
  std::string const extension = header.text("XTENSION");
  bool const binaryTable = extension == "BINTABLE" || extension == "A3DTABLE" || extension == "3DTABLE";
  if (!binaryTable || !header.flag("ZIMAGE")) return {};
  auto const axes = header.number("ZNAXIS");
  if (!axes || *axes < 1 || *axes > MAX_COMPRESS_DIM) return {};  // The library refuses these.
  for (long long axis = 1; axis <= *axes; ++axis) {
    std::optional<long long> size = header.number("ZTILE" + std::to_string(axis));
    if (!size) size = axis == 1 ? header.number("ZNAXIS1") : 1;
    if (size && *size < 1) return BadTile{axis, *size};
  }
  return {};
}

struct Unreadable {
  int hdu;
  BadTile tile;
};

// The first HDU up to `last` whose header the library has not read and could not.
std::optional<Unreadable> first_unreadable(fitsfile* file, long long last) {
  FITSfile& shared = *file->Fptr;
  if (shared.maxhdu < 0) return {};
  int index = shared.maxhdu + 1;  // from 0
  LONGLONG start = shared.headstart[index];
  // The last HDU has no successor while it is being written.
  if (start <= shared.headstart[index - 1] || start >= shared.logfilesize || index >= last) return {};

  // Moving the library's place back could make it add a record at the end of the file, so it is told
  // instead that it has none loaded: it loads one where it is before it reads or writes.
  LONGLONG const place = shared.bytepos;
  std::optional<Unreadable> found;
  Header header;
  while (!found && index < last && start < shared.logfilesize && header.read(file, start)) {
    if (auto const tile = bad_tile(header)) found = Unreadable{index + 1, *tile};
    auto const bytes = data_bytes(header, shared.logfilesize);
    if (!bytes) break;
    start = header.dataStart() + (*bytes + kBlockBytes - 1) / kBlockBytes * kBlockBytes;
    ++index;
  }
  shared.bytepos = place;
  shared.curbuf = -1;
  return found;
}

}  // namespace

void require_readable_hdus(fitsfile* file, long long last) {
  if (auto const found = first_unreadable(file, last))
    qxErrMsgId(Messages::invalidTileSize(found->hdu, found->tile.axis, found->tile.size));
}

void require_every_hdu_readable(fitsfile* file) {
  require_readable_hdus(file, std::numeric_limits<long long>::max());
}

void require_readable_update(fitsfile* file, std::string const& key, std::string const& value) {
  Header header;
  header.read_current(file);
  header.set(key, value);
  bool const number = key != "SIMPLE" && key != "ZIMAGE" && key != "XTENSION" && key != "ZCMPTYPE" &&
                      !key.starts_with("TFORM");
  if (number && header.overruns(key)) raise_cfitsio_status(BAD_C2I);
  if (auto const tile = bad_tile(header))
    qxErrMsgId(Messages::invalidTileSize(current_hdu(file), tile->axis, tile->size));
  if (auto const length = header.number("NAXIS1"); key == "NAXIS1" && length)
    require_row_length(file, *length);
}

bool every_hdu_readable(fitsfile* file) {
  return !first_unreadable(file, std::numeric_limits<long long>::max());
}

}  // namespace fitsext
