#include "extensions/fits/header_scan.hpp"

// The library's own declarations of its input and its parsing of values, which lack C linkage.
extern "C" {
#include <fitsio2.h>
}

#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "extensions/fits/errors.hpp"
#include "extensions/fits/guards.hpp"
#include "extensions/fits/library.hpp"

namespace fitsext {
namespace {

constexpr LONGLONG kBlockBytes = 2880;
constexpr std::size_t kRecordBytes = 80;
constexpr long long kEveryHdu = std::numeric_limits<long long>::max();

// As the library compares names: in ASCII, whatever the locale.
std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  return result;
}

LONGLONG whole_blocks(LONGLONG bytes) { return (bytes + kBlockBytes - 1) / kBlockBytes * kBlockBytes; }

// The first letters of the keys whose values the library reads as it reads a header, and the table looks at.
constexpr std::string_view kLettersRead = "BEGNPSTXZ";

// Stems of key names: a stem stands for itself and for itself followed by a number. The library reads the
// keys of the first list as integers, and those of both lists as it reads a header; the table looks at them.
constexpr std::string_view kIntegerStems[] = {"BITPIX", "NAXIS", "PCOUNT",  "GCOUNT",  "TFIELDS",
                                              "TBCOL",  "THEAP", "BLANK",   "ZBITPIX", "ZNAXIS",
                                              "ZTILE",  "ZVAL",  "ZDITHER", "ZBLANK"};
constexpr std::string_view kOtherStems[] = {"SIMPLE", "XTENSION", "GROUPS", "TFORM",   "TTYPE",
                                            "ZIMAGE", "ZCMPTYPE", "ZNAME",  "ZQUANTIZ"};

template <std::size_t N>
bool has_stem(std::string_view key, std::string_view const (&stems)[N]) {
  std::size_t length = key.size();
  while (length > 0 && key[length - 1] >= '0' && key[length - 1] <= '9') --length;
  std::string_view const stem = key.substr(0, length);
  return std::find(std::begin(stems), std::end(stems), stem) != std::end(stems);
}

bool is_letter_read(char c) {
  switch (c) {
    case 'B':
    case 'E':
    case 'G':
    case 'N':
    case 'P':
    case 'S':
    case 'T':
    case 'X':
    case 'Z': return true;
    default: return false;
  }
}

// One record: its bytes, the name that the library takes from it, that name as its key search compares it,
// and its value as the library parses it.
struct Record {
  std::string card;
  std::string name;
  std::string key;
  std::string value;
  bool integer = false;  // of a key that the library reads as an integer

  // Records whose names no key of the table begins with stay empty but for their bytes, if they are kept. Of
  // those whose bytes are dropped, as the walk over headers drops them, only the keys of the table and END
  // keep their names.
  enum class Bytes { kept, dropped };

  explicit Record(std::string_view bytes, Bytes kept = Bytes::kept) {
    bytes = bytes.substr(0, kRecordBytes);
    if (kept == Bytes::kept) card = bytes;
    auto const given = name_of(bytes);
    if (!given) return;
    std::array<char, FLEN_KEYWORD> capitals;  // as far as the name goes
    std::string_view const searched = in_capitals(*given, capitals);
    integer = has_stem(searched, kIntegerStems);
    bool const read = integer || has_stem(searched, kOtherStems);
    if (kept == Bytes::dropped && !read && *given != "END") return;
    name = *given;
    key = searched;
    if (!read) return;
    CardText text;
    bytes.copy(text.data(), bytes.size());
    text[bytes.size()] = '\0';
    CardText parsed;
    CardText comment;
    if (status_of(ffpsvc, text.data(), parsed.data(), comment.data()) == 0) value = parsed.data();
  }

  // The name to show in a refusal: the record's own beginning where the table reads no key of it.
  std::string label() const {
    if (!name.empty()) return name;
    std::string_view shown =
        std::string_view(card).substr(0, std::min(card.find_first_of(" ="), card.size()));
    return std::string(shown.substr(0, FLEN_KEYWORD - 1));
  }

 private:
  // The name as the library's ffgknm takes it, if it may be that of a key that the table reads. A record that
  // begins "HIERARCH " is named by what follows, up to the equals sign and without the blanks around it; any
  // other by the letters before a blank or an equals sign, at most 74 of them.
  static std::optional<std::string_view> name_of(std::string_view bytes) {
    if (bytes.empty()) return {};
    constexpr std::string_view kHierarch = "HIERARCH ";
    if (bytes.front() != 'H' || !bytes.starts_with(kHierarch)) {
      // Most records are named by a letter that the table reads no key of.
      if (!is_letter_read(static_cast<char>(std::toupper(static_cast<unsigned char>(bytes.front())))))
        return {};
      std::size_t const longest = std::min<std::size_t>(bytes.size(), FLEN_KEYWORD - 1);
      std::size_t length = 0;
      while (length < longest && bytes[length] != ' ' && bytes[length] != '=' && bytes[length] != '\0')
        ++length;
      return bytes.substr(0, length);
    }
    bytes = bytes.substr(0, bytes.find('\0'));  // the library looks for the equals sign in a C string
    std::size_t const first = std::min(bytes.find_first_not_of(' ', kHierarch.size()), bytes.size());
    // Of the names that begin with E, which most HIERARCH names do, only END counts.
    if (first < bytes.size() && bytes[first] == 'E' && !bytes.substr(first).starts_with("END")) return {};
    std::size_t const equals = bytes.find('=');
    if (equals == std::string_view::npos) return {};  // named HIERARCH, which the table does not read
    std::string_view given = bytes.substr(kHierarch.size(), equals - kHierarch.size());
    given.remove_prefix(std::min(given.find_first_not_of(' '), given.size()));
    given.remove_suffix(given.size() - std::min(given.find_last_not_of(' ') + 1, given.size()));
    if (given.empty() ||
        !is_letter_read(static_cast<char>(std::toupper(static_cast<unsigned char>(given.front())))))
      return {};
    return given;
  }

