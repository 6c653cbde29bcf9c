// Image HDUs: their creation, their pixels and their compression.

#include <algorithm>
#include <limits>

#include "extensions/fits/errors.hpp"
#include "extensions/fits/guards.hpp"
#include "extensions/fits/header_scan.hpp"
#include "extensions/fits/names.hpp"
#include "extensions/fits/operations.hpp"

namespace fitsext {
namespace {

struct PixelType {
  int equivalentType;
  qxClassID resultClass;
  int datatype;
};

constexpr PixelType kPixelTypes[] = {
    {BYTE_IMG, qxUINT8_CLASS, TBYTE},         {SBYTE_IMG, qxINT8_CLASS, TSBYTE},
    {SHORT_IMG, qxINT16_CLASS, TSHORT},       {USHORT_IMG, qxUINT16_CLASS, TUSHORT},
    {LONG_IMG, qxINT32_CLASS, TINT},          {ULONG_IMG, qxUINT32_CLASS, TUINT},
    {LONGLONG_IMG, qxINT64_CLASS, TLONGLONG}, {FLOAT_IMG, qxSINGLE_CLASS, TFLOAT},
    {DOUBLE_IMG, qxDOUBLE_CLASS, TDOUBLE},
};

PixelType const& pixel_type(fitsfile* file) {
  int equivalentType = 0;
  checked(ffgiet, file, &equivalentType);
  for (PixelType const& type : kPixelTypes) {
    if (type.equivalentType == equivalentType) return type;
  }
  qxErrMsgId(Messages::unrecognizedValue(equivalentType));
}

// The bytes that ffpss reads for one pixel.
std::size_t pixel_size(int datatype) {
  switch (datatype) {
    case TBYTE:
    case TSBYTE: return sizeof(char);
    case TSHORT:
    case TUSHORT: return sizeof(short);
    case TINT:
    case TUINT: return sizeof(int);
    case TLONG:
    case TULONG: return sizeof(long);
    case TLONGLONG:
    case TULONGLONG: return sizeof(long long);
    case TFLOAT: return sizeof(float);
    case TDOUBLE: return sizeof(double);
    default: raise_cfitsio_status(BAD_DATATYPE);
  }
}

std::vector<long long> axis_sizes(fitsfile* file) {
  int count = 0;
  checked(ffgidm, file, &count);
  std::vector<long long> sizes(count);
  if (count != 0) checked(ffgiszll, file, count, sizes.data());
  return sizes;
}

// A box of pixels, with a step along each axis.
struct Subset {
  std::vector<long> fpixel;
  std::vector<long> lpixel;
  std::vector<long> inc;

