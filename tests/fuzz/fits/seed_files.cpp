// Writes the seeds of the FITS fuzz target into the folder that it is given: small files of every kind of
// HDU, written by CFITSIO itself, each followed by a few bytes that choose the calls made on it.
//
// The target takes the whole 2880-byte blocks of an input as the file and the rest as its choices, so every
// seed here is a whole file and a tail shorter than a block.

#include <fitsio.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// One file to write: the name is the stem of its output files, and the function adds HDUs to a
// newly created file, leaving the first CFITSIO error in the status.
struct Seed {
  char const* name;
  std::function<void(fitsfile*, int&)> write;
};

// Pixels of the image's own type: the library converts none as it compresses.
template <class T>
void writePixels(fitsfile* file, int& status, int datatype, std::size_t count) {
  std::vector<T> pixels(count);
  // The values stay within 0 to 22, so the cast is exact in every pixel type: pixels 0 to 4 hold
  // 0, 7, 14, 21 and 5.
  for (std::size_t i = 0; i < count; ++i) pixels[i] = static_cast<T>((i * 7) % 23);
  fits_write_img(file, datatype, 1, count, pixels.data(), &status);
}

void writeImage(fitsfile* file, int& status, int bitpix, long width, long height) {
  long axes[] = {width, height};
  // No status is checked between calls in these writers: a CFITSIO routine that is entered with an
  // error status returns at once, so the first error survives until writeSeed looks at it.
  fits_create_img(file, bitpix, 2, axes, &status);
  std::size_t const count = width * height;
  switch (bitpix) {
    case BYTE_IMG: return writePixels<unsigned char>(file, status, TBYTE, count);
    case SHORT_IMG: return writePixels<short>(file, status, TSHORT, count);
    // LONG_IMG stands for 32-bit pixels whatever the size of the platform's long, hence int and
    // TINT.
    case LONG_IMG: return writePixels<int>(file, status, TINT, count);
    case FLOAT_IMG: return writePixels<float>(file, status, TFLOAT, count);
    default: return writePixels<double>(file, status, TDOUBLE, count);
  }
}

void writeCompressed(fitsfile* file, int& status, int algorithm, int bitpix) {
  // A compressed image is stored in a binary table extension, which cannot come first in a file.
  // The primary array without axes takes that place and makes the image the second HDU.
  fits_create_img(file, BYTE_IMG, 0, nullptr, &status);
  // The compression type and tile size are requests kept on the open file and applied to images
  // created later, so both must be set before writeImage.
  fits_set_compression_type(file, algorithm, &status);
  long tile[] = {8, 4};
  // Cuts the 16 by 8 image into four tiles, two along each axis. HCOMPRESS accepts no tile side
  // shorter than 4 pixels.
  fits_set_tile_dim(file, 2, tile, &status);
  writeImage(file, status, bitpix, 16, 8);
}

void writeAsciiTable(fitsfile* file, int& status) {
  char* names[] = {const_cast<char*>("NAME"), const_cast<char*>("COUNT"), const_cast<char*>("FLUX"),
                   const_cast<char*>("ERR")};
  char* forms[] = {const_cast<char*>("A6"), const_cast<char*>("I5"), const_cast<char*>("F8.2"),
                   const_cast<char*>("E12.4")};
  char* units[] = {const_cast<char*>(""), const_cast<char*>(""), const_cast<char*>("Jy"),
                   const_cast<char*>("")};
  // The table is created with no rows and grows as the columns are written.
  fits_create_tbl(file, ASCII_TBL, 0, 4, names, forms, units, "ASCII", &status);
  char const* texts[] = {"one", "three", "seven"};
  int counts[] = {1, -30, 700};
  double values[] = {1.5, -2.25, 1e3};
  fits_write_col(file, TSTRING, 1, 1, 1, 3, const_cast<char**>(texts), &status);
  fits_write_col(file, TINT, 2, 1, 1, 3, counts, &status);
  fits_write_col(file, TDOUBLE, 3, 1, 1, 3, values, &status);
  fits_write_col(file, TDOUBLE, 4, 1, 1, 3, values, &status);
  // In an ASCII table the null marker is text, so this keyword is a string. None of the counts
  // above equals it.
  fits_write_key_str(file, "TNULL2", "-99", "", &status);
}

