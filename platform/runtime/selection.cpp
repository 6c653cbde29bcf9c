#include "platform/runtime/selection.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/arrays/errors.hpp"
#include "platform/arrays/matrix.hpp"

namespace runtime {
namespace {

using Subscripts = std::vector<Subscript>;

constexpr double kLargestSubscript = 0x1p48;

qxSize product(std::span<qxSize const> extents) {
  return std::accumulate(extents.begin(), extents.end(), qxSize{1}, std::multiplies());
}

Shape withoutOnes(Shape shape) {
  std::erase(shape, 1);
  return shape;
}

bool isVector(Shape const& shape) { return withoutOnes(shape).size() == 1; }

bool isZeroByZero(Shape const& shape) { return shape == Shape{0, 0}; }

// The shape of a vector at another length.
Shape resized(Shape vector, qxSize length) {
  *std::ranges::find_if(vector, [](qxSize extent) { return extent != 1; }) = length;
  return vector;
}

// ---- Reading subscripts

Subscript fromMask(qxArray const* mask) {
  Subscript subscript;
  auto const flags = matrix::real<qxLogical>(mask);
  for (qxSize i = 0; i < flags.size(); ++i) {
    if (flags[i]) subscript.listed.push_back(i);
  }
  qxSize const count = subscript.size();
  Shape const shape(qxGetDimensions(mask).begin(), qxGetDimensions(mask).end());
  if (isVector(shape)) {
    subscript.shape = resized(shape, count);
  } else {
    subscript.shape = {count, flags.size() == 1 || isZeroByZero(shape) ? count : 1};
  }
  return subscript;
}

Subscript fromNumbers(qxArray const* numbers) {
  Subscript subscript;
  subscript.shape.assign(qxGetDimensions(numbers).begin(), qxGetDimensions(numbers).end());
  matrix::unique_array const converted =
      matrix::adopt(qxIsDouble(numbers) ? nullptr : qxMustBe(numbers, qxDOUBLE_CLASS));
  for (double const number : matrix::real<double>(converted ? converted.get() : numbers)) {
    if (!(number >= 1) || number != std::floor(number) || std::isinf(number)) {
      raiseIndexError("badSubscript", "A subscript must be a positive whole number.");
    }
    if (number > kLargestSubscript) qxErrMsg(qxERR_INDEX_TOO_LARGE);
    subscript.listed.push_back(static_cast<qxSize>(number) - 1);
  }
  return subscript;
}

Subscript parseSubscript(qxArray const* given) {
  if (given && !qxIsSparse(given) && !qxIsComplex(given)) {
    if (qxIsChar(given) && matrix::get_ustring(given) == u":") return Subscript::all(0);
    if (qxIsLogical(given)) return fromMask(given);
    if (qxIsNumeric(given)) return fromNumbers(given);
  }
  raiseIndexError("badSubscript", "A subscript must be real numbers, a logical mask or a colon.");
}

// ---- Laying subscripts over an array

// The extent that an array needs for all positions to lie in it.
qxSize reach(Subscript const& subscript) {
  return subscript.listed.empty() ? subscript.run : std::ranges::max(subscript.listed) + 1;
}

Shape counts(Subscripts const& subscripts) {
  Shape shape;
  for (Subscript const& subscript : subscripts) shape.push_back(subscript.size());
  return shape;
}

Selection select(Shape const& array, Subscripts subscripts) {
  Shape extents = array;
  qxSize const last = subscripts.size() - 1;
  if (last < array.size()) extents[last] = product(std::span(array).subspan(last));
  extents.resize(subscripts.size(), 1);
  for (qxSize d = 0; d <= last; ++d) {
    if (subscripts[d].isColon) subscripts[d] = Subscript::all(extents[d]);
  }
  return {std::move(subscripts), std::move(extents)};
}

Selection selectAll(Shape const& array, qxSize subscriptCount) {
  return select(array, Subscripts(subscriptCount, Subscript::all(0)));
}

Selection selectWithin(Shape const& array, Subscripts subscripts) {
  Selection selection = select(array, std::move(subscripts));
  for (qxSize d = 0; d < selection.extents.size(); ++d) {
    if (qxSize const needed = reach(selection.subscripts[d]); needed > selection.extents[d]) {
      raiseIndexError("outOfRange", "The subscript " + std::to_string(needed) + " exceeds " +
                                        std::to_string(selection.extents[d]) + ".");
    }
  }
  return selection;
}

// ---- Deletion

qxSize countLeftOut(Subscript const& subscript, qxSize extent) {
  std::vector<qxSize> named = subscript.listed;
  std::ranges::sort(named);
  named.erase(std::unique(named.begin(), named.end()), named.end());
  return extent - subscript.run - named.size();
}

Subscript complement(Subscript const& subscript, qxSize extent) {
  std::vector<bool> named(extent);
  for (qxSize k = 0; k < subscript.size(); ++k) named[subscript[k]] = true;
  Subscript rest;
  for (qxSize position = 0; position < extent; ++position) {
    if (!named[position]) rest.listed.push_back(position);
  }
  return rest;
}

// Whole slices go, so at most one subscript may leave anything out. If none does, it is the first that was
// not written as a colon.
qxSize dimensionToShorten(Selection const& selection) {
  std::vector<qxSize> partial;
  for (qxSize d = 0; d < selection.extents.size(); ++d) {
    if (countLeftOut(selection.subscripts[d], selection.extents[d]) > 0) partial.push_back(d);
  }
  if (partial.size() > 1) raiseIndexError("badDeletion", "A deletion must take whole slices.");
  if (!partial.empty()) return partial.front();
  auto const listed = std::ranges::find(selection.subscripts, false, &Subscript::isColon);
  return listed == selection.subscripts.end() ? 0
                                              : static_cast<qxSize>(listed - selection.subscripts.begin());
}

// ---- Assignment

// In a 0-by-0 array, colons take their lengths from the value.
void fitColons(Subscripts& subscripts, Shape const& value) {
  auto const isScalar = [](Subscript const& each) { return !each.isColon && each.size() == 1; };
  auto const open = static_cast<qxSize>(std::ranges::count_if(subscripts, std::not_fn(isScalar)));
  Shape lengths = open >= value.size() ? value : withoutOnes(value);
  lengths.resize(open, 1);
  auto length = lengths.begin();
  for (Subscript& subscript : subscripts) {
    if (isScalar(subscript)) continue;
    if (subscript.isColon) subscript = Subscript::all(*length);
    subscript.isColon = false;
    ++length;
  }
}

void checkValueFits(Shape const& targets, Shape const& value) {
  qxSize const count = product(value);
  bool const bothEmpty = count == 0 && std::ranges::count(targets, 0) > 0;
  bool const same = targets.size() == 1 ? targets[0] == count : withoutOnes(targets) == withoutOnes(value);
  if (count != 1 && !same && !bothEmpty) {
    raiseIndexError("sizeMismatch", "The two sides of the assignment differ in size.");
  }
}

Shape grownShape(Shape const& array, Shape const& extents) {
  if (extents.size() >= array.size()) return extents;
  if (extents.size() == 1 && isVector(array)) return resized(array, extents[0]);
  if (extents.size() == 1 && product(array) <= 1) return {1, extents[0]};
  raiseIndexError("ambiguousGrowth", "It is not clear along which dimension the array should grow.");
}

}  // namespace

void raiseIndexError(char const* key, std::string text) {
  throw fl::except::HostError(std::string("Vexor:index:") + key, std::move(text));
}

Subscripts parseSubscripts(qxArray const* cell, Shape const& array) {
  if (!qxIsCell(cell)) raiseIndexError("badSubscript", "The subscripts must lie in a cell array.");
  if (qxIsEmpty(cell)) return Subscripts(array.size(), Subscript::all(0));
  Subscripts subscripts;
  for (qxSize i = 0; i < qxGetNumberOfElements(cell); ++i)
    subscripts.push_back(parseSubscript(qxGetCell(cell, i)));
  return subscripts;
}

void Selection::forEach(std::function<void(qxSize, qxSize)> const& visit) const {
  Shape const lengths = counts(subscripts);
  if (std::ranges::count(lengths, 0) > 0) return;
  Shape at(lengths.size());
  for (qxSize k = 0;; ++k) {
    qxSize position = 0;
    for (qxSize d = at.size(); d-- > 0;) position = position * extents[d] + subscripts[d][at[d]];
    visit(k, position);

    qxSize d = 0;
    while (d < at.size() && ++at[d] == lengths[d]) at[d++] = 0;
    if (d == at.size()) return;
  }
}

Extraction planReading(Shape const& array, Subscripts subscripts) {
  Selection source = selectWithin(array, std::move(subscripts));
  Shape shape = counts(source.subscripts);
  if (shape.size() == 1) {
    // The result has the subscript's shape, but a vector taken from a vector keeps that one's direction.
    Subscript const& only = source.subscripts.front();
    shape = !only.isColon && isVector(array) && isVector(only.shape) ? resized(array, shape[0]) : only.shape;
  }
  return {std::move(source), std::move(shape)};
}

Extraction planDeletion(Shape const& array, Subscripts subscripts) {
  Selection kept = selectWithin(array, std::move(subscripts));
  auto const namesNothing = [](Subscript const& each) { return !each.isColon && each.size() == 0; };
  if (std::ranges::any_of(kept.subscripts, namesNothing)) return {selectAll(array, 1), array};

  qxSize const shortened = dimensionToShorten(kept);
  qxSize const extent = kept.extents[shortened];
  Subscript const deleted = std::move(kept.subscripts[shortened]);
  std::ranges::transform(kept.extents, kept.subscripts.begin(), Subscript::all);
  // Of an empty array only the new length matters.
  kept.subscripts[shortened] =
      product(array) == 0 ? Subscript::all(countLeftOut(deleted, extent)) : complement(deleted, extent);
  Shape shape = counts(kept.subscripts);
  if (shape.size() == 1) {
    shape = deleted.isColon ? Shape{0, 0} : isVector(array) ? resized(array, shape[0]) : Shape{1, shape[0]};
  }
  return {std::move(kept), std::move(shape)};
}

Assignment planAssignment(Shape const& array, Subscripts subscripts, Shape const& value) {
  if (subscripts.size() > 1 && isZeroByZero(array)) fitColons(subscripts, value);
  Selection targets = select(array, std::move(subscripts));
  checkValueFits(counts(targets.subscripts), value);

  Selection oldElements = selectAll(array, targets.extents.size());
  for (qxSize d = 0; d < targets.extents.size(); ++d) {
    targets.extents[d] = std::max(targets.extents[d], reach(targets.subscripts[d]));
  }
  Shape shape = targets.extents == oldElements.extents ? array : grownShape(array, targets.extents);
  oldElements.extents = targets.extents;
  return {std::move(shape), std::move(oldElements), std::move(targets)};
}

}  // namespace runtime
