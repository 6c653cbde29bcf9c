#include "platform/arrays/print.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/arrays/matrix.hpp"
#include "platform/foundation/format.hpp"
#include "platform/foundation/print.hpp"

namespace {

// The sign comes from the sign bit, so that -0 reads as such; a NaN has no sign worth showing and reads "+
// nan".
char imaginarySign(double part) { return std::signbit(part) && !std::isnan(part) ? '-' : '+'; }

std::vector<std::string> elementTexts(qxArray const* array) {
  auto const real = matrix::real<double>(array);
  auto const imag = matrix::imag<double>(array);
  std::vector<std::string> texts;
  for (qxSize i = 0; i < real.size(); ++i) {
    texts.push_back(fl::format("%.5g", real[i]));
    if (!imag.empty()) texts.back() += fl::format(" %c %.5gi", imaginarySign(imag[i]), std::abs(imag[i]));
  }
  return texts;
}

void printPageHeading(std::span<qxSize const> pageDims, qxSize page) {
  std::string heading = "(:,:";
  for (qxSize const extent : pageDims) {
    heading += "," + std::to_string(page % extent + 1);
    page /= extent;
  }
  utPrintf("%s) =\n", heading.c_str());
}

}  // namespace

void ioPrintMatrixCompact(qxArray const* array) {
  constexpr std::size_t kGap = 3;
  std::vector<std::string> const texts = elementTexts(array);
  std::size_t width = 0;
  for (std::string const& text : texts) width = std::max(width, text.size() + kGap);

  auto const dims = qxGetDimensions(array);
  qxSize const pageSize = dims[0] * dims[1];
  for (qxSize first = 0; first < texts.size(); first += pageSize) {
    if (dims.size() > 2) printPageHeading(dims.subspan(2), first / pageSize);
    for (qxSize row = 0; row < dims[0]; ++row) {
      std::string line;
      for (qxSize i = first + row; i < first + pageSize; i += dims[0])
        line += std::string(width - texts[i].size(), ' ') + texts[i];
      utPrintf("%s\n", line.c_str());
    }
    utPrintf("\n");
  }
}
