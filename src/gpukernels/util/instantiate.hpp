// Emits the call operators of an operation. Use these macros in namespace gpuruntime, after the definition of
// the call operator, with one sequence (see type_lists.hpp) for each template parameter of the Invoker:
//
//   VX_INSTANTIATE(Colon, VX_REAL_TYPES)
//   VX_INSTANTIATE(CastToComplex, VX_COMPLEX_TYPES, VX_ALL_TYPES)
//
// An operation whose instances are no full product, or are spread over several source files, has VX_INSTANCES
// for each share and one VX_FORCE_INSTANTIATION.

#pragma once

#include <boost/preprocessor/cat.hpp>
#include <boost/preprocessor/seq/for_each_product.hpp>
#include <boost/preprocessor/seq/seq.hpp>
#include <boost/preprocessor/variadic/size.hpp>
#include <boost/preprocessor/variadic/to_seq.hpp>

#include "gpukernels/util/operation.hpp"
#include "gpukernels/util/type_lists.hpp"

#define VX_INSTANTIATE(Operation, ...) \
  VX_INSTANCES(Operation, __VA_ARGS__) \
  VX_FORCE_INSTANTIATION(Operation, BOOST_PP_VARIADIC_SIZE(__VA_ARGS__))

// Operation::Invoker for every combination of the sequences' members, which may also be constants.
#define VX_INSTANCES(Operation, ...) \
  BOOST_PP_SEQ_FOR_EACH_PRODUCT(VX_DETAIL_INSTANCE, ((Operation))BOOST_PP_VARIADIC_TO_SEQ(__VA_ARGS__))

// The exported _forceInstantiation_, _forceInstantiation2_ or _forceInstantiation3_ of an operation over that
// many lists. The instances are explicit, so all that is left for it to do is to answer that the token
// matches none.
#define VX_FORCE_INSTANTIATION(Operation, lists)                                                    \
  VX_EXPORT bool BOOST_PP_CAT(VX_DETAIL_FORCE_, lists)(::gpuruntime::detail::Opaque&, Operation*) { \
    return false;                                                                                   \
  }

// Without a mark of its own, an instance for a complex type would be as hidden as that type is.
#define VX_DETAIL_INSTANCE(unused, product)    \
  template struct VX_EXPORT BOOST_PP_SEQ_HEAD( \
      product)::Invoker<BOOST_PP_SEQ_ENUM(BOOST_PP_SEQ_TAIL(product))>;
#define VX_DETAIL_FORCE_1 _forceInstantiation_
#define VX_DETAIL_FORCE_2 _forceInstantiation2_
#define VX_DETAIL_FORCE_3 _forceInstantiation3_
