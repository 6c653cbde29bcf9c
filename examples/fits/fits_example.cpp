// Writes a small image with a header key, then opens the file again and reads every other pixel.

#include <iostream>

#include "platform/runtime/bundle.hpp"

int main() {
  using matrix::row;
  using matrix::scalar;
  using matrix::text;

  runtime::Bundle fits("fitsext");
  auto const constant = [&](char const* name) { return fits({text("get_constant_value"), text(name)}); };
  auto const first = row({1.0, 1.0});
  // Serves both as the size of the image, 3 by 2, and as its last pixel, since FITS counts pixels
  // from one.
  auto const last = row({3.0, 2.0});

  // The exclamation mark tells CFITSIO to replace an existing file. It is not part of the name, so
  // the file is opened below without it.
  auto file = fits({text("create_file"), text("!sky.fits")});
  fits.call(0, {text("create_img"), file, constant("DOUBLE_IMG"), last});
  fits.call(
      0, {text("write_subset"), file, row({1.5, 2.5, 3.5, 4.5, 5.5, 6.5}), constant("TDOUBLE"), first, last});
  fits.call(0,
            {text("update_key"), file, text("OBJECT"), text("M31"), text("what was observed"), scalar(0.0)});
  fits.call(0, {text("close_file"), file});

  file = fits({text("open_file"), text("sky.fits"), constant("READONLY")});
  std::cout << matrix::get_string(fits({text("read_card"), file, text("OBJECT")}).get()) << '\n';
  // Steps by 2 along the first axis and by 1 along the second. The first axis varies fastest, so
  // this picks 1.5, 3.5, 4.5 and 6.5.
  auto const pixels = fits({text("read_subset"), file, first, last, row({2.0, 1.0})});
  for (double const pixel : matrix::real<double>(pixels.get())) std::cout << pixel << '\n';
  fits.call(0, {text("close_file"), file});
}
