// The C++ side of qxArray: an owning pointer, typed views of the data, and text.

#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/arrays/array.hpp"
#include "platform/foundation/i18n.hpp"

namespace matrix {

struct array_deleter {
  void operator()(qxArray* array) const { qxDestroyArray(array); }
};

using unique_array = std::unique_ptr<qxArray, array_deleter>;

// Takes an array, or null, away from the host call that made it, so that the pointer may outlive that call.
VX_EXPORT unique_array adopt(qxArray* array);

// Hands an array to the running host call, to be returned or stored. Outside any call it is the caller's.
VX_EXPORT qxArray* to_vexor(unique_array array);

// ---- Text. An empty text gives a 0-by-0 array, any other a row.

VX_EXPORT unique_array create(std::u16string_view text);
inline unique_array create(char16_t const* text, std::size_t count) { return create({text, count}); }
VX_EXPORT unique_array create(std::string_view text, fl::i18n::codecvt_string_to_ustring const& converter);

// All characters in column order. An array that is not char is an error.
VX_EXPORT std::u16string get_ustring(qxArray const* array);
VX_EXPORT std::string get_string(qxArray const* array);
VX_EXPORT std::string get_string(qxArray const* array, fl::i18n::codecvt_ustring_to_string const& converter);

namespace detail {

// An m-by-n cell array, or null if memory has run out.
VX_EXPORT unique_array create_cell(qxSize m, qxSize n);

[[noreturn]] VX_EXPORT void error_wrong_class(qxClassID found, char const* wanted);

template <class T>
constexpr qxClassID class_id_of() {
  if constexpr (std::is_same_v<T, qxLogical>) {
    return qxLOGICAL_CLASS;
  } else if constexpr (std::is_same_v<T, qxChar>) {
    return qxCHAR_CLASS;
  } else if constexpr (std::is_floating_point_v<T>) {
    static_assert(sizeof(T) <= sizeof(double));
    return std::is_same_v<T, double> ? qxDOUBLE_CLASS : qxSINGLE_CLASS;
  } else {
    static_assert(std::is_integral_v<T>);
    int const width = sizeof(T) == 1 ? 0 : sizeof(T) == 2 ? 1 : sizeof(T) == 4 ? 2 : 3;
    return static_cast<qxClassID>(qxINT8_CLASS + 2 * width + std::is_unsigned_v<T>);
  }
}

}  // namespace detail

// ---- Typed access

// The class whose elements are of type T.
template <class T>
inline constexpr qxClassID class_id = detail::class_id_of<std::remove_cv_t<T>>();

namespace detail {

template <class T, class Void>
auto view(qxArray const* array, Void* data) {
  using Element = std::conditional_t<std::is_const_v<Void>, T const, T>;
  if (qxGetClassID(array) != class_id<T>)
    error_wrong_class(qxGetClassID(array), qxClassNameFromID(class_id<T>));
  return std::span<Element>(static_cast<Element*>(data), data ? qxGetStoredCount(array) : 0);
}

}  // namespace detail

// The stored real or imaginary parts, as const as the array. A real array has no imaginary parts. An array of
// another class than T's is an error.
template <class T, class Array>
auto real(Array* array) {
  return detail::view<T>(array, qxGetData(array));
}

template <class T, class Array>
auto imag(Array* array) {
  return detail::view<T>(array, qxGetImagData(array));
}

// Answers visitor(std::type_identity<T>()) for the element type T of a numeric class. Any other is an error.
template <class Visitor>
decltype(auto) visit_numeric(qxClassID id, Visitor&& visitor) {
  switch (id) {
    case qxDOUBLE_CLASS: return visitor(std::type_identity<double>());
    case qxSINGLE_CLASS: return visitor(std::type_identity<float>());
    case qxINT8_CLASS: return visitor(std::type_identity<std::int8_t>());
    case qxUINT8_CLASS: return visitor(std::type_identity<std::uint8_t>());
    case qxINT16_CLASS: return visitor(std::type_identity<std::int16_t>());
    case qxUINT16_CLASS: return visitor(std::type_identity<std::uint16_t>());
    case qxINT32_CLASS: return visitor(std::type_identity<std::int32_t>());
    case qxUINT32_CLASS: return visitor(std::type_identity<std::uint32_t>());
    case qxINT64_CLASS: return visitor(std::type_identity<std::int64_t>());
    case qxUINT64_CLASS: return visitor(std::type_identity<std::uint64_t>());
    default: detail::error_wrong_class(id, "numeric");
  }
}

// The same for numeric, logical and char classes.
template <class Visitor>
decltype(auto) visit_plain(qxClassID id, Visitor&& visitor) {
  if (id == qxLOGICAL_CLASS) return visitor(std::type_identity<qxLogical>());
  if (id == qxCHAR_CLASS) return visitor(std::type_identity<qxChar>());
  return visit_numeric(id, visitor);
}

// ---- Owned arrays from C++ values

// A real array with these dimensions, whose leading elements are `values` and whose others are zero.
template <class T>
unique_array create(std::span<qxSize const> dims, std::span<T const> values) {
  unique_array array = adopt(qxCreateNumericArray(dims.size(), dims.data(), class_id<T>, qxREAL));
  std::span<T> const data = real<T>(array.get());
  for (qxSize i = 0; i < values.size() && i < data.size(); ++i) data[i] = values[i];
  return array;
}

template <class T>
unique_array scalar(T value) {
  qxSize const dims[] = {1, 1};
  return create<T>(dims, {&value, 1});
}

// matrix::row({1.0, 2.0}), or matrix::row<double>(vector).
template <class T>
unique_array row(std::span<T const> values) {
  qxSize const dims[] = {1, values.size()};
  return create<T>(dims, values);
}

template <class T>
unique_array row(std::initializer_list<T> values) {
  return row<T>(std::span(values.begin(), values.size()));
}

// A char row from UTF-8.
inline unique_array text(std::string_view utf8) { return create(fl::i18n::to_ustring(utf8)); }

}  // namespace matrix
