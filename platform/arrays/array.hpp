// qxArray, the host's array: what crosses every boundary between the interpreter and a bundle or module.
//
// Shape. Column-major, with at least two dimensions and no trailing 1s beyond the second. Created with no
// dimensions it is 0-by-0; with one dimension n, n-by-1. Real and imaginary parts lie in separate blocks.
//
// Ownership. An array made during a host call (see call_frame.hpp) is freed when that call ends, unless it
// was returned, put into a cell or struct, adopted (see matrix.hpp) or given scope 0. An array made outside
// any call belongs to its maker. Containers own their elements.
//
// Errors. Misuse, such as an index out of range or a size that overflows, throws a host error, and a lack of
// memory std::bad_alloc (for a data block, fl::except::bad_alloc). Nothing answers null unless it says so.
//
// Threads. Different arrays may be used at once, and one array may be read at once, by any threads.

#pragma once

#include <cstddef>
#include <span>

#include "platform/foundation/export.hpp"

struct qxArray;

using qxSize = std::size_t;
using qxChar = char16_t;
using qxLogical = bool;

enum qxClassID : int {
  qxUNKNOWN_CLASS = 0,
  qxCELL_CLASS = 1,
  qxSTRUCT_CLASS = 2,
  qxLOGICAL_CLASS = 3,
  qxCHAR_CLASS = 4,
  qxDOUBLE_CLASS = 6,
  qxSINGLE_CLASS = 7,
  qxINT8_CLASS = 8,
  qxUINT8_CLASS = 9,
  qxINT16_CLASS = 10,
  qxUINT16_CLASS = 11,
  qxINT32_CLASS = 12,
  qxUINT32_CLASS = 13,
  qxINT64_CLASS = 14,
  qxUINT64_CLASS = 15,
  qxOBJECT_CLASS = 17,  // handles of objects: see objects.hpp
  qxRECORD_CLASS = 18,  // a struct that bears a class name
};

enum qxComplexity : int { qxREAL = 0, qxCOMPLEX = 1 };

// ---- Creation. Data starts as zeros, but in the Uninit forms; cells and fields start as null.

// The numeric forms also take the classes logical and char.
VX_EXPORT qxArray* qxCreateNumericArray(qxSize ndims, qxSize const* dims, qxClassID, qxComplexity);
VX_EXPORT qxArray* qxCreateUninitNumericArray(qxSize ndims, qxSize const* dims, qxClassID, qxComplexity);
VX_EXPORT qxArray* qxCreateNumericMatrix(qxSize m, qxSize n, qxClassID, qxComplexity);
VX_EXPORT qxArray* qxCreateUninitNumericMatrix(qxSize m, qxSize n, qxClassID, qxComplexity);
VX_EXPORT qxArray* qxCreateDoubleMatrix(qxSize m, qxSize n, qxComplexity);
VX_EXPORT qxArray* qxCreateUninitDoubleMatrix(qxSize m, qxSize n, qxComplexity);
VX_EXPORT qxArray* qxCreateDoubleScalar(double value);
// An m-by-n real double array of ones.
VX_EXPORT qxArray* qxOnes(qxSize m, qxSize n);

VX_EXPORT qxArray* qxCreateLogicalArray(qxSize ndims, qxSize const* dims);
VX_EXPORT qxArray* qxCreateLogicalMatrix(qxSize m, qxSize n);
VX_EXPORT qxArray* qxCreateLogicalScalar(bool value);

// A row of UTF-16 units from UTF-8 text; 0-by-0 for an empty or null text.
VX_EXPORT qxArray* qxCreateString(char const* text);
// One row for each text, padded with blanks to the longest.
VX_EXPORT qxArray* qxCreateCharMatrixFromStrings(qxSize count, char const* const* texts);

// Double or logical, compressed by column, with room for `capacity` stored elements and none stored yet.
VX_EXPORT qxArray* qxCreateSparse(qxSize m, qxSize n, qxSize capacity, qxClassID, qxComplexity);