// Columns of each fixed type, one of them scaled and one with a null value.
void writeBinaryTable(fitsfile* file, int& status) {
  char* names[] = {const_cast<char*>("I"),  const_cast<char*>("J"), const_cast<char*>("E"),
                   const_cast<char*>("D2"), const_cast<char*>("A"), const_cast<char*>("X"),
                   const_cast<char*>("L"),  const_cast<char*>("C")};
  char* forms[] = {const_cast<char*>("1I"), const_cast<char*>("1J"), const_cast<char*>("1E"),
                   const_cast<char*>("2D"), const_cast<char*>("6A"), const_cast<char*>("10X"),
                   const_cast<char*>("1L"), const_cast<char*>("1C")};
  fits_create_tbl(file, BINARY_TBL, 0, 8, names, forms, nullptr, "BINARY", &status);
  // Scaling applies to what is stored: a reader takes a stored 2 in column 3 as 0.5 * 2 + 10 = 11.
  // The negative number of decimals selects the G format with 15 digits.
  fits_write_key_dbl(file, "TSCAL3", 0.5, -15, "", &status);
  fits_write_key_dbl(file, "TZERO3", 10, -15, "", &status);
  // In a binary table the null of an integer column is a stored number, so the keyword is an
  // integer here.
  fits_write_key_lng(file, "TNULL1", -1, "", &status);
  double values[] = {1, 2, 3, 4, 5, 6};
  char const* texts[] = {"a", "bcdef", ""};
  char flags[] = {1, 0, 1};
  // Three numbers fill three rows of the scalar columns. In the complex column 8 each row takes
  // two of them, so they fill row 1 and the real half of row 2.
  for (int column : {1, 2, 3, 8}) fits_write_col(file, TDOUBLE, column, 1, 1, 3, values, &status);
  // Two elements to a row, so six values are needed for the three rows.
  fits_write_col(file, TDOUBLE, 4, 1, 1, 6, values, &status);
  fits_write_col(file, TSTRING, 5, 1, 1, 3, const_cast<char**>(texts), &status);
  // The count is in bits, not rows: the flags go into the first three of the ten bits of row 1.
  fits_write_col(file, TBIT, 6, 1, 1, 3, flags, &status);
  fits_write_col(file, TLOGICAL, 7, 1, 1, 3, flags, &status);
}

void writeVariableTable(fitsfile* file, int& status) {
  char* names[] = {const_cast<char*>("P"), const_cast<char*>("PA"), const_cast<char*>("Q")};
  char* forms[] = {const_cast<char*>("1PJ(3)"), const_cast<char*>("1PA(5)"), const_cast<char*>("1QD(2)")};
  fits_create_tbl(file, BINARY_TBL, 0, 3, names, forms, nullptr, "VARIABLE", &status);
  int numbers[] = {1, 2, 3};
  double reals[] = {0.5, -0.0};
  char const* texts[] = {"hello", "", "xy"};
  // Rows 1 to 3 ask for 1, 2 and 3 integers in column 1 and for 0, 1 and 2 reals in column 3, so
  // the lengths run from empty to the maximum that each format declares.
  for (long row = 1; row <= 3; ++row) {
    fits_write_col(file, TINT, 1, row, 1, row, numbers, &status);
    fits_write_col(file, TDOUBLE, 3, row, 1, row - 1, reals, &status);
  }
  fits_write_col(file, TSTRING, 2, 1, 1, 3, const_cast<char**>(texts), &status);
}

void writeLongKeys(fitsfile* file, int& status) {
  writeImage(file, status, SHORT_IMG, 3, 2);
  fits_write_key_longwarn(file, &status);
  // A header card has 80 characters, so a value of 150 has to run on into CONTINUE cards.
  fits_write_key_longstr(file, "LONGTEXT", std::string(150, 'q').c_str(), "a long text", &status);
  // FITS doubles each quote inside a string value, so the paired quotes here become four in the
  // card.
  fits_update_key_str(file, "QUOTES", "it's ''quoted''", "", &status);
  fits_write_comment(file, "a comment", &status);
  fits_write_history(file, "a history", &status);
  // The smallest positive double, which is subnormal, written with 17 significant digits.
  fits_write_key_dbl(file, "TINY", 4.9e-324, -17, "", &status);
}

void writeEveryKind(fitsfile* file, int& status) {
  writeImage(file, status, SHORT_IMG, 4, 3);
  writeBinaryTable(file, status);
  writeAsciiTable(file, status);
  writeVariableTable(file, status);
  // Requested only now, since it holds for every image created afterwards: the first image stays a
  // plain primary array. With no tile size given, CFITSIO's default applies.
  fits_set_compression_type(file, RICE_1, &status);
  writeImage(file, status, SHORT_IMG, 16, 8);
}

