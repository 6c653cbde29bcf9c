// The operations. Each gets the arguments that follow its name, converts them in order and answers all of its
// outputs. docs/fits.md lists what they take and give.

#pragma once

#include "extensions/fits/arguments.hpp"
#include "extensions/fits/results.hpp"

namespace fitsext {

using Handler = Results(Arguments args);

// Files and header-data units: files.cpp
Handler handle_fits_close_file;
Handler handle_fits_copy_hdu;
Handler handle_fits_create_file;
Handler handle_fits_delete_hdu;
Handler handle_fits_delete_file;
Handler handle_fits_file_mode;
Handler handle_fits_file_name;
Handler handle_fits_get_hdu_num;
Handler handle_fits_get_hdu_type;
Handler handle_fits_get_num_hdus;
Handler handle_fits_movabs_hdu;
Handler handle_fits_movnam_hdu;
Handler handle_fits_movrel_hdu;
Handler handle_fits_open_file;

// Images: images.cpp
Handler handle_fits_create_img;
Handler handle_fits_get_img_size;
Handler handle_fits_get_img_type;
Handler handle_fits_img_compress;
Handler handle_fits_insert_img;
Handler handle_fits_is_compressed_image;
Handler handle_fits_read_subset;
Handler handle_fits_set_bscale;
Handler handle_fits_set_compression_type;
Handler handle_fits_set_hcomp_scale;
Handler handle_fits_set_hcomp_smooth;
Handler handle_fits_set_tile_dim;
Handler handle_fits_write_subset;

// The structure of tables: tables.cpp
Handler handle_fits_create_tbl;
Handler handle_fits_delete_col;
Handler handle_fits_delete_rows;
Handler handle_fits_get_acolparms;
Handler handle_fits_get_bcolparms;
Handler handle_fits_get_col_name;
Handler handle_fits_get_coltype;
Handler handle_fits_get_eqcoltype;
Handler handle_fits_get_num_cols;
Handler handle_fits_get_num_rows;
Handler handle_fits_insert_atbl;
Handler handle_fits_insert_btbl;
Handler handle_fits_insert_col;
Handler handle_fits_insert_rows;
Handler handle_fits_read_atblhdr;
Handler handle_fits_read_btblhdr;
Handler handle_fits_set_tscale;

// The data of columns: column_reading.cpp and column_writing.cpp
Handler handle_fits_read_col;
Handler handle_fits_write_col;

// Keys and records: headers.cpp
Handler handle_fits_delete_key;
Handler handle_fits_delete_record;
Handler handle_fits_get_hdrspace;
Handler handle_fits_read_card;
Handler handle_fits_read_key_dbl;
Handler handle_fits_read_key_dblcmp;
Handler handle_fits_read_key_lnglng;
Handler handle_fits_read_key_str;
Handler handle_fits_read_key_longstr;
Handler handle_fits_read_key_unit;
Handler handle_fits_read_record;
Handler handle_fits_update_key;
Handler handle_fits_write_chksum;
Handler handle_fits_write_comment;
Handler handle_fits_write_date;
Handler handle_fits_write_history;
Handler handle_fits_write_key_unit;

}  // namespace fitsext