VX_EXPORT qxArray* qxCreateCellArray(qxSize ndims, qxSize const* dims);
VX_EXPORT qxArray* qxCreateCellMatrix(qxSize m, qxSize n);
VX_EXPORT qxArray* qxCreateStructArray(qxSize ndims, qxSize const* dims, int nfields,
                                       char const* const* names);
VX_EXPORT qxArray* qxCreateStructMatrix(qxSize m, qxSize n, int nfields, char const* const* names);
// A call stack: an `entries`-by-1 struct with the fields "file", "name" and "line".
VX_EXPORT qxArray* qxCreateStackStruct(qxSize entries);
// Turns a struct into a record of that class.
VX_EXPORT void qxSetClassName(qxArray*, char const* className);

// ---- Copying, converting, destroying

// A deep copy, but for objects, whose handles are copied. Null for null.
VX_EXPORT qxArray* qxDuplicateArray(qxArray const*);
// A new array over the same data: a change of an element shows in both.
VX_EXPORT qxArray* qxCreateSharedDataCopy(qxArray const*);
// The array itself if it has the class; otherwise a new array, as sparse or complex as the old one, which the
// caller destroys. Integers round halves away from zero and saturate, and NaN becomes 0.
VX_EXPORT qxArray* qxMustBe(qxArray const*, qxClassID);
// Takes null too. An element of a container leaves null in its place.
VX_EXPORT void qxDestroyArray(qxArray*);
// Scope 0 makes the array the caller's, so that it outlives the host call. Other scopes are only recorded.
VX_EXPORT void qxSetArrayScope(qxArray*, int scope);
VX_EXPORT int qxGetArrayScope(qxArray const*);

// ---- Class

VX_EXPORT qxClassID qxGetClassID(qxArray const*);
// "double", "uint16", "cell", or the name of a record's or an object's class.
VX_EXPORT char const* qxGetClassName(qxArray const*);
VX_EXPORT char const* qxClassNameFromID(qxClassID);
// Whether the array has the named class or one derived from it.
VX_EXPORT bool qxIsA(qxArray const*, char const* className);
// Double, single and the integers; not logical or char.
VX_EXPORT bool qxIsNumeric(qxArray const*);
VX_EXPORT bool qxIsComplex(qxArray const*);
VX_EXPORT bool qxIsSparse(qxArray const*);
inline bool qxIsDouble(qxArray const* array) { return qxGetClassID(array) == qxDOUBLE_CLASS; }
inline bool qxIsLogical(qxArray const* array) { return qxGetClassID(array) == qxLOGICAL_CLASS; }
inline bool qxIsChar(qxArray const* array) { return qxGetClassID(array) == qxCHAR_CLASS; }
inline bool qxIsCell(qxArray const* array) { return qxGetClassID(array) == qxCELL_CLASS; }
inline bool qxIsStruct(qxArray const* array) { return qxGetClassID(array) == qxSTRUCT_CLASS; }
inline bool qxIsObject(qxArray const* array) { return qxGetClassID(array) == qxOBJECT_CLASS; }

// ---- Shape

VX_EXPORT std::span<qxSize const> qxGetDimensions(qxArray const*);
inline qxSize qxGetNumberOfDimensions(qxArray const* array) { return qxGetDimensions(array).size(); }
VX_EXPORT qxSize qxGetNumberOfElements(qxArray const*);
inline qxSize qxGetM(qxArray const* array) { return qxGetDimensions(array)[0]; }
// The product of all dimensions but the first.
VX_EXPORT qxSize qxGetN(qxArray const*);
inline bool qxIsEmpty(qxArray const* array) { return qxGetNumberOfElements(array) == 0; }
inline bool qxIsScalar(qxArray const* array) { return qxGetNumberOfElements(array) == 1; }

