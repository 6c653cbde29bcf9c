// The element types, in the lists over which operations exist.
//
// Each list is a preprocessor sequence, for VX_INSTANTIATE, and a TypeList, for templates. Sequences are
// joined by writing one after the other: VX_REAL_TYPES(double2).

#pragma once

#include <boost/preprocessor/seq/enum.hpp>

#include "platform/device/runtime.hpp"

// clang-format off
#define VX_FLOAT_REAL_TYPES (double)(float)
#define VX_FLOAT_COMPLEX_TYPES (double2)(float2)
// The 32 bounds only the integers here: double is in the list too. Each element has its own
// parentheses and no commas between, so a list written after another extends it; here 2 + 6 gives
// 8 types.
#define VX_REAL32_TYPES VX_FLOAT_REAL_TYPES (signed char)(unsigned char)(short)(unsigned short)(int)(unsigned int)
#define VX_COMPLEX32_TYPES VX_FLOAT_COMPLEX_TYPES (char2)(uchar2)(short2)(ushort2)(int2)(uint2)

#define VX_REAL_TYPES VX_REAL32_TYPES (long long)(unsigned long long)
// Keeps the order of VX_REAL_TYPES, ten entries each, so that entry k here is the complex type of
// entry k there, as long long and longlong2 are.
#define VX_COMPLEX_TYPES VX_COMPLEX32_TYPES (longlong2)(ulonglong2)
// bool has no complex counterpart, so it joins the real types only in the lists named for logical
// ones.
#define VX_REAL_AND_LOGICAL_TYPES VX_REAL_TYPES (bool)
#define VX_ALL_TYPES VX_REAL_AND_LOGICAL_TYPES VX_COMPLEX_TYPES
#define VX_NUMERIC_TYPES VX_REAL_TYPES VX_COMPLEX_TYPES
// Of the complex types only double2 and float2 are in, which makes 11 + 2 = 13 types.
#define VX_MIN_MAX_TYPES VX_REAL_AND_LOGICAL_TYPES VX_FLOAT_COMPLEX_TYPES
#define VX_FLOAT_TYPES VX_FLOAT_REAL_TYPES VX_FLOAT_COMPLEX_TYPES
#define VX_REAL32_AND_LOGICAL_TYPES VX_REAL32_TYPES (bool)
#define VX_REAL32_AND_FLOAT_COMPLEX_TYPES VX_REAL32_TYPES VX_FLOAT_COMPLEX_TYPES
#define VX_REAL_AND_FLOAT_COMPLEX_TYPES VX_REAL_TYPES VX_FLOAT_COMPLEX_TYPES
// clang-format on

namespace gpuruntime {

// Carries its types in the parameter pack alone, so a template gets at them by partial
// specialization or deduction. BOOST_PP_SEQ_ENUM turns (double)(float) into the arguments double,
// float.
template <class... Types>
struct TypeList {
  static constexpr std::size_t size = sizeof...(Types);
};

using AllTypes = TypeList<BOOST_PP_SEQ_ENUM(VX_ALL_TYPES)>;
using NumericTypes = TypeList<BOOST_PP_SEQ_ENUM(VX_NUMERIC_TYPES)>;
using RealTypes = TypeList<BOOST_PP_SEQ_ENUM(VX_REAL_TYPES)>;
using RealAndLogicalTypes = TypeList<BOOST_PP_SEQ_ENUM(VX_REAL_AND_LOGICAL_TYPES)>;
using ComplexTypes = TypeList<BOOST_PP_SEQ_ENUM(VX_COMPLEX_TYPES)>;
using MinMaxTypes = TypeList<BOOST_PP_SEQ_ENUM(VX_MIN_MAX_TYPES)>;
using FloatTypes = TypeList<BOOST_PP_SEQ_ENUM(VX_FLOAT_TYPES)>;
using FloatRealTypes = TypeList<BOOST_PP_SEQ_ENUM(VX_FLOAT_REAL_TYPES)>;
using Real32AndLogicalTypes = TypeList<BOOST_PP_SEQ_ENUM(VX_REAL32_AND_LOGICAL_TYPES)>;
using Complex32Types = TypeList<BOOST_PP_SEQ_ENUM(VX_COMPLEX32_TYPES)>;
using Real32AndFloatComplexTypes = TypeList<BOOST_PP_SEQ_ENUM(VX_REAL32_AND_FLOAT_COMPLEX_TYPES)>;
using RealAndFloatComplexTypes = TypeList<BOOST_PP_SEQ_ENUM(VX_REAL_AND_FLOAT_COMPLEX_TYPES)>;

}  // namespace gpuruntime
