// fitsext beside the CFITSIO calls that it makes. Both sides read into memory that they have just allocated.

#include <fitsio.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <numeric>

#include "platform/foundation/memory.hpp"
#include "tests/fits/calls.hpp"
#include "tests/support/benchmark.hpp"
#include "tests/support/files.hpp"
#include "tests/support/peak_memory.hpp"

namespace {

using namespace test::fits;

// Writes a FITS file with an image and two tables, then reads each through the bundle and through
// CFITSIO directly. main checks the bundle's peak memory first, before the direct reads can raise
// it, and then times both sides. CFITSIO's status is passed from call to call: after an error the
// following reads and writes do nothing, so one check at the end covers them all.
constexpr int kSide = 4096;
constexpr int kPixels = kSide * kSide;
constexpr int kRows = 10'000'000;
constexpr int kScaledRows = 5'000'000;

// Memory like that of a host array, so that only the bundle's own work makes the difference.
template <class T>
auto allocate(std::size_t count) {
  // calloc's memory must go back through free, hence the deleter. Pages of a large block are
  // usually supplied on first touch, so that cost falls into the timed read.
  std::unique_ptr<T[], void (*)(void*)> block(static_cast<T*>(std::calloc(count, sizeof(T))), std::free);
  bench::require(block != nullptr, "out of memory");
  fl::adviseHugePages(block.get(), count * sizeof(T));
  return block;
}

// In pieces, to keep the process's peak of memory below that of one result.
void writeSample(std::string const& path) {
  constexpr int kPiece = 10'000;
  std::vector<double> piece(kPiece);
  fitsfile* file = nullptr;
  int status = 0;
  // write gets the first element, counted from 1, and a length; the values count from 0, so
  // element 10,001 holds 10,000. The last piece may be shorter: the image's 16,777,216 pixels end
  // with one of 7,216.
  auto const fill = [&](int count, auto write) {
    for (int done = 0; done < count; done += kPiece) {
      std::iota(piece.begin(), piece.end(), done);
      write(done + 1, std::min(kPiece, count - done));
    }
  };

  long sizes[] = {kSide, kSide};
  char name[] = "x";
  char format[] = "D";
  char* names[] = {name};
  char* formats[] = {format};
  ffinit(&file, path.c_str(), &status);
  ffcrim(file, DOUBLE_IMG, 2, sizes, &status);
  fill(kPixels, [&](int first, int count) { ffpprd(file, 1, first, count, piece.data(), &status); });
  // The image is the file's first unit, this table the second and the scaled one the third. The
  // [T] and [S] suffixes and the moves to units 2 and 3 in main depend on these names and this
  // order.
  ffcrtb(file, BINARY_TBL, kRows, 1, names, formats, nullptr, "T", &status);
  fill(kRows, [&](int first, int count) { ffpcld(file, 1, first, 1, count, piece.data(), &status); });
  ffcrtb(file, BINARY_TBL, kScaledRows, 1, names, formats, nullptr, "S", &status);
  fill(kScaledRows, [&](int first, int count) { ffpcld(file, 1, first, 1, count, piece.data(), &status); });
  // Written after the rows, which therefore hold unscaled numbers. A reader gets 0.5 * stored + 3,
  // so the third row stores 2 and reads as 4.
  ffpkyd(file, "TSCAL1", 0.5, -15, nullptr, &status);
  ffpkyd(file, "TZERO1", 3, -15, nullptr, &status);
  ffclos(file, &status);
  bench::require(status == 0, "cannot write the sample");
}

// Run from the smallest result to the largest, since the peak never falls.
void requireSingleCopy(std::function<void()> const& read, double resultBytes) {
  read();
  // One result and the rest of the process must fit into 1.5 times the result's size; a second
  // full copy would need at least twice that size.
  bench::require(bench::peakResidentBytes() < 1.5 * resultBytes,
                 "reading took memory for a second copy of the data");
}

template <class Ours, class Direct>
void compare(std::string const& name, std::string const& peer, Ours ours, Direct direct) {
  Value const result = ours();
  auto const values = matrix::real<double>(result.get());
  // The block that direct returns is a temporary, which lives until the whole expression ends and
  // so outlasts the comparison.
  bench::require(std::equal(values.begin(), values.end(), direct().get()), name + " differs");

  // In turns, so that a change in the machine's load hits both.
  constexpr int kRuns = 15;
  double oursMs = std::numeric_limits<double>::infinity();
  double peerMs = oursMs;
  for (int run = 0; run < kRuns; ++run) {
    oursMs = std::min(oursMs, bench::bestOf(1, ours));
    peerMs = std::min(peerMs, bench::bestOf(1, direct));
  }
  bench::report("fits", {name + ", 1 thread", peer + ", 1 thread", oursMs, peerMs, 0.9});
}

}  // namespace

