/*
 * Builds sparse, cell and struct arrays for tests, and compares arrays by turning each into text.
 * Describer walks an array recursively: describe writes the class and shape, contents picks a form
 * for the elements, and cells and fields lead back to describe. sameArray compares two such texts
 * in full, so whatever the text leaves out cannot make a comparison fail.
 */
#include "tests/support/arrays.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/arrays/objects.hpp"
#include "platform/foundation/format.hpp"

namespace test {
namespace {

template <class T>
std::string numberText(T value) {
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(value)) return "NaN";
    // Negative zero also compares equal to 0, so it loses its sign here; to_chars would write
    // "-0".
    if (value == 0) return "0";
  }
  char digits[32];
  // Without a precision, to_chars writes the shortest digits that read back as the same value, so
  // different values get different texts. The unary plus promotes bool and small integers to int,
  // so they are written as numbers.
  return {digits, std::to_chars(digits, std::end(digits), +value).ptr};
}

// Writes an array out so that equal arrays, and only those, have equal texts.
class Describer {
 public:
  explicit Describer(qxSize elementLimit) : limit_(elementLimit) {}

  std::string describe(qxArray const* array) const {
    // Also reached through recursion, for a cell or field that holds no array.
    if (!array) return "null";
    std::string text =
        std::string(qxIsSparse(array) ? "sparse " : "") + (qxIsComplex(array) ? "complex " : "");
    text += qxGetClassName(array);
    char separator = ' ';
    for (qxSize const extent : qxGetDimensions(array))
      text += std::exchange(separator, 'x') + std::to_string(extent);
    return text + ' ' + contents(array);
  }

 private:
  template <class ElementText>
  std::string join(qxSize count, char const* separator, ElementText elementText) const {
    std::string text;
    // The limit applies to each list separately, so a nested array gets a fresh allowance.
    for (qxSize i = 0; i < std::min(count, limit_); ++i) text += (i == 0 ? "" : separator) + elementText(i);
    return count > limit_ ? text + " ..." : text;
  }

  std::string contents(qxArray const* array) const {
    qxSize const count = qxGetNumberOfElements(array);
    if (qxIsCell(array))
      return '{' + join(count, ", ", [&](qxSize i) { return describe(qxGetCell(array, i)); }) + '}';
    // Objects are written by address, so two object arrays match only if they refer to the same
    // objects.
    if (qxIsObject(array)) {
      return join(count, " ", [&](qxSize i) {
        return fl::format("%p", static_cast<void*>(qxGetObject(array, i).get()));
      });
    }
    if (qxIsChar(array))
      return '\'' + join(count, "", [&](qxSize i) { return character(matrix::real<qxChar>(array)[i]); }) +
             '\'';
    // Cell, object and char arrays have returned by now; an array without a data pointer is listed
    // by its fields.
    if (qxGetData(array)) return '[' + numbers(array) + ']';
    return '(' +
           join(qxGetNumberOfFields(array), "; ",
                [&](qxSize field) { return fieldText(array, static_cast<int>(field)); }) +
           ')';
  }

  static std::string character(qxChar unit) {
    return unit >= u' ' && unit <= u'~' ? std::string(1, static_cast<char>(unit))
                                        : fl::format("\\u%04X", unsigned{unit});
  }

  // Lists one field across all elements, so a 1x2 struct array gives "a: " and then two
  // descriptions.
  std::string fieldText(qxArray const* array, int field) const {
    return qxGetFieldNameByNumber(array, field) +
           (": " + join(qxGetNumberOfElements(array), ", ",
                        [&](qxSize i) { return describe(qxGetFieldByNumber(array, i, field)); }));
  }