  // The name as the library's key search compares it, in capitals, written into `into`.
  static std::string_view in_capitals(std::string_view given, std::array<char, FLEN_KEYWORD>& into) {
    std::size_t const length = std::min(given.size(), into.size());
    for (std::size_t at = 0; at < length; ++at) {
      char const c = given[at];
      into[at] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return {into.data(), length};
  }
};

// A value as the library converts it. Its readers of integers and flags overrun a buffer of their own as they
// word their complaint about a long value, which its reader of reals does not: so a value longer than any
// integer is read as a real.
constexpr std::size_t kLongestInteger = 20;

std::optional<long long> integer_of(std::string const& value) {
  int status = 0;
  if (value.size() <= kLongestInteger) {
    LONGLONG number = 0;  // as the key readers convert it: a real is cut to an integer
    ffc2j(value.c_str(), &number, &status);
    return status == 0 ? std::optional<long long>(number) : std::nullopt;
  }
  double real = 0;
  ffc2d(value.c_str(), &real, &status);
  if (status != 0 || !(std::abs(real) < 0x1p63)) return std::nullopt;
  return static_cast<long long>(real);
}

// Whether the library's reader of integers would overrun its buffer on the value.
// It words a complaint about a text that is no number, about a real beyond its integers, and about an integer
// written without a point that overflows.
bool overruns_as_integer(std::string const& value) {
  if (value.size() <= kLongestInteger) return false;
  double real = 0;
  if (status_of(ffc2d, value.c_str(), &real) != 0 || !(std::abs(real) < 0x1p63)) return true;
  if (value.find_first_of(".EeDd") != std::string::npos) return false;
  errno = 0;
  std::strtoll(value.c_str(), nullptr, 10);
  return errno == ERANGE;
}

std::string text_of(std::string const& value) {
  CardText text{};
  if (status_of(ffc2s, value.c_str(), text.data()) != 0) return {};
  std::string_view result = text.data();
  result.remove_prefix(std::min(result.find_first_not_of(' '), result.size()));
  return std::string(result);
}

// Where the bytes of headers come from.
class Input {
 public:
  virtual ~Input() = default;
  virtual LONGLONG size() const = 0;
  // Reads `count` bytes at `at`; false if they are not all there.
  virtual bool read(LONGLONG at, char* into, long count) = 0;
};

// Reads through the library, whose place in the file is left where it was. Moving the place back could make
// it add a record at the end of the file, so it is told instead that it has none loaded: it loads one where
// it is before it reads or writes.
class LibraryInput final : public Input {
 public:
  explicit LibraryInput(fitsfile* file) : file_(file), place_(file->Fptr->bytepos) {}
  LibraryInput(LibraryInput const&) = delete;
  LibraryInput& operator=(LibraryInput const&) = delete;
  ~LibraryInput() override {
    file_->Fptr->bytepos = place_;
    file_->Fptr->curbuf = -1;
  }

  LONGLONG size() const override { return file_->Fptr->logfilesize; }
  bool read(LONGLONG at, char* into, long count) override {
    int status = 0;
    ffmbyt(file_, at, REPORT_EOF, &status);
    ffgbyt(file_, count, into, &status);
    if (status != 0) forget_failed_reads(file_);
    return status == 0;
  }

 private:
  fitsfile* file_;
  LONGLONG place_;
};

// The records of one header up to its END: the first record whose name, as the library takes it, is END.
class Header {
 public:
  Header() = default;
  explicit Header(std::vector<Record> records) : records_(std::move(records)) {}

  // Reads the header that begins at `start`. False if no END comes before the end of the file, with the
  // records of the whole blocks up to there: the library goes through those and fails there too.
  bool read(Input& input, LONGLONG start) {
    records_.clear();
    records_.reserve(kBlockBytes / kRecordBytes);
    std::array<char, kBlockBytes> block;  // filled by each read before it is looked at
    for (LONGLONG at = start; at + kBlockBytes <= input.size(); at += kBlockBytes) {
      if (!input.read(at, block.data(), kBlockBytes)) return false;
      for (std::size_t offset = 0; offset < block.size(); offset += kRecordBytes) {
        Record record(std::string_view(&block[offset], kRecordBytes), Record::Bytes::dropped);
        if (record.name == "END") {
          dataStart_ = at + kBlockBytes;
          return true;
        }
        records_.push_back(std::move(record));
      }
    }
    return false;
  }

  std::vector<Record>& records() { return records_; }
  std::vector<Record> const& records() const { return records_; }
  LONGLONG dataStart() const { return dataStart_; }
  void setDataStart(LONGLONG at) { dataStart_ = at; }

  // The record at a position from 1, if its name is `name`: the library reads the mandatory keys so.
  std::optional<long long> positional(std::size_t position, std::string_view name) const {
    if (position < 1 || position > records_.size() || records_[position - 1].name != name) return {};
    return integer_of(records_[position - 1].value);
  }

  // As `positional`, for the counts of a table, which the library reads as 0 where the record has no value.
  std::optional<long long> positional_count(std::size_t position, std::string_view name) const {
    if (position >= 1 && position <= records_.size() && records_[position - 1].name == name &&
        records_[position - 1].value.empty())
      return 0;
    return positional(position, name);
  }

  // The values of every record of one key, in the header's order: a view of the records, which stay where
  // they are. (Not a std::views filter, which the fuzzing build's compiler cannot take.)
  class KeyValues {
   public:
    class iterator {
     public:
      iterator(KeyValues const& values, std::size_t at) : values_(&values), at_(values.next(at)) {}
      std::string const* operator*() const { return &values_->records_[at_].value; }
      iterator& operator++() {
        at_ = values_->next(at_ + 1);
        return *this;
      }
      bool operator==(iterator const& other) const { return at_ == other.at_; }

     private:
      KeyValues const* values_;
      std::size_t at_;
    };

    KeyValues(std::vector<Record> const& records, std::string_view key) : records_(records), key_(key) {}
    iterator begin() const { return {*this, 0}; }
    iterator end() const { return {*this, records_.size()}; }
    bool empty() const { return begin() == end(); }

   private:
    std::size_t next(std::size_t at) const {
      while (at < records_.size() && records_[at].key != key_) ++at;
      return at;
    }

    std::vector<Record> const& records_;
    std::string_view key_;
  };

  // The values of every record of the key, whose name the library's search takes without regard to case.
  // Which of several it finds depends on where its search starts, so all of them count.
  KeyValues values(std::string_view key) const { return {records_, key}; }

  std::optional<long long> first_integer(std::string_view key) const {
    for (std::string const* value : values(key)) {
      if (auto const number = integer_of(*value)) return number;
    }
    return {};
  }

  std::string first_text(std::string_view key) const {
    for (std::string const* value : values(key)) return text_of(*value);
    return {};
  }

  // The last record of that exact name after a position, as the reader of image headers takes PCOUNT.
  std::optional<long long> last_after(std::size_t position, std::string_view name, long long fallback) const {
    std::optional<long long> value = fallback;
    for (std::size_t at = position; at < records_.size(); ++at) {
      if (records_[at].name == name) value = integer_of(records_[at].value);
    }
    return value;
  }