std::vector<Seed> const& seeds() {
  static std::vector<Seed> const list = {
      {"image", [](fitsfile* f, int& s) { writeImage(f, s, SHORT_IMG, 5, 4); }},
      {"scaled_image",
       [](fitsfile* f, int& s) {
         // A single pixel as the primary HDU makes the float image the second one, on which the
         // tails act.
         writeImage(f, s, BYTE_IMG, 1, 1);
         writeImage(f, s, FLOAT_IMG, 6, 3);
         // Added after the pixels, so the stored numbers stay as they are and only their meaning
         // changes: a stored 7 now reads as 2 * 7 - 1 = 13.
         fits_write_key_dbl(f, "BSCALE", 2, -15, "", &s);
         fits_write_key_dbl(f, "BZERO", -1, -15, "", &s);
       }},
      {"rice", [](fitsfile* f, int& s) { writeCompressed(f, s, RICE_1, SHORT_IMG); }},
      {"rice_float", [](fitsfile* f, int& s) { writeCompressed(f, s, RICE_1, FLOAT_IMG); }},
      {"gzip1", [](fitsfile* f, int& s) { writeCompressed(f, s, GZIP_1, LONG_IMG); }},
      {"gzip2", [](fitsfile* f, int& s) { writeCompressed(f, s, GZIP_2, DOUBLE_IMG); }},
      {"plio", [](fitsfile* f, int& s) { writeCompressed(f, s, PLIO_1, SHORT_IMG); }},
      {"hcompress", [](fitsfile* f, int& s) { writeCompressed(f, s, HCOMPRESS_1, SHORT_IMG); }},
      {"ascii_table",
       [](fitsfile* f, int& s) {
         // A table can only be an extension, so an empty primary array precedes it.
         fits_create_img(f, BYTE_IMG, 0, nullptr, &s);
         writeAsciiTable(f, s);
       }},
      {"binary_table",
       [](fitsfile* f, int& s) {
         fits_create_img(f, BYTE_IMG, 0, nullptr, &s);
         writeBinaryTable(f, s);
       }},
      {"variable_table",
       [](fitsfile* f, int& s) {
         fits_create_img(f, BYTE_IMG, 0, nullptr, &s);
         writeVariableTable(f, s);
       }},
      {"long_keys", writeLongKeys},
      {"every_kind", writeEveryKind},
  };
  return list;
}

// Tails that make a few calls on the second HDU: moves, key updates and deletions, reads.
std::vector<std::string> const kTails = {"", std::string("\x01\x35\x02\x07\x10\x03", 6),
                                         std::string("\x02\x07\x00\x12\x09\x21\x35\x02\x08\x00\x02", 11)};

// Lets CFITSIO write a temporary file, takes its bytes into memory, and writes them once per tail:
// "image" yields image_0, image_1 and image_2. Returns false after reporting a CFITSIO error.
bool writeSeed(std::filesystem::path const& folder, Seed const& seed) {
  std::filesystem::path const path = folder / (std::string(seed.name) + ".fits");
  // A failed run leaves its temporary file behind, and fits_create_file refuses to overwrite an
  // existing one.
  std::filesystem::remove(path);
  fitsfile* file = nullptr;
  int status = 0;
  fits_create_file(&file, path.c_str(), &status);
  if (status == 0) seed.write(file, status);
  // Closing completes the file on disk, so it must come before the bytes are read, and its own
  // errors are caught by the check below.
  fits_close_file(file, &status);
  if (status != 0) {
    char text[FLEN_STATUS];
    fits_get_errstatus(status, text);
    std::fprintf(stderr, "seed %s: %s\n", seed.name, text);
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::string const bytes{std::istreambuf_iterator<char>(in), {}};
  in.close();
  std::filesystem::remove(path);
  for (std::size_t i = 0; i < kTails.size(); ++i) {
    std::ofstream out(folder / (std::string(seed.name) + "_" + std::to_string(i)), std::ios::binary);
    // Writes the full length of the string, so the zero bytes inside a tail are kept.
    out << bytes << kTails[i];
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  std::filesystem::path const folder = argv[1];
  std::filesystem::create_directories(folder);
  bool written = true;
  // The call stands left of the && so that a failed seed does not stop the later ones from being
  // written.
  for (Seed const& seed : seeds()) written = writeSeed(folder, seed) && written;
  return written ? EXIT_SUCCESS : EXIT_FAILURE;
}