  std::string numbers(qxArray const* array) const {
    auto const starts = qxGetSparseColumnStarts(array);
    return matrix::visit_plain(qxGetClassID(array), [&]<class T>(std::type_identity<T>) {
      // The last column start is the number of entries in use, so spare sparse capacity is not
      // read.
      return join(qxIsSparse(array) ? starts.back() : qxGetStoredCount(array), " ", [&](qxSize i) {
        std::string text = numberText(matrix::real<T>(array)[i]);
        if (qxIsComplex(array)) text += ',' + numberText(matrix::imag<T>(array)[i]) + 'i';
        if (!qxIsSparse(array)) return text;
        // The column is the last one that starts at or before i. With starts 0 2 2 3, entry 2
        // gives 3 - 1 = 2, passing over the empty column 1. Rows and columns count from 0.
        auto const column = std::upper_bound(starts.begin(), starts.end(), i) - starts.begin() - 1;
        return fl::format("(%zu,%td)=", qxGetSparseRows(array)[i], column) + text;
      });
    });
  }

  qxSize limit_;
};

}  // namespace

Array sparse(ArrayRef full) {
  qxSize const m = qxGetM(full.array);
  qxSize const n = qxGetN(full.array);
  return matrix::visit_plain(qxGetClassID(full.array), [&]<class T>(std::type_identity<T>) {
    auto const source = matrix::real<T>(full.array);
    // Counts the nonzeros with the same test as the loop below, so the entries fit exactly. NaN
    // differs from zero and is kept.
    qxSize const capacity =
        source.size() - static_cast<qxSize>(std::count(source.begin(), source.end(), T{}));
    Array result = matrix::adopt(qxCreateSparse(m, n, capacity, matrix::class_id<T>, qxREAL));
    qxSize stored = 0;
    for (qxSize j = 0; j < n; ++j) {
      for (qxSize i = 0; i < m; ++i) {
        if (source[i + j * m] == T{}) continue;
        qxGetSparseRows(result.get())[stored] = i;
        matrix::real<T>(result.get())[stored++] = source[i + j * m];
      }
      // Each column's end is the next one's start; entry 0 stays as created. A 2x2 matrix with
      // values 0 5 0 7 gives rows 1 1 and starts 0 1 2.
      qxGetSparseColumnStarts(result.get())[j + 1] = stored;
    }
    return result;
  });
}

Array cell(std::vector<ArrayRef> const& elements, Dims const& dims) {
  // Given dimensions must have room for all the elements, as the loop below does not check.
  Dims const shape = dims.empty() ? Dims{1, elements.size()} : dims;
  Array result = matrix::adopt(qxCreateCellArray(shape.size(), shape.data()));
  for (qxSize i = 0; i < elements.size(); ++i)
    qxSetCell(result.get(), i, qxDuplicateArray(elements[i].array));
  return result;
}

Array structure(std::vector<std::pair<char const*, ArrayRef>> const& fields) {
  Array result = matrix::adopt(qxCreateStructMatrix(1, 1, 0, nullptr));
  for (auto const& [name, value] : fields) {
    // Fields are added in the order given, which sameArray takes into account.
    qxSetFieldByNumber(result.get(), 0, qxAddField(result.get(), name), qxDuplicateArray(value.array));
  }
  return result;
}

Dims dimensions(ArrayRef array) {
  auto const dims = qxGetDimensions(array.array);
  return {dims.begin(), dims.end()};
}

std::string describe(ArrayRef array) { return Describer(64).describe(array.array); }

testing::AssertionResult sameArray(ArrayRef actual, ArrayRef expected) {
  Describer const whole(std::numeric_limits<qxSize>::max());
  std::string const found = whole.describe(actual.array);
  std::string const wanted = whole.describe(expected.array);
  if (found == wanted) return testing::AssertionSuccess();

  constexpr std::ptrdiff_t kContext = 120;
  // Stops at the end of the shorter text if one begins with the other, so from is within both
  // texts.
  auto const difference = std::mismatch(found.begin(), found.end(), wanted.begin(), wanted.end()).first;
  // A difference at 500 shows both texts from 380; one at 50 would give -70, so they are shown
  // from the start.
  auto const from =
      static_cast<std::size_t>(std::max<std::ptrdiff_t>(difference - found.begin() - kContext, 0));
  char const* const lead = from > 0 ? "... " : "";
  return testing::AssertionFailure() << "\n  actual: " << lead << found.substr(from, 2 * kContext)
                                     << "\nexpected: " << lead << wanted.substr(from, 2 * kContext);
}

}  // namespace test