 private:
  std::vector<Record> records_;
  LONGLONG dataStart_ = 0;
};

enum class Kind { image, asciiTable, binaryTable };

// What the library makes of a header: the kind of HDU and the size of its data.
struct Layout {
  Kind kind = Kind::image;
  bool compressed = false;
  LONGLONG dataBytes = 0;
  long long rowLength = 0;
  long long rows = 0;
  long long heap = 0;   // PCOUNT of a table
  std::string sizeKey;  // the key that the size of the data is charged to
  long long sizeValue = 0;
};

// A value that the library cannot take safely.
struct Finding {
  std::string key;
  std::string value;
  std::string why;
  long long tileAxis = 0;  // above 0 for a tile size
};

// The layout of a header as the library reads it, or nothing where the library refuses the header itself;
// or a finding where working it out would overflow.
struct Reading {
  std::optional<Layout> layout;
  std::optional<Finding> finding;
};

Finding overflow(std::string const& key, long long value) {
  return {key, std::to_string(value), "the size of the data overflows"};
}

Reading read_image_layout(Header const& header) {
  auto const bitpix = header.positional(2, "BITPIX");
  auto const axes = header.positional(3, "NAXIS");
  if (!bitpix || !axes || *axes < 0 || *axes > 999) return {};
  long long const bytes = std::abs(*bitpix) / 8;
  if (bytes == 0 || bytes > 8) return {};

  Layout layout;
  std::array<long long, 999> axisSizes;  // set as far as the axes go
  for (long long axis = 1; axis <= *axes; ++axis) {
    auto const size = header.positional(3 + axis, "NAXIS" + std::to_string(axis));
    if (!size || *size < 0) return {};
    axisSizes[axis - 1] = *size;
  }
  std::span<long long const> const sizes(axisSizes.data(), static_cast<std::size_t>(*axes));
  std::size_t const afterAxes = 3 + sizes.size();
  auto const parameters = header.last_after(afterAxes, "PCOUNT", 0);
  auto const groups = header.last_after(afterAxes, "GCOUNT", 1);
  if (!parameters || !groups) return {};
  if (*parameters < 0) return {{}, Finding{"PCOUNT", std::to_string(*parameters), "it is negative"}};
  if (*groups < 0) return {{}, Finding{"GCOUNT", std::to_string(*groups), "it is negative"}};

  bool const randomGroups = !sizes.empty() && sizes[0] == 0 && [&] {
    for (std::string const* flag : header.values("GROUPS")) return flag->starts_with('T');
    return false;
  }();
  // The size is charged to its largest factor so far: the later of equal axes, an axis before an equal count.
  auto const charge = [&](std::string const& key, long long value) {
    bool const axis = key.starts_with("NAXIS");
    if (layout.sizeKey.empty() || value > layout.sizeValue || (axis && value == layout.sizeValue)) {
      layout.sizeKey = key;
      layout.sizeValue = value;
    }
  };
  LONGLONG pixels = sizes.empty() ? 0 : (randomGroups ? 1 : sizes[0]);
  for (std::size_t axis = 0; axis < sizes.size(); ++axis) {
    charge("NAXIS" + std::to_string(axis + 1), sizes[axis]);
    if (axis > 0 && __builtin_mul_overflow(pixels, sizes[axis], &pixels))
      return {{}, overflow(layout.sizeKey, layout.sizeValue)};
  }
  charge("PCOUNT", *parameters);
  charge("GCOUNT", *groups);
  LONGLONG total = 0;
  if (__builtin_add_overflow(pixels, *parameters, &total) || __builtin_mul_overflow(total, bytes, &total) ||
      __builtin_mul_overflow(total, *groups, &total) || total > kEveryHdu - kBlockBytes) {
    return {{}, overflow(layout.sizeKey, layout.sizeValue)};
  }
  layout.dataBytes = total;
  return {layout, {}};
}

constexpr long long kMostColumns = 999;

// The record at a position from 1 if its name is `name`, as the library takes the mandatory keys.
Record const* record_at(Header const& header, std::size_t position, std::string_view name) {
  auto const& records = header.records();
  return position >= 1 && position <= records.size() && records[position - 1].name == name
             ? &records[position - 1]
             : nullptr;
}

// The library reads a table's NAXIS1, NAXIS2 and TFIELDS where they stand, but on a NAXISn that is no count
// of 0 or more, and on a TFIELDS that is no integer, it goes on with a count of columns that it never set,
// and allocates and sets up as many columns as its memory happens to hold.
std::optional<Finding> count_left_unset(Header const& header) {
  auto const is = [&](std::size_t position, std::string_view name, long long value) {
    Record const* const record = record_at(header, position, name);
    return record != nullptr && integer_of(record->value) == value;
  };
  if (!is(2, "BITPIX", 8) || !is(3, "NAXIS", 2)) return {};
  for (std::size_t position : {4, 5, 8}) {
    std::string const name = position == 8 ? "TFIELDS" : "NAXIS" + std::to_string(position - 3);
    Record const* const record = record_at(header, position, name);
    if (record == nullptr) return {};
    auto const count = integer_of(record->value);
    if (!count || (position < 8 && *count < 0))
      return Finding{name, record->value, "CFITSIO would read the table on without a count of its columns"};
    auto const heap = header.positional_count(6, "PCOUNT");
    if (position == 5 && !(heap && *heap >= 0 && is(7, "GCOUNT", 1))) return {};
  }
  return {};
}

Reading read_table_layout(Header const& header, Kind kind) {
  if (auto const unset = count_left_unset(header)) return {{}, *unset};
  auto const length = header.positional(4, "NAXIS1");
  auto const rows = header.positional(5, "NAXIS2");
  auto const heap = header.positional_count(6, "PCOUNT");
  if (!length || !rows || !heap || *length < 0 || *rows < 0 || *heap < 0) return {};
  Layout layout;
  layout.kind = kind;
  layout.rowLength = *length;
  layout.rows = *rows;
  layout.heap = *heap;
  // The rows' size is charged to the larger of their length and their count, the count if they are equal.
  bool const longRows = *length > *rows;
  std::string const rowKey = longRows ? "NAXIS1" : "NAXIS2";
  long long const rowValue = longRows ? *length : *rows;
  LONGLONG rowBytes = 0;
  if (__builtin_mul_overflow(*length, *rows, &rowBytes)) return {{}, overflow(rowKey, rowValue)};
  bool const heapLarger = *heap > rowBytes;
  LONGLONG total = 0;
  if (__builtin_add_overflow(rowBytes, *heap, &total) || total > kEveryHdu - kBlockBytes)
    return {{}, overflow(heapLarger ? "PCOUNT" : rowKey, heapLarger ? *heap : rowValue)};
  // The library allocates and sets up TFIELDS descriptions of columns before it looks for their TFORMn, and
  // takes more than 999 columns although it means to refuse them: a header of fewer records than that cannot
  // hold the columns, and its count would have the library allocate without bound.
  auto const columns = header.positional(8, "TFIELDS");
  if (columns && *columns > kMostColumns && *columns > static_cast<long long>(header.records().size()))
    return {{}, Finding{"TFIELDS", std::to_string(*columns), "the header has fewer records than columns"}};
  layout.dataBytes = total;
  layout.sizeKey = heapLarger ? "PCOUNT" : rowKey;
  layout.sizeValue = heapLarger ? *heap : rowValue;
  if (kind == Kind::binaryTable) {
    for (std::string const* value : header.values("ZIMAGE")) layout.compressed |= value->starts_with('T');
  }
  return {layout, {}};
}

// As the library tells one HDU from another: by the first record, and by XTENSION without leading blanks.
Reading read_layout(Header const& header, bool primary) {
  if (header.records().empty()) return {};
  Record const& first = header.records().front();
  if (primary) return first.name == "SIMPLE" ? read_image_layout(header) : Reading{};
  if (first.name != "XTENSION") return {};
  std::string const extension = text_of(first.value);
  if (extension == "TABLE") return read_table_layout(header, Kind::asciiTable);
  if (extension == "BINTABLE" || extension == "A3DTABLE" || extension == "3DTABLE")
    return read_table_layout(header, Kind::binaryTable);
  return read_image_layout(header);
}

// What is known of the header under scrutiny and of the file around it.
struct Scan {
  Header const& header;
  Layout const& layout;
  LONGLONG fileSize;
  LONGLONG dataStart;
  bool writable;           // the library rewrites the HDU as it leaves it, and goes through its rows and heap
  bool throughData;        // a filter or a section goes through the HDU's data
  Input* input = nullptr;  // the file, where its data are to be read
};

bool is_binary_table(Scan const& scan) { return scan.layout.kind == Kind::binaryTable; }
bool is_compressed(Scan const& scan) { return scan.layout.compressed; }

// The data must lie in the file where the library goes through them: as it rewrites an HDU of a file open
// for writing, checks its fill, filters its rows or cuts a section of it.
std::optional<Finding> data_beyond_file(Scan const& scan) {
  if (!scan.writable && !scan.throughData) return {};
  if (scan.layout.dataBytes <= scan.fileSize - std::min(scan.dataStart, scan.fileSize)) return {};
  return Finding{scan.layout.sizeKey, std::to_string(scan.layout.sizeValue),
                 "the data would lie beyond the end of the file"};
}

// The library starts the heap at THEAP, and copies and allocates on what lies between it and the end of the
// data, a size that a heap starting before the rows' end or after the data's end makes negative or huge.
std::optional<Finding> heap_outside_data(Scan const& scan) {
  long long const rowBytes = scan.layout.dataBytes - scan.layout.heap;
  for (std::string const* value : scan.header.values("THEAP")) {
    auto const start = integer_of(*value);
    if (start && (*start < rowBytes || *start > scan.layout.dataBytes))
      return Finding{"THEAP", std::to_string(*start), "the heap would begin outside the table's data"};
  }
  return {};
}

// The library lays the columns out from their TFORMn, one after the other, and reads a row of NAXIS1 bytes:
// a row shorter than its columns has it read and write beyond the row, and beyond the table.
// The first TFORMn of each of a binary table's columns, found in one pass: n is written as the library writes
// it, with no leading zero. Nothing where TFIELDS is not what the library takes.
struct Formats {
  std::array<std::string const*, 999> of;  // set as far as the columns go
  long long columns = 0;
};

std::optional<Formats> column_formats(Header const& header) {
  auto const columns = header.positional(8, "TFIELDS");
  if (!columns || *columns < 0 || *columns > 999) return {};
  Formats formats;
  formats.columns = *columns;
  std::fill_n(formats.of.begin(), *columns, nullptr);
  constexpr std::string_view kStem = "TFORM";
  for (Record const& record : header.records()) {
    std::string_view const key = record.key;
    if (!key.starts_with(kStem) || key.size() == kStem.size() || key.size() > kStem.size() + 3 ||
        key[kStem.size()] == '0')
      continue;
    long long column = 0;
    for (char const digit : key.substr(kStem.size()))
      column = digit >= '0' && digit <= '9' ? column * 10 + (digit - '0') : 1000;
    if (column <= *columns && formats.of[column - 1] == nullptr) formats.of[column - 1] = &record.value;
  }
  return formats;
}

// A column as the library lays it out in a row.
struct Column {
  std::string format;
  int code = 0;  // negative for a variable-length column, whose row holds a descriptor
  long repeat = 0;
  LONGLONG bytes = 0;           // in a row
  bool wideDescriptor = false;  // Q: two 64-bit integers, not two 32-bit ones
};

// The column's layout, or a finding where its size overflows; nothing where the library refuses its format.
std::optional<Column> column_layout(std::string const& value, long long number,
                                    std::optional<Finding>& finding) {
  Column column;
  column.format = text_of(value);
  long width = 0;
  if (status_of(ffbnfm, column.format.data(), &column.code, &column.repeat, &width) != 0 || column.repeat < 0)
    return {};
  column.wideDescriptor = upper(column.format).find('Q') != std::string::npos;
  if (column.code == TSTRING) {
    column.bytes = column.repeat;
  } else if (column.code == TBIT) {
    column.bytes = column.repeat / 8 + (column.repeat % 8 != 0);
  } else if (__builtin_mul_overflow(static_cast<LONGLONG>(column.repeat),
                                    column.code > 0 ? column.code / 10 : (column.wideDescriptor ? 16 : 8),
                                    &column.bytes)) {
    finding = Finding{"TFORM" + std::to_string(number), column.format, "the column's size overflows"};
    return {};
  }
  return column;
}

// A binary table's columns, or nothing where the library cannot lay them out; `finding` tells why if that is
// a value of the table.
std::optional<std::vector<Column>> table_columns(Header const& header, std::optional<Finding>& finding) {
  auto const formats = column_formats(header);
  if (!formats) return {};
  std::vector<Column> columns;
  for (long long number = 1; number <= formats->columns; ++number) {
    std::string const* const found = formats->of[number - 1];
    if (found == nullptr) return {};
    auto column = column_layout(*found, number, finding);
    if (!column) return {};
    columns.push_back(std::move(*column));
  }
  return columns;
}

std::optional<Finding> row_width(Scan const& scan) {
  std::optional<Finding> finding;
  auto const columns = table_columns(scan.header, finding);
  if (!columns) return finding;
  LONGLONG total = 0;
  for (std::size_t at = 0; at < columns->size(); ++at) {
    if (__builtin_add_overflow(total, (*columns)[at].bytes, &total))
      return Finding{"TFORM" + std::to_string(at + 1), (*columns)[at].format, "the row's size overflows"};
  }
  if (total == scan.layout.rowLength) return {};
  return Finding{"NAXIS1", std::to_string(scan.layout.rowLength),
                 "the columns of a row need " + std::to_string(total) + " bytes"};
}

// Each row of a variable-length column holds a descriptor, and a table open for writing has the library
// read every one as it leaves the HDU.
std::optional<Finding> descriptors_beyond_file(Scan const& scan) {
  if (!scan.writable) return {};
  bool variable = false;
  for (Record const& record : scan.header.records()) {
    if (record.key.starts_with("TFORM")) {
      std::string const format = upper(text_of(record.value));
      variable = variable || format.find_first_of("PQ") != std::string::npos;
    }
  }
  long long const rowBytes = scan.layout.dataBytes - scan.layout.heap;
  if (!variable || rowBytes <= scan.fileSize - std::min(scan.dataStart, scan.fileSize)) return {};
  return Finding{"NAXIS2", std::to_string(scan.layout.rows),
                 "the rows of a variable-length column would lie beyond the end of the file"};
}

// Whether the library would write its fill of a binary table's data unit, which begins after the heap as
// the header gives it (at `start` from the data, PCOUNT bytes long): it writes only over bytes that are not
// zero, and so never in a file that it wrote itself.
bool fill_written(Scan const& scan, long long start) {
  LONGLONG fill = 0;
  if (__builtin_add_overflow(scan.dataStart, start + scan.layout.heap, &fill) || fill >= scan.fileSize)
    return false;
  std::array<char, kBlockBytes> bytes;
  long const count = static_cast<long>(std::min(whole_blocks(fill) - fill, scan.fileSize - fill));
  return count > 0 && (!scan.input->read(fill, bytes.data(), count) ||
                       std::any_of(bytes.begin(), bytes.begin() + count, [](char c) { return c != 0; }));
}

// The heap of a table open for writing ends, for the library, PCOUNT bytes after THEAP, and as it leaves the
// HDU it writes zeros from there to the end of the block. Heap bytes that descriptors use beyond PCOUNT would
// be lost, and so would bytes of the next HDU where THEAP puts the end of the heap beyond this one's blocks.
// (A change of PCOUNT alone loses nothing: the library writes back the heap size that it read, and fills
// after that. So the descriptors are read only where a file is, without `input` for a change.)
std::optional<Finding> heap_beyond_pcount(Scan const& scan) {
  if (!scan.writable) return {};
  long long const rowBytes = scan.layout.dataBytes - scan.layout.heap;
  long long const start = scan.header.first_integer("THEAP").value_or(rowBytes);
  LONGLONG const blocks = whole_blocks(scan.layout.dataBytes);
  LONGLONG fill = 0;  // where the library's fill begins
  if (start >= 0 && !__builtin_add_overflow(start, scan.layout.heap, &fill) && fill > blocks &&
      fill % kBlockBytes != 0 && scan.dataStart + blocks < scan.fileSize)
    return Finding{"THEAP", std::to_string(start), "the heap would end in the next HDU"};
  if (scan.input == nullptr || !fill_written(scan, start)) return {};
  std::optional<Finding> ignored;
  auto const columns = table_columns(scan.header, ignored);
  if (!columns) return {};
  struct Descriptor {
    LONGLONG offset;  // in the row
    bool wide;
    LONGLONG elementBits;
  };
  std::vector<Descriptor> descriptors;
  LONGLONG offset = 0;
  for (Column const& column : *columns) {
    if (column.code < 0) {
      int const code = -column.code;
      descriptors.push_back({offset, column.wideDescriptor, code == TBIT ? 1 : 8LL * std::max(code / 10, 1)});
    }
    offset += column.bytes;
  }
  if (descriptors.empty() || offset != scan.layout.rowLength || scan.layout.rowLength == 0) return {};

  // The rows lie in the file: a table whose rows do not is refused before.
  constexpr LONGLONG kChunkBytes = 1 << 16;
  LONGLONG const rowsPerChunk = std::max<LONGLONG>(kChunkBytes / scan.layout.rowLength, 1);
  std::vector<char> rows;
  LONGLONG used = 0;  // the end of the heap that the descriptors use
  auto const big_endian = [](char const* bytes, int count) {
    unsigned long long value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
  };
  for (LONGLONG row = 0; row < scan.layout.rows; row += rowsPerChunk) {
    LONGLONG const count = std::min(rowsPerChunk, scan.layout.rows - row);
    rows.resize(static_cast<std::size_t>(count * scan.layout.rowLength));
    if (!scan.input->read(scan.dataStart + row * scan.layout.rowLength, rows.data(),
                          static_cast<long>(rows.size())))
      return {};
    for (LONGLONG at = 0; at < count; ++at) {
      char const* const bytes = rows.data() + at * scan.layout.rowLength;
      for (Descriptor const& descriptor : descriptors) {
        int const half = descriptor.wide ? 8 : 4;
        unsigned long long const length = big_endian(bytes + descriptor.offset, half);
        unsigned long long const place = big_endian(bytes + descriptor.offset + half, half);
        if (length == 0) continue;
        unsigned long long bits = 0;
        unsigned long long end = 0;
        if (__builtin_mul_overflow(length, static_cast<unsigned long long>(descriptor.elementBits), &bits) ||
            __builtin_add_overflow(place, (bits + 7) / 8, &end) ||
            end > static_cast<unsigned long long>(kEveryHdu))
          end = static_cast<unsigned long long>(kEveryHdu);
        used = std::max(used, static_cast<LONGLONG>(end));
      }
    }
  }
  if (used <= scan.layout.heap) return {};
  return Finding{"PCOUNT", std::to_string(scan.layout.heap),
                 "the heap that the descriptors use is " + std::to_string(used) + " bytes long"};
}

// A table open for writing whose heap is not empty has the library read each column's TFORMn again as it
// leaves the HDU, with its key search, which may find any record of the key: on one with no value (or an
// unclosed quote) it fails, and the HDU can be neither left nor closed.
std::optional<Finding> format_without_value(Scan const& scan) {
  if (!scan.writable || scan.layout.heap <= 0) return {};
  auto const columns = scan.header.positional(8, "TFIELDS");
  if (!columns) return {};
  constexpr std::string_view kStem = "TFORM";
  for (Record const& record : scan.header.records()) {
    std::string_view const key = record.key;
    if (!record.value.empty() || !key.starts_with(kStem)) continue;
    std::string_view const digits = key.substr(kStem.size());  // n as the library writes it
    if (digits.empty() || digits.size() > 3 || digits.front() == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    if (std::stoll(std::string(digits)) <= *columns)
      return Finding{record.name, "nothing", "CFITSIO reads the column's format again as it leaves the HDU"};
  }
  return {};
}

// The library reads a compressed image's keys with its key search, in any case and anywhere in the header.
std::optional<Finding> dimensions_out_of_range(Scan const& scan) {
  for (std::string const* value : scan.header.values("ZNAXIS")) {
    auto const axes = integer_of(*value);
    if (axes && (*axes < 1 || *axes > MAX_COMPRESS_DIM))
      return Finding{"ZNAXIS", std::to_string(*axes), "a compressed image has 1 to 6 axes"};
  }
  return {};
}

std::optional<Finding> pixel_type_unknown(Scan const& scan) {
  constexpr long long kKnown[] = {BYTE_IMG, SHORT_IMG, LONG_IMG, LONGLONG_IMG, FLOAT_IMG, DOUBLE_IMG};
  for (std::string const* value : scan.header.values("ZBITPIX")) {
    auto const bitpix = integer_of(*value);
    if (bitpix && std::find(std::begin(kKnown), std::end(kKnown), *bitpix) == std::end(kKnown))
      return Finding{"ZBITPIX", std::to_string(*bitpix), "it is no pixel type"};
  }
  return {};
}

// The library divides by each tile size, and allocates a tile's pixels. Without ZTILEn a tile is a row.
std::optional<Finding> tile_sizes(Scan const& scan) {
  auto const axes = scan.header.first_integer("ZNAXIS");
  if (!axes || *axes < 1 || *axes > MAX_COMPRESS_DIM) return {};
  LONGLONG pixels = 1;
  for (long long axis = 1; axis <= *axes; ++axis) {
    std::string const key = "ZTILE" + std::to_string(axis);
    std::vector<long long> sizes;
    std::string const* unread = nullptr;  // a value that is no integer
    int records = 0;
    for (std::string const* value : scan.header.values(key)) {
      ++records;
      if (auto const size = integer_of(*value)) {
        sizes.push_back(*size);
      } else {
        unread = value;
      }
    }
    // Of a repeated tile size, the library may take one that is no integer, and divide by 0.
    if (unread != nullptr && records > 1)
      return Finding{key, *unread, "a repeated tile size that is no integer is read as 0"};
    if (sizes.empty()) {
      auto const fallback = axis == 1 ? scan.header.first_integer("ZNAXIS1") : 1;
      if (fallback) sizes.push_back(*fallback);
    }
    for (long long const size : sizes) {
      if (size < 1) return Finding{key, std::to_string(size), "", axis};
      if (__builtin_mul_overflow(pixels, size, &pixels) || pixels > std::numeric_limits<int>::max())
        return Finding{key, std::to_string(size), "a tile would hold more pixels than the library can count"};
    }
  }
  return {};
}

// Rice coding works in blocks of ZVAL1 pixels, which the library divides by and steps through. It swaps a
// block size below 16 with a ZVAL2 above 8, as old files have them the other way round, but not where ZNAME2
// marks a very old file or ZVAL2 is no int, whatever ZVAL2 says. So a block size below 1 is refused whatever
// ZVAL2 holds: no file that the library writes has one.
std::optional<Finding> rice_block_size(Scan const& scan) {
  std::string const method = upper(scan.header.first_text("ZCMPTYPE"));
  if (method != "RICE_1" && method != "RICE_ONE") return {};
  auto blocks = scan.header.values("ZVAL1");
  if (blocks.empty()) return Finding{"ZVAL1", "nothing", "a Rice image needs its block size"};
  for (std::string const* value : blocks) {
    auto const block = integer_of(*value);
    if (block && *block < 1)
      return Finding{"ZVAL1", std::to_string(*block), "a Rice block must hold at least 1 pixel"};
  }
  return {};
}

// A dithered image is unquantised with the random numbers from ZDITHER0 on, which the library takes as an
// index into its table: below 1 it reads before the table's start.
std::optional<Finding> dither_offset(Scan const& scan) {
  std::string const method = scan.header.first_text("ZQUANTIZ");
  if (method != "SUBTRACTIVE_DITHER_1" && method != "SUBTRACTIVE_DITHER_2") return {};
  for (std::string const* value : scan.header.values("ZDITHER0")) {
    auto const offset = integer_of(*value);
    if (offset && *offset < 1)
      return Finding{"ZDITHER0", std::to_string(*offset),
                     "a dithered image starts its random numbers at 1 or above"};
  }
  return {};
}

// The library reads these keys as integers, and a long text in one overruns a buffer of its own as it words
// its complaint, wherever the key stands.
std::optional<Finding> text_for_integer(Header const& header) {
  for (Record const& record : header.records()) {
    if (record.integer && overruns_as_integer(record.value))
      return Finding{record.name, record.value, "CFITSIO reads the key as a number"};
  }
  return {};
}

// The library copies a table's column names into buffers of 70 characters as it reads the header, without a
// look at their length: a name of 70 characters, which only a value without quotes can have, overruns one.
std::optional<Finding> column_name_too_long(Header const& header, Layout const& layout) {
  if (layout.kind == Kind::image) return {};
  constexpr std::size_t kLongestName = sizeof(tcolumn::ttype) - 1;
  for (Record const& record : header.records()) {
    if (record.key.starts_with("TTYPE") && record.value.size() > kLongestName && record.value.front() != '\'')
      return Finding{record.name, record.value, "a column's name is at most 69 characters long"};
  }
  return {};
}

// The values of a header that the library divides by, allocates on, loops over or copies on, by the kind of
// HDU that they matter to. The first finding counts.
struct Rule {
  bool (*applies)(Scan const&);
  std::optional<Finding> (*find)(Scan const&);
};

bool anywhere(Scan const&) { return true; }

constexpr Rule kRules[] = {
    {anywhere, data_beyond_file},
    {is_binary_table, row_width},
    {is_binary_table, heap_outside_data},
    {is_binary_table, descriptors_beyond_file},
    {is_binary_table, heap_beyond_pcount},
    {is_binary_table, format_without_value},
    {is_compressed, dimensions_out_of_range},
    {is_compressed, pixel_type_unknown},
    {is_compressed, tile_sizes},
    {is_compressed, rice_block_size},
    {is_compressed, dither_offset},
};

std::optional<Finding> first_finding(Scan const& scan) {
  for (Rule const& rule : kRules) {
    if (rule.applies(scan)) {
      if (auto found = rule.find(scan)) return found;
    }
  }
  return {};
}

[[noreturn]] void refuse(int hdu, Finding const& finding) {
  if (finding.tileAxis > 0)
    qxErrMsgId(
        Messages::invalidTileSize(hdu, finding.tileAxis, std::strtoll(finding.value.c_str(), nullptr, 10)));
  qxErrMsgId(Messages::invalidHeader(hdu, finding.key, finding.value, finding.why));
}

struct Refusal {
  int hdu;
  Finding finding;
};

struct Walk {
  int index;  // of the first HDU to read, from 0
  LONGLONG start;
  long long last;  // the last HDU to read, from 1
  bool writable;
  bool throughLast;  // the last HDU's data are gone through
};

// Reads the headers one after the other, as the library would, until the HDU `last` or the first that the
// library could not read, and holds each against the table.
std::optional<Refusal> walk_headers(Input& input, Walk const& walk) {
  std::optional<Refusal> refusal;
  Header header;
  LONGLONG start = walk.start;
  for (int index = walk.index; !refusal && index < walk.last && start < input.size(); ++index) {
    // A header without END is read too: the library parses and copies its records one by one until the end
    // of the file, where it fails.
    bool const ended = header.read(input, start);
    if (auto const text = text_for_integer(header)) {
      refusal = Refusal{index + 1, *text};
      break;
    }
    Reading const reading = read_layout(header, index == 0);
    if (reading.finding) {
      refusal = Refusal{index + 1, *reading.finding};
      break;
    }
    if (!reading.layout) break;
    if (auto const name = column_name_too_long(header, *reading.layout)) {
      refusal = Refusal{index + 1, *name};
      break;
    }
    if (!ended) break;
    bool const through = walk.throughLast && (index + 1 == walk.last || walk.last == kEveryHdu);
    Scan const scan{header,        *reading.layout, input.size(), header.dataStart(),
                    walk.writable, through,         &input};
    if (auto const found = first_finding(scan)) refusal = Refusal{index + 1, *found};
    start = header.dataStart() + whole_blocks(reading.layout->dataBytes);
  }
  return refusal;
}

// The walk over the headers that the library has not read. The last HDU has no successor while it is being
// written.
std::optional<Walk> unread_headers(fitsfile* file, long long last) {
  FITSfile const& shared = *file->Fptr;
  if (shared.maxhdu < 0) return {};
  int const index = shared.maxhdu + 1;
  LONGLONG const start = shared.headstart[index];
  if (start <= shared.headstart[index - 1] || start >= shared.logfilesize || index >= last) return {};
  return Walk{index, start, last, access_mode(file) == READWRITE, false};
}

std::optional<Refusal> first_refusal(fitsfile* file, long long last) {
  forget_failed_reads(file);  // before the library goes through the headers again
  auto const walk = unread_headers(file, last);
  if (!walk) return {};
  LibraryInput input(file);
  return walk_headers(input, *walk);
}

bool blank_bytes(fitsfile* file, LONGLONG from, LONGLONG to) {
  LibraryInput input(file);
  std::array<char, kBlockBytes> chunk{};
  bool blank = true;
  for (LONGLONG at = from; blank && at < to; at += kBlockBytes) {
    long const count = static_cast<long>(std::min<LONGLONG>(kBlockBytes, to - at));
    blank = input.read(at, chunk.data(), count) &&
            std::all_of(chunk.begin(), chunk.begin() + count,
                        [](char c) { return c == 0 || c == ' ' || c == '\n'; });
  }
  return blank;
}

// The records of the current header, read through the library, which has read it. Its place stays.
std::vector<Record> current_records(fitsfile* file) {
  make_current(file);
  LONGLONG const place = file->Fptr->nextkey;
  int keys = 0;
  int room = 0;
  status_of(ffghsp, file, &keys, &room);
  std::vector<Record> records;
  for (int key = 1; key <= keys; ++key) {
    CardText card{};
    status_of(ffgrec, file, key, card.data());  // A record that cannot be read stays in its place, empty.
    records.emplace_back(std::string(card.data()));
  }
  file->Fptr->nextkey = place;
  return records;
}

// The position from 0 of the record that the library's search for the key finds from where it is.
std::optional<std::size_t> found_position(fitsfile* file, HeaderChange const& change, std::size_t count) {
  if (change.position > 0) {
    if (static_cast<std::size_t>(change.position) > count) return {};
    return change.position - 1;
  }
  LONGLONG const place = file->Fptr->nextkey;
  CardText card{};
  int const status = status_of(ffgcrd, file, change.key.c_str(), card.data());
  int keys = 0;
  int next = 0;
  status_of(ffghps, file, &keys, &next);
  file->Fptr->nextkey = place;
  // A header that is still being written may have records that the library finds but does not count.
  if (status != 0 || next < 2 || static_cast<std::size_t>(next - 2) >= count) return {};
  return static_cast<std::size_t>(next - 2);
}

std::string padded_record(std::string_view card) {
  std::string record(card.substr(0, kRecordBytes));
  record.resize(kRecordBytes, ' ');
  return record;
}

// Whether the library reads the header as the HDU of a file in memory, with no data: its status.
int status_of_reading(Header const& header, bool primary) {
  std::string bytes;
  if (!primary) {
    for (char const* card : {"SIMPLE  =                    T", "BITPIX  =                    8",
                             "NAXIS   =                    0", "EXTEND  =                    T", "END"}) {
      bytes += padded_record(card);
    }
    bytes.resize(kBlockBytes, ' ');
  }
  // The library reads the mandatory keys by position, and of the others only those whose names begin so; the
  // rest, such as comments and history, are left out to keep the header short.
  constexpr long long kMostAxes = 999;
  std::vector<Record> const& records = header.records();
  std::size_t const positional =
      8 + std::clamp(header.positional(3, "NAXIS").value_or(kMostAxes), 0LL, kMostAxes);
  for (std::size_t at = 0; at < records.size(); ++at) {
    std::string const& key = records[at].key;
    if (at < positional || (!key.empty() && kLettersRead.find(key.front()) != std::string_view::npos))
      bytes += padded_record(records[at].card);
  }
  bytes += padded_record("END");
  bytes.resize(whole_blocks(static_cast<LONGLONG>(bytes.size())), ' ');

  void* memory = bytes.data();
  std::size_t size = bytes.size();
  fitsfile* trial = nullptr;
  int status = 0;
  ffomem(&trial, "mem://", READONLY, &memory, &size, 0, nullptr, &status);
  std::unique_ptr<fitsfile, void (*)(fitsfile*)> const owner(trial, [](fitsfile* opened) {
    if (opened) status_of(ffclos, opened);
  });
  // The library forgets what it found wrong in the last HDU of a file in memory, as it fits the memory to
  // that HDU's end. So the trial file is made to look longer, and a primary header, which opening it has
  // read, is read again.
  if (status != 0) return status;
  trial->Fptr->logfilesize = std::numeric_limits<LONGLONG>::max();
  int type = 0;
  if (primary) {
    ffrhdu(trial, &type, &status);
  } else {
    ffmahd(trial, 2, &type, &status);
  }
  return status;
}

// The records as the change would leave them, or nothing if it would leave every value as it is; and the
// position from 0 of the record that it puts in place of another, if it does.
std::optional<std::vector<Record>> changed_records(fitsfile* file, HeaderChange const& change,
                                                   std::vector<Record> records,
                                                   std::optional<std::size_t>& replaced,
                                                   std::string& removed) {
  auto const position = found_position(file, change, records.size());
  if (change.remove) {
    if (!position) return {};
    removed = records[*position].label();
    records.erase(records.begin() + static_cast<std::ptrdiff_t>(*position));
    return records;
  }
  Record changed(change.record);
  if (position) {
    Record& found = records[*position];
    if (found.name == changed.name && found.value == changed.value) return {};
    if (found.name == changed.name) replaced = position;
    found = std::move(changed);
  } else {
    records.push_back(std::move(changed));
  }
  return records;
}

// The bytes that a file may still grow by: what its file system has free, or the memory for any other file.
// A change that promises more data than that would have the library fill the disk as it writes the fill.
LONGLONG room_to_grow(fitsfile* file) {
  std::array<char, FLEN_FILENAME> name{};
  std::array<char, FLEN_FILENAME> type{};
  status_of(ffflnm, file, name.data());
  status_of(ffurlt, file, type.data());
  struct statvfs system {};
  if (std::string_view(type.data()) == "file://" && statvfs(name.data(), &system) == 0)
    return static_cast<LONGLONG>(std::min<unsigned long long>(system.f_bavail * system.f_frsize, 1ULL << 62));
  return static_cast<LONGLONG>(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGE_SIZE);
}

// Holds the data of the changed header against the table, with the room that the file has: where its data
// ended before the change, or the file's end, and what the disk could add.
std::optional<Finding> sizes_beyond_room(fitsfile* file, Header const& header, Layout layout,
                                         std::optional<Record> const& changed) {
  FITSfile const& shared = *file->Fptr;
  // A size that the change writes is the one to blame.
  if (changed &&
      (changed->key.starts_with("NAXIS") || changed->key == "PCOUNT" || changed->key == "GCOUNT")) {
    if (auto const value = integer_of(changed->value)) {
      layout.sizeKey = changed->key;
      layout.sizeValue = *value;
    }
  }
  // Behind an HDU that others follow, the library looks for the next one where the data end: they must keep
  // their blocks. Adding and deleting rows moves what follows.
  LONGLONG const next = shared.headstart[shared.curhdu + 1];
  if (shared.datastart != DATA_UNDEFINED && next > shared.datastart && next < shared.logfilesize &&
      whole_blocks(layout.dataBytes) != next - shared.datastart) {
    return Finding{
        layout.sizeKey, std::to_string(layout.sizeValue),
        "the data would no longer end where the next HDU begins (insert_rows and delete_rows move it)"};
  }
  LONGLONG const dataBefore = std::max<LONGLONG>(next - shared.datastart, 0);
  LONGLONG const inFile = shared.logfilesize - std::min(shared.datastart, shared.logfilesize);
  LONGLONG const room = std::max(dataBefore, inFile);
  auto const within = [&](LONGLONG extra) {
    Scan const scan{header, layout, shared.datastart + room + extra, shared.datastart, true, false};
    return first_finding(scan);
  };
  auto const found = within(0);
  return found ? within(room_to_grow(file)) : found;  // The disk is asked only when it matters.
}

}  // namespace

bool read_by_scan(std::string_view key) {
  return has_stem(key, kIntegerStems) || has_stem(key, kOtherStems) || key == "END";
}

void require_readable_hdus(fitsfile* file, long long last) {
  if (auto const found = first_refusal(file, last)) refuse(found->hdu, found->finding);
}

void require_every_hdu_readable(fitsfile* file) { require_readable_hdus(file, kEveryHdu); }

bool every_hdu_readable(fitsfile* file) { return !first_refusal(file, kEveryHdu); }

void require_room_to_grow(fitsfile* file) {
  require_every_hdu_readable(file);
  // Moving to the HDU where it is would make the library finish an HDU that is being written.
  if (file->HDUposition != file->Fptr->curhdu) make_current(file);
  FITSfile const& shared = *file->Fptr;
  // The library counts no further than an HDU that is being written, which is then the last.
  if (shared.datastart == DATA_UNDEFINED) return;
  // Nothing follows the last HDU that the library knows of, which it has then no need to count again.
  if (shared.headstart[shared.maxhdu + 1] >= shared.logfilesize) return;
  int count = 0;
  if (status_of(ffthdu, file, &count) != 0 || count < 1 || count > shared.maxhdu + 1) return;
  LONGLONG const end = shared.headstart[count];
  if (end <= shared.headstart[count - 1] || end >= shared.logfilesize) return;
  if (!blank_bytes(file, end, shared.logfilesize)) qxErrMsgId(Messages::dataAfterLastHdu(count));
}

void require_readable_from_start(fitsfile* file, long long last, bool writable, bool throughLast) {
  LibraryInput input(file);
  if (auto const found = walk_headers(input, Walk{0, 0, last, writable, throughLast}))
    refuse(found->hdu, found->finding);
}

// Whether the library reads the changed header as it reads the header now: true where the change writes a
// new row count, as a plain number, into the NAXIS2 record of a table that is no compressed image. The
// library takes that count as it is and only computes with it, and a count that it could not take is refused
// before.
bool reads_as_before(Header const& next, Layout const& layout, std::optional<std::size_t> replaced) {
  constexpr std::size_t kRowsRecord = 4;  // from 0, after XTENSION, BITPIX, NAXIS and NAXIS1
  constexpr std::size_t kLongestCount = 18;
  if (layout.kind == Kind::image || layout.compressed || replaced != kRowsRecord) return false;
  Record const& rows = next.records()[kRowsRecord];
  return rows.name == "NAXIS2" && !rows.value.empty() && rows.value.size() <= kLongestCount &&
         std::all_of(rows.value.begin(), rows.value.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void require_readable_change(fitsfile* file, HeaderChange const& change) {
  std::optional<std::size_t> replaced;
  std::string removed;
  auto changed = changed_records(file, change, current_records(file), replaced, removed);
  if (!changed) return;
  Header const next(std::move(*changed));
  int const hdu = current_hdu(file);
  bool const primary = hdu == 1;
  auto const unreadable = [&](int status) {
    Record const changed(change.record);
    raise_cfitsio_status(status, "HDU " + std::to_string(hdu) + " cannot " +
                                     (change.remove ? "do without " + removed
                                                    : "take " + changed.label() + " = " + changed.value));
  };

  if (!change.remove) {
    Record const changed(change.record);
    if (changed.name == "END") {
      std::string_view value =
          std::string_view(changed.card).substr(std::min(changed.card.find('=') + 1, changed.card.size()));
      value.remove_prefix(std::min(value.find_first_not_of(' '), value.size()));
      qxErrMsgId(Messages::invalidHeader(hdu, "END", std::string(value.substr(0, value.find(' '))),
                                         "a record named END would end the header there"));
    }
    // The library reads these keys as numbers and flags, the others of the table as texts.
    bool const number = changed.integer || changed.key == "GROUPS";
    if (number && overruns_as_integer(changed.value)) unreadable(BAD_C2I);
  }

  if (auto const text = text_for_integer(next)) refuse(hdu, *text);
  Reading const reading = read_layout(next, primary);
  if (reading.finding) refuse(hdu, *reading.finding);
  if (reading.layout) {
    if (auto const name = column_name_too_long(next, *reading.layout)) refuse(hdu, *name);
    if (reading.layout->kind == Kind::asciiTable && !change.remove && Record(change.record).name == "NAXIS1")
      require_row_length(file, reading.layout->rowLength);
    std::optional<Record> const changed = change.remove ? std::nullopt : std::optional<Record>(change.record);
    if (auto const found = sizes_beyond_room(file, next, *reading.layout, changed)) refuse(hdu, *found);
  }
  // What the library read before it must read after: it would otherwise be left with half a description.
  if (reading.layout && reads_as_before(next, *reading.layout, replaced)) return;
  int const status = status_of_reading(next, primary);
  if (status != 0 && status_of_reading(Header(current_records(file)), primary) == 0) unreadable(status);
}

}  // namespace fitsext