int main() {
  test::TempFolder const folder;
  std::string const path = folder / "sample.fits";
  writeSample(path);

  runtime::Bundle bundle("fitsext");
  Value const image = call(bundle, {"open_file", path, READONLY})[0];
  Value const table = call(bundle, {"open_file", path + "[T]", READONLY})[0];
  Value const scaled = call(bundle, {"open_file", path + "[S]", READONLY})[0];
  auto const readImage = [&] {
    return call(bundle, {"read_subset", image, Numbers{1, 1}, Numbers{kSide, kSide}, Numbers{1, 1}})[0];
  };
  // Two outputs are requested and the first is kept. The memory checks below count nine bytes a
  // row: a double and one byte more.
  auto const readColumn = [&] { return call(bundle, {"read_col", table, 1, 1, kRows}, 2)[0]; };
  auto const readScaled = [&] { return call(bundle, {"read_col", scaled, 1, 1, kScaledRows}, 2)[0]; };
  // The results grow from 45 MB through 90 MB to 134 MB. In another order, the peak left by a
  // larger one would fail the check of a smaller one.
  requireSingleCopy(readScaled, kScaledRows * (sizeof(double) + 1));
  requireSingleCopy(readColumn, kRows * (sizeof(double) + 1));
  requireSingleCopy(readImage, kPixels * sizeof(double));

  fitsfile* file = nullptr;
  int status = 0;
  int anyNull = 0;
  ffopen(&file, path.c_str(), READONLY, &status);
  compare("read_subset, 4096x4096 doubles", "ffgsv", readImage, [&] {
    // Serves both as the first pixel and as the step along each axis. The last pixel is inclusive,
    // so the whole image is read.
    long ones[] = {1, 1};
    long last[] = {kSide, kSide};
    auto pixels = allocate<double>(kPixels);
    ffgsv(file, TDOUBLE, ones, last, ones, nullptr, pixels.get(), &anyNull, &status);
    return pixels;
  });
  ffmahd(file, 2, nullptr, &status);
  compare("read_col, 10^7 doubles", "ffgcfd", readColumn, [&] {
    auto values = allocate<double>(kRows);
    // The flags' block is a temporary that is freed when the call ends. It is allocated inside the
    // timed part, as the values are.
    ffgcfd(file, 1, 1, 1, kRows, values.get(), allocate<char>(kRows).get(), &anyNull, &status);
    return values;
  });
  ffmahd(file, 3, nullptr, &status);
  compare("read_col, 5x10^6 scaled doubles", "ffgcfd", readScaled, [&] {
    auto values = allocate<double>(kScaledRows);
    ffgcfd(file, 1, 1, 1, kScaledRows, values.get(), allocate<char>(kScaledRows).get(), &anyNull, &status);
    return values;
  });
  ffclos(file, &status);
  // The direct reads all share this status by reference, so a failure in any timed run shows here.
  bench::require(status == 0, "a direct call failed");
  for (Value const& handle : {image, table, scaled}) call(bundle, {"close_file", handle});
}
