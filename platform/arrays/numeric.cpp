// Numeric, logical and char arrays, full and sparse.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/arrays/representation.hpp"
#include "platform/foundation/exceptions.hpp"
#include "platform/foundation/memory.hpp"

namespace matrix {
namespace {

qxSize elementSize(qxClassID id) {
  return visit_plain(id, []<class T>(std::type_identity<T>) { return sizeof(T); });
}

qxSize storedCount(Contents const& contents) {
  return contents.sparse ? contents.sparse->rows.size() : contents.count;
}

std::shared_ptr<void> allocateBlock(qxSize bytes, Fill fill) {
  void* const block = fill == Fill::kZeros ? std::calloc(std::max<qxSize>(bytes, 1), 1) : utMalloc(bytes);
  if (!block) throw fl::except::bad_alloc();
  fl::adviseHugePages(block, bytes);
#ifdef VX_CHECKED_BUILD
  if (fill == Fill::kNone) std::memset(block, 0xA5, bytes);  // so that tests notice what nobody wrote
#endif
  return {block, utDeleter()};
}

qxArray* createFull(std::span<qxSize const> dims, qxClassID id, qxComplexity complexity, Fill fill) {
  Contents contents = shaped(id, dims);
  allocateData(contents, complexity, fill);
  return publish(std::move(contents));
}

}  // namespace

void allocateData(Contents& contents, qxComplexity complexity, Fill fill) {
  qxClassID const id = contents.classId;
  bool const isComplex = complexity == qxCOMPLEX;
  if (isComplex && (id == qxLOGICAL_CLASS || id == qxCHAR_CLASS)) detail::error_wrong_class(id, "numeric");
  qxSize const bytes = checkedProduct(storedCount(contents), elementSize(id));
  contents.real = allocateBlock(bytes, fill);
  contents.imag = isComplex ? allocateBlock(bytes, fill) : nullptr;
}

}  // namespace matrix

using namespace matrix;

qxArray* qxCreateNumericArray(qxSize ndims, qxSize const* dims, qxClassID id, qxComplexity complexity) {
  return createFull({dims, ndims}, id, complexity, Fill::kZeros);
}

qxArray* qxCreateUninitNumericArray(qxSize ndims, qxSize const* dims, qxClassID id, qxComplexity complexity) {
  return createFull({dims, ndims}, id, complexity, Fill::kNone);
}

qxArray* qxCreateNumericMatrix(qxSize m, qxSize n, qxClassID id, qxComplexity complexity) {
  return createFull({{m, n}}, id, complexity, Fill::kZeros);
}

qxArray* qxCreateUninitNumericMatrix(qxSize m, qxSize n, qxClassID id, qxComplexity complexity) {
  return createFull({{m, n}}, id, complexity, Fill::kNone);
}

qxArray* qxCreateDoubleMatrix(qxSize m, qxSize n, qxComplexity complexity) {
  return qxCreateNumericMatrix(m, n, qxDOUBLE_CLASS, complexity);
}

qxArray* qxCreateUninitDoubleMatrix(qxSize m, qxSize n, qxComplexity complexity) {
  return qxCreateUninitNumericMatrix(m, n, qxDOUBLE_CLASS, complexity);
}

qxArray* qxCreateDoubleScalar(double value) { return to_vexor(scalar(value)); }

qxArray* qxOnes(qxSize m, qxSize n) {
  qxArray* const array = qxCreateUninitDoubleMatrix(m, n, qxREAL);
  std::fill_n(real<double>(array).begin(), array->count, 1.0);
  return array;
}

qxArray* qxCreateLogicalArray(qxSize ndims, qxSize const* dims) {
  return qxCreateNumericArray(ndims, dims, qxLOGICAL_CLASS, qxREAL);
}

qxArray* qxCreateLogicalMatrix(qxSize m, qxSize n) {
  return qxCreateNumericMatrix(m, n, qxLOGICAL_CLASS, qxREAL);
}

qxArray* qxCreateLogicalScalar(bool value) { return to_vexor(scalar(value)); }

qxArray* qxCreateSparse(qxSize m, qxSize n, qxSize capacity, qxClassID id, qxComplexity complexity) {
  if (id != qxDOUBLE_CLASS && id != qxLOGICAL_CLASS) detail::error_wrong_class(id, "double or logical");
  Contents contents = shaped(id, {{m, n}});
  checkedVectorSize(std::max(n, capacity), sizeof(qxSize));
  contents.sparse = std::make_shared<SparsePattern>();
  contents.sparse->rows.resize(capacity);
  contents.sparse->columnStarts.resize(n + 1);
  allocateData(contents, complexity, Fill::kZeros);
  return publish(std::move(contents));
}

qxSize qxGetElementSize(qxArray const* array) { return array->real ? elementSize(array->classId) : 0; }

void* qxGetData(qxArray* array) { return array->real.get(); }

void const* qxGetData(qxArray const* array) { return array->real.get(); }

void* qxGetImagData(qxArray* array) { return array->imag.get(); }

void const* qxGetImagData(qxArray const* array) { return array->imag.get(); }

qxSize qxGetStoredCount(qxArray const* array) { return storedCount(*array); }

double qxGetScalar(qxArray const* array) {
  return visit_plain(array->classId, [array]<class T>(std::type_identity<T>) {
    if (qxIsEmpty(array)) raise("empty", "An empty array has no first element.");
    if (array->sparse && (array->sparse->columnStarts[1] == 0 || array->sparse->rows[0] != 0)) return 0.0;
    return static_cast<double>(real<T>(array)[0]);
  });
}

void qxFreeImagIfZero(qxArray* array) {
  if (!array->imag) return;
  visit_numeric(array->classId, [array]<class T>(std::type_identity<T>) {
    auto const parts = imag<T>(array);
    if (std::all_of(parts.begin(), parts.end(), [](T part) { return part == 0; })) array->imag.reset();
  });
}

std::span<qxSize> qxGetSparseRows(qxArray* array) {
  return array->sparse ? array->sparse->rows : std::span<qxSize>();
}

std::span<qxSize const> qxGetSparseRows(qxArray const* array) {
  return qxGetSparseRows(const_cast<qxArray*>(array));
}

std::span<qxSize> qxGetSparseColumnStarts(qxArray* array) {
  return array->sparse ? array->sparse->columnStarts : std::span<qxSize>();
}

std::span<qxSize const> qxGetSparseColumnStarts(qxArray const* array) {
  return qxGetSparseColumnStarts(const_cast<qxArray*>(array));
}