  // Answers the number of pixels along each axis, after making sure that they all lie in the image: the
  // library would run on into the next row. Whatever of `lpixel` and `inc` reaches no pixel is cut off, so
  // that the library's arithmetic cannot overflow.
  std::vector<qxSize> fit_into(std::vector<long long> const& sizes) {
    require_in_bounds(std::min({fpixel.size(), lpixel.size(), inc.size()}) >= sizes.size());
    std::vector<qxSize> extents;
    for (std::size_t axis = 0; axis < sizes.size(); ++axis) {
      require_in_bounds(1 <= fpixel[axis] && fpixel[axis] <= lpixel[axis] && inc[axis] >= 1);
      long const steps = (lpixel[axis] - fpixel[axis]) / inc[axis];
      lpixel[axis] = fpixel[axis] + steps * inc[axis];
      if (steps == 0) inc[axis] = 1;
      require_in_bounds(lpixel[axis] <= sizes[axis]);
      extents.push_back(steps + 1);
    }
    return extents;
  }
};

bool holds_pixels(qxArray const* data, int datatype, std::vector<qxSize> const& extents) {
  qxSize available = qxGetNumberOfElements(data) * qxGetElementSize(data) / pixel_size(datatype);
  for (qxSize const extent : extents) available /= extent;  // The product of the extents might overflow.
  return available > 0;
}

// The library divides by the size of each axis when it cuts an image into tiles.
void require_tileable(std::vector<long long> const& sizes) {
  if (std::count(sizes.begin(), sizes.end(), 0) != 0) raise_cfitsio_status(BAD_NAXES);
}

Results add_image(decltype(ffcrimll)* routine, Arguments args) {
  fitsfile* const file = unpack_writable_file(args[0]);
  int const bitpix = unpack_int(args[1]);
  std::vector<long> const sizes = unpack_vector(args[2]);
  std::vector<long long> naxes(sizes.begin(), sizes.end());
  // The library accepts 999 axes, but has room for fewer.
  if (naxes.size() > std::size(file->Fptr->imgnaxis)) raise_cfitsio_status(BAD_NAXIS);
  if (file->Fptr->request_compress_type != 0) require_tileable(naxes);
  require_room_to_grow(file);  // The HDUs behind the new image move, or it goes behind the last.
  add_hdu(routine, file, bitpix, list_length(naxes.size()), naxes.data());
  return {};
}

}  // namespace

Results handle_fits_create_img(Arguments args) { return add_image(ffcrimll, args); }

Results handle_fits_insert_img(Arguments args) { return add_image(ffiimgll, args); }

Results handle_fits_get_img_size(Arguments args) {
  std::vector<long long> const sizes = axis_sizes(unpack_fitsfile_pointer(args[0]));
  return {sizes.empty() ? pack_up_empty(qxDOUBLE_CLASS) : pack_up_row(sizes)};
}

Results handle_fits_get_img_type(Arguments args) {
  int bitpix = 0;
  checked(ffgidt, unpack_fitsfile_pointer(args[0]), &bitpix);
  return {pack_up_image_type(bitpix)};
}

Results handle_fits_read_subset(Arguments args) {
  fitsfile* const file = unpack_fitsfile_pointer(args[0]);
  Subset subset{unpack_vector(args[1]), unpack_vector(args[2]), unpack_vector(args[3])};

  std::vector<long long> const sizes = axis_sizes(file);
  PixelType const& type = pixel_type(file);
  std::vector<qxSize> const extents = subset.fit_into(sizes);
  qxArray* const pixels = qxCreateNumericArray(extents.size(), extents.data(), type.resultClass, qxREAL);
  int anyNull = 0;
  checked(ffgsv, file, type.datatype, subset.fpixel.data(), subset.lpixel.data(), subset.inc.data(), nullptr,
          qxGetData(pixels), &anyNull);
  return {pixels};
}

Results handle_fits_write_subset(Arguments args) {
  fitsfile* const file = unpack_writable_file(args[0]);
  qxArray const* const data = args[1];
  require_plain(data);
  int const datatype = unpack_int(args[2]);
  Subset subset{unpack_vector(args[3]), unpack_vector(args[4]), {}};
  subset.inc.assign(subset.fpixel.size(), 1);

  require_in_bounds(holds_pixels(data, datatype, subset.fit_into(axis_sizes(file))));
  // A compressed image's heap grows as its tiles are written, which moves the HDUs that follow.
  if (file->Fptr->compressimg) require_every_hdu_readable(file);
  checked(ffpss, file, datatype, subset.fpixel.data(), subset.lpixel.data(), data_to_write<void>(data));
  return {};
}

Results handle_fits_set_bscale(Arguments args) {
  fitsfile* const file = unpack_fitsfile_pointer(args[0]);
  double const scale = unpack_double(args[1]);
  double const zero = unpack_double(args[2]);

  // ffpscl stores the scaling in the library's description of the image, which a new file does not have yet.
  int type = 0;
  checked(ffghdt, file, &type);
  if (type == IMAGE_HDU && !file->Fptr->tableptr) qxErrMsgId(Messages::invalidPrimaryArray());
  checked(ffpscl, file, scale, zero);
  return {};
}

Results handle_fits_img_compress(Arguments args) {
  fitsfile* const source = unpack_fitsfile_pointer(args[0]);
  fitsfile* const destination = unpack_writable_file(args[1]);
  // The library would take the HDU that it has just begun for the source, and leave the file unreadable.
  if (source == destination) raise_cfitsio_status(SAME_FILE);
  require_tileable(axis_sizes(source));
  require_room_to_grow(destination);
  checked(fits_img_compress, source, destination);
  return {};
}

Results handle_fits_is_compressed_image(Arguments args) {
  int status = 0;
  int const compressed = fits_is_compressed_image(unpack_fitsfile_pointer(args[0]), &status);
  check_cfitsio_status(status);
  return {qxCreateLogicalScalar(compressed != 0)};
}

Results handle_fits_set_compression_type(Arguments args) {
  fitsfile* const file = unpack_writable_file(args[0]);
  checked(fits_set_compression_type, file, unpack_int(args[1]));
  return {};
}

Results handle_fits_set_hcomp_scale(Arguments args) {
  fitsfile* const file = unpack_writable_file(args[0]);
  checked(fits_set_hcomp_scale, file, unpack_single(args[1]));
  return {};
}

Results handle_fits_set_hcomp_smooth(Arguments args) {
  fitsfile* const file = unpack_writable_file(args[0]);
  checked(fits_set_hcomp_smooth, file, unpack_int(args[1]));
  return {};
}

Results handle_fits_set_tile_dim(Arguments args) {
  fitsfile* const file = unpack_writable_file(args[0]);
  std::vector<long> dims = unpack_vector(args[1]);
  // The library keeps the bytes of a tile in an int.
  double tileBytes = sizeof(double);
  for (long const dim : dims) tileBytes *= static_cast<double>(std::max(dim, 1L));
  require_in_bounds(tileBytes <= std::numeric_limits<int>::max());
  checked(fits_set_tile_dim, file, list_length(dims.size()), dims.data());
  return {};
}

}  // namespace fitsext
