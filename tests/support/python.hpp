// Expected values from Python, and the peers of benchmarks.
//
//   test::Python py;
//   py.set("x", values, {3, 4});
//   EXPECT_EQ(sums, py.get<double>("x.sum(axis=0)"));
//
// A program starts one interpreter, when it first needs it. Each Python object is a namespace of its own
// there, in which `np` is NumPy; SciPy can be imported. Arrays travel as bytes in column order, so values
// arrive exactly. An error in Python throws std::runtime_error with the traceback. One thread at a time may
// use Python.

#pragma once

#include <complex>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/arrays/matrix.hpp"

namespace test {

// NumPy's name for an element type. Specialise it for further types.
template <class T>
struct Dtype {
  static_assert(std::is_arithmetic_v<T>);
  static std::string name() {
    char const kind = std::is_same_v<T, bool>       ? 'b'
                      : std::is_floating_point_v<T> ? 'f'
                      : std::is_signed_v<T>         ? 'i'
                                                    : 'u';
    return kind + std::to_string(sizeof(T));
  }
};

template <class T>
struct Dtype<std::complex<T>> {
  static std::string name() { return 'c' + std::to_string(2 * sizeof(T)); }
};

class Python {
 public:
  using Shape = std::vector<std::size_t>;

  Python();
  ~Python();
  Python(Python const&) = delete;
  Python& operator=(Python const&) = delete;

  // Runs statements. Indentation that all lines share is ignored, so a raw string may be indented.
  void run(std::string_view statements);

  // An array from contiguous values; without a shape it has one dimension.
  template <class Values>
  void set(std::string const& name, Values const& values, Shape const& shape = {}) {
    using T = std::remove_cvref_t<decltype(*std::data(values))>;
    setBytes(name, Dtype<T>::name(), shape.empty() ? Shape{std::size(values)} : shape,
             {reinterpret_cast<char const*>(std::data(values)), std::size(values) * sizeof(T)});
  }
  void setBytes(std::string const& name, std::string const& dtype, Shape const& shape,
                std::string_view bytes);
  // A full numeric, logical or char array. Complex integers become complex doubles, characters uint16.
  void setArray(std::string const& name, qxArray const* array);
  void setText(std::string const& name, std::string_view text);

  // The elements of the expression's value, converted to T, in column order.
  template <class T>
  std::vector<T> get(std::string const& expression) {
    std::string const bytes = getBytes(expression, Dtype<T>::name());
    std::vector<std::conditional_t<std::is_same_v<T, bool>, char, T>> values(bytes.size() / sizeof(T));
    if (!values.empty()) std::memcpy(static_cast<void*>(values.data()), bytes.data(), bytes.size());
    return {values.begin(), values.end()};
  }
  template <class T>
  T scalar(std::string const& expression) {
    return get<T>(expression).at(0);
  }
  std::string getBytes(std::string const& expression, std::string const& dtype);
  // The value with its own shape and type; a vector becomes a row.
  matrix::unique_array array(std::string const& expression);
  // A bytes value as it is; str() of anything else, as UTF-8.
  std::string text(std::string const& expression);

  // The shortest of several runs of the statements, in milliseconds, timed inside Python.
  double bestOf(int runs, std::string_view statements);

 private:
  std::string request(std::vector<std::string_view> const& words);

  std::string scope_;
};

}  // namespace test