// These four answer false for null. A real scalar is numeric; a char vector is 1-by-n, n-by-1 or 0-by-0.
VX_EXPORT bool qxIsRealScalar(qxArray const*);
VX_EXPORT bool qxIsLogicalScalar(qxArray const*);
VX_EXPORT bool qxIsLogicalScalarTrue(qxArray const*);
VX_EXPORT bool qxIsCharVector(qxArray const*);

// Reshape a full array, keeping its leading elements. It cannot come to have more elements than it has now.
VX_EXPORT void qxSetDimensions(qxArray*, qxSize const* dims, qxSize ndims);
VX_EXPORT void qxSetN(qxArray*, qxSize n);

// ---- Data of numeric, logical and char arrays. matrix.hpp has typed views.

// The bytes of one real part; 0 for the other classes.
VX_EXPORT qxSize qxGetElementSize(qxArray const*);
// Null for the other classes, and for the imaginary data of a real array; never null just for being empty.
VX_EXPORT void* qxGetData(qxArray*);
VX_EXPORT void const* qxGetData(qxArray const*);
VX_EXPORT void* qxGetImagData(qxArray*);
VX_EXPORT void const* qxGetImagData(qxArray const*);
// How many values the data blocks hold: the element count, or the capacity of a sparse array.
VX_EXPORT qxSize qxGetStoredCount(qxArray const*);
// The real part of the first element. An array that has none is an error.
VX_EXPORT double qxGetScalar(qxArray const*);
// Makes a complex array real if no imaginary part differs from zero.
VX_EXPORT void qxFreeImagIfZero(qxArray*);

// Column j stores the values from starts[j] up to starts[j + 1], each with its row. Empty for a full array.
VX_EXPORT std::span<qxSize> qxGetSparseRows(qxArray*);
VX_EXPORT std::span<qxSize const> qxGetSparseRows(qxArray const*);
VX_EXPORT std::span<qxSize> qxGetSparseColumnStarts(qxArray*);
VX_EXPORT std::span<qxSize const> qxGetSparseColumnStarts(qxArray const*);

// ---- Cells and fields. What is read is borrowed and may be null. What is stored is taken over, may be null,
// must not lie in a container already, and destroys what it replaces.

VX_EXPORT qxArray* qxGetCell(qxArray const*, qxSize index);
VX_EXPORT void qxSetCell(qxArray*, qxSize index, qxArray* value);

// Arrays other than structs and records have no fields.
VX_EXPORT int qxGetNumberOfFields(qxArray const*);
VX_EXPORT char const* qxGetFieldNameByNumber(qxArray const*, int field);
// -1 if there is no such field.
VX_EXPORT int qxGetFieldNumber(qxArray const*, char const* name);
// Appends the field unless it is there, and answers its number.
VX_EXPORT int qxAddField(qxArray*, char const* name);
VX_EXPORT qxArray* qxGetFieldByNumber(qxArray const*, qxSize index, int field);
VX_EXPORT void qxSetFieldByNumber(qxArray*, qxSize index, int field, qxArray* value);
// Reading a field that does not exist answers null; writing it is an error.
VX_EXPORT qxArray* qxGetField(qxArray const*, qxSize index, char const* name);
VX_EXPORT void qxSetField(qxArray*, qxSize index, char const* name, qxArray* value);

// ---- Text and memory

// Zeroed memory that is freed when the host call ends, if qxFree has not freed it before.
VX_EXPORT void* qxCalloc(qxSize count, qxSize size);
VX_EXPORT void qxFree(void* block);
inline void qxFreeEx(void* block) { qxFree(block); }

// All characters in column order, as UTF-8 in qxCalloc memory; null for null or for an array that is not
// char.
VX_EXPORT char* qxArrayToString(qxArray const*);
// The same, but null unless the array is a char vector or an empty char array.
VX_EXPORT char* qxArray2String(qxArray const*);
// As qxArrayToString, in memory from `allocate` that the caller owns.
VX_EXPORT char* qxCreateCStrFromArray(qxArray const*, void* (*allocate)(std::size_t));
