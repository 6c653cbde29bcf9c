// What peers rely on: the schema's numbers and types, the bytes on the wire, and which messages are complete.

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <sstream>

#include "arraywire/arraywire.VexorParams.pb.h"
#include "arraywire/arraywire.VexorResult.pb.h"
#include "tests/support/files.hpp"
#include "tests/support/process.hpp"

namespace {

namespace pb = google::protobuf;
using namespace arraywire;

// Nested messages are found by their dotted name, such as "Vexor_Array.Uint8". An unknown name
// throws, so callers can use the result without a null check.
pb::Descriptor const* typeNamed(std::string const& name) {
  auto const* const type = pb::DescriptorPool::generated_pool()->FindMessageTypeByName("arraywire." + name);
  if (!type) throw std::invalid_argument("no message " + name);
  return type;
}

// A message of a generated class, complete or not, from its text form.
std::unique_ptr<pb::Message> make(std::string const& type, std::string const& text) {
  // New() hands over ownership, which the unique_ptr takes at once.
  std::unique_ptr<pb::Message> message(
      pb::MessageFactory::generated_factory()->GetPrototype(typeNamed(type))->New());
  pb::TextFormat::Parser parser;
  // Without this the parser refuses text that lacks a required field, and the tests of incomplete
  // messages could not build their input.
  parser.AllowPartialMessage(true);
  EXPECT_TRUE(parser.ParseFromString(text, message.get())) << text;
  return message;
}

// Turns hex pairs separated by blanks into raw bytes. They are read as int, because reading into a
// char would take a single character instead of a number.
std::string bytes(std::string const& hex) {
  std::istringstream in(hex);
  std::string result;
  for (int byte; in >> std::hex >> byte;) result += static_cast<char>(byte);
  return result;
}

std::string describe(pb::FieldDescriptor const& field) {
  // A packed field is repeated as well, so packed has to be asked first.
  std::string const label = field.is_packed()     ? "packed"
                            : field.is_repeated() ? "repeated"
                            : field.is_required() ? "required"
                                                  : "optional";
  // message_type() and enum_type() are null for fields of other kinds. type_name() tells fixed32
  // from uint32, which differ on the wire though both are the same C++ type.
  std::string const type = field.message_type() ? field.message_type()->name()
                           : field.enum_type()  ? field.enum_type()->name()
                                                : field.type_name();
  return std::to_string(field.number()) + ' ' + label + ' ' + type + ' ' + field.name();
}

// The fields, the extension ranges, and the extensions that the message declares.
std::string describe(pb::Descriptor const& type) {
  std::string text;
  for (int i = 0; i < type.field_count(); ++i) text += ", " + describe(*type.field(i));
  for (int i = 0; i < type.extension_range_count(); ++i) {
    auto const& range = *type.extension_range(i);
    // The end of a range is exclusive: 1025 is shown as "16 to 1024".
    text += ", " + std::to_string(range.start) + " to " + std::to_string(range.end - 1);
  }
  for (int i = 0; i < type.extension_count(); ++i) text += ", " + describe(*type.extension(i));
  // Drops the leading ", ". A message with no fields, ranges or extensions would leave nothing to
  // drop, and substr would throw.
  return text.substr(2);
}

TEST(Schema, HasTheseFields) {
  // The numeric kinds share one layout: the real parts in field 1, the imaginary parts in field 2.
  auto const numeric = [](std::string const& type) {
    return "1 packed " + type + " elements, 2 packed " + type + " imag_elements";
  };
  // Peers find fields by number and wire type, so changing either here means that old messages are
  // misread or their fields passed over as unknown. Protocol buffers have no 16-bit type, which is
  // why Uint16 and Int16 carry 32-bit varints.
  std::pair<char const*, std::string> const messages[] = {
      {"Vexor_Array",
       "1 required TLType type, 2 packed uint64 dimension, 16 to 1024, 16 optional Uint8 uint8, "
       "17 optional Int8 int8, 18 optional Uint16 uint16, 19 optional Int16 int16, "
       "20 optional Uint32 uint32, 21 optional Int32 int32, 22 optional Uint64 uint64, "
       "23 optional Int64 int64, 24 optional Single single, 25 optional Double tldouble, "
       "26 optional Logical logical, 27 optional Char tlchar, 28 optional Cell cell, "
       "29 optional Struct struct_, 30 optional Sparse sparse"},
      {"Vexor_Array.Uint8", "1 required bytes elements, 2 optional bytes imag_elements"},
      {"Vexor_Array.Int8", "1 required bytes elements, 2 optional bytes imag_elements"},
      {"Vexor_Array.Uint16", numeric("uint32")},
      {"Vexor_Array.Int16", numeric("int32")},
      {"Vexor_Array.Uint32", numeric("fixed32")},
      {"Vexor_Array.Int32", numeric("sfixed32")},
      {"Vexor_Array.Uint64", numeric("uint64")},
      {"Vexor_Array.Int64", numeric("int64")},
      {"Vexor_Array.Single", numeric("float")},
      {"Vexor_Array.Double", numeric("double")},
      {"Vexor_Array.Logical", "1 packed bool elements"},
      {"Vexor_Array.Char", "1 packed uint32 elements"},
      {"Vexor_Array.Cell", "1 repeated Vexor_Array elements"},
      {"Vexor_Array.Struct", "1 repeated string field_names, 2 repeated Vexor_Array elements"},
      {"Vexor_Array.Sparse",
       "1 required SparseType type, 2 packed uint64 ir, 3 packed uint64 jc, 16 to 1024, "
       "16 optional Double tlsparsedouble, 17 optional Logical logical"},
      {"Vexor_Error",
       "1 required string message, 2 optional string identifier, 3 repeated Stack_Frame stack, "
       "4 optional string report"},
      {"Vexor_Error.Stack_Frame", "1 required string file, 2 required string name, 3 required int32 line"},
      {"Vexor_Params", "1 required int32 nargout, 2 repeated Vexor_Array rhs, 16 to 1024"},
      {"Vexor_Result", "1 repeated Vexor_Array lhs, 2 optional Vexor_Error error, 16 to 1024"},
  };
  for (auto const& [name, fields] : messages) EXPECT_EQ(describe(*typeNamed(name)), fields) << name;
  // Schemas import one another by file name, so the name is part of what must stay.
  EXPECT_EQ(Vexor_Array::descriptor()->file()->name(), "arraywire.VexorArray.proto");
}

TEST(Schema, NumbersTheKindsFromZero) {
  std::string kinds;
  // Stops at the first number without a name, so a gap would cut the list short and fail the
  // comparison.
  for (int kind = 0; Vexor_Array::TLType_IsValid(kind); ++kind) kinds += Vexor_Array::TLType_Name(kind) + ' ';
  EXPECT_EQ(
      kinds,
      "UINT8 INT8 UINT16 INT16 UINT32 INT32 UINT64 INT64 SINGLE DOUBLE LOGICAL CHAR STRUCT CELL SPARSE ");
  EXPECT_EQ(Vexor_Array_Sparse::SparseType_Name(1), "LOGICAL");
  EXPECT_FALSE(Vexor_Array_Sparse::SparseType_IsValid(2));
  // An unset enum reads as its first value unless the schema gives a default. DOUBLE is number 9,
  // so this default is stated there.
  EXPECT_EQ(Vexor_Array().type(), Vexor_Array::DOUBLE);
  EXPECT_EQ(Vexor_Array_Sparse().type(), Vexor_Array_Sparse::DOUBLE);
}

// In the second case CA 01 is the tag of extension 25 (25 * 8 + 2 = 202), followed by a length of
// 10, then the packed list of 8 bytes holding 5.0 in little-endian order. The -1 takes ten bytes
// because a negative int32 is extended to 64 bits before it is written as a varint. An empty field
// that is set still appears, as 0A 00.
TEST(Wire, WritesAndReadsTheseBytes) {
  struct {
    char const *type, *text, *hex;
  } const cases[] = {
      {"Vexor_Array", "type: DOUBLE", "08 09"},
      {"Vexor_Array", "type: DOUBLE dimension: [1, 1] [arraywire.Vexor_Array.tldouble] { elements: 5 }",
       "08 09 12 02 01 01 CA 01 0A 0A 08 00 00 00 00 00 00 14 40"},
      {"Vexor_Array", "type: STRUCT [arraywire.Vexor_Array.struct_] {}", "08 0C EA 01 00"},
      {"Vexor_Array", "type: CELL [arraywire.Vexor_Array.cell] {}", "08 0D E2 01 00"},
      {"Vexor_Array.Uint8", "elements: ''", "0A 00"},
      {"Vexor_Array.Int16", "elements: -1", "0A 0A FF FF FF FF FF FF FF FF FF 01"},
      {"Vexor_Array.Char", "elements: 65", "0A 01 41"},
      {"Vexor_Params", "nargout: 0", "08 00"},
      {"Vexor_Result", "", ""},
  };
  for (auto const& [type, text, hex] : cases) {
    SCOPED_TRACE(text);
    auto const written = make(type, text);
    EXPECT_EQ(written->SerializeAsString(), bytes(hex));
    auto const read = make(type, "");
    EXPECT_TRUE(read->ParseFromString(bytes(hex)));
    // Messages have no equality operator, so their text forms are compared.
    EXPECT_EQ(read->DebugString(), written->DebugString());
  }
}

// Each case lacks a required field, some only in a nested message: `error {}` has no message text,
// and the element of the cell has no type.
TEST(Wire, RefusesIncompleteMessages) {
  std::pair<char const*, char const*> const cases[] = {
      {"Vexor_Array", ""},
      {"Vexor_Array", "type: UINT8 [arraywire.Vexor_Array.uint8] {}"},
      {"Vexor_Array", "type: CELL [arraywire.Vexor_Array.cell] { elements {} }"},
      {"Vexor_Array", "type: STRUCT [arraywire.Vexor_Array.struct_] { elements {} }"},
      {"Vexor_Array", "type: SPARSE [arraywire.Vexor_Array.sparse] {}"},
      {"Vexor_Error", "message: 'm' stack { file: 'f' name: 'n' }"},
      {"Vexor_Params", ""},
      {"Vexor_Result", "error {}"},
  };
  for (auto const& [type, text] : cases) {
    SCOPED_TRACE(text);
    auto const message = make(type, text);
    // The partial form writes the message without checking for required fields.
    std::string const wire = message->SerializePartialAsString();
    EXPECT_FALSE(message->ParseFromString(wire));
    // The same bytes are accepted once required fields are not asked for, so the refusal above is
    // not due to malformed bytes.
    EXPECT_TRUE(message->ParsePartialFromString(wire));
  }
}

// Sizes may come one by one (10 02), packed (12 01 03) or mixed; they are joined in order and sent
// as one packed list. Unknown fields are kept and sent after the known ones. An unknown kind such
// as 15 is treated as an unknown field too, which leaves the required type unset and the message
// incomplete.
TEST(Wire, KeepsWhatItDoesNotKnowAndRepacksLists) {
  struct {
    char const *what, *received, *sent;
    bool complete;
  } const cases[] = {
      {"unpacked and packed sizes", "08 09 10 02 12 01 03 10 04", "08 09 12 03 02 03 04", true},
      {"kind 15", "08 0F CA 01 00", "CA 01 00 08 0F", false},
      {"field 3", "18 07 08 09 CA 01 00", "08 09 CA 01 00 18 07", true},
      {"extension 31", "F8 01 07 08 09 CA 01 00", "08 09 CA 01 00 F8 01 07", true},
      {"field 1025", "88 40 07 08 09 CA 01 00", "08 09 CA 01 00 88 40 07", true},
  };
  for (auto const& [what, received, sent, complete] : cases) {
    Vexor_Array array;
    EXPECT_TRUE(array.ParsePartialFromString(bytes(received))) << what;
    EXPECT_EQ(array.IsInitialized(), complete) << what;
    EXPECT_EQ(array.SerializePartialAsString(), bytes(sent)) << what;
  }
}

// Builds `depth` cells, one inside the other, around a bare DOUBLE. Each level sets its type, so
// the message is complete and only its depth can make parsing fail.
std::string nestedCells(int depth) {
  Vexor_Array outermost;
  Vexor_Array* array = &outermost;
  for (int i = 0; i < depth; ++i) {
    array->set_type(Vexor_Array::CELL);
    // The pointer moves on to the new element, which `outermost` owns through the chain of cells.
    array = array->MutableExtension(Vexor_Array::cell)->add_elements();
  }
  array->set_type(Vexor_Array::DOUBLE);
  return outermost.SerializeAsString();
}

TEST(Wire, RefusesTruncationAndDeepNestingButNotBadText) {
  Vexor_Array array;
  // Each cell adds two levels, the Cell and the array in it. 50 cells make 100, the parser's
  // default limit; 51 make 102.
  EXPECT_TRUE(array.ParseFromString(nestedCells(50)));
  EXPECT_FALSE(array.ParseFromString(nestedCells(51)));
  // The field announces 10 bytes and only 4 follow. Even the partial parser refuses that, as the
  // bytes themselves are cut off.
  EXPECT_FALSE(array.ParsePartialFromString(bytes("08 09 CA 01 0A 0A 08 00 00")));

  Vexor_Error error;
  // FF is not valid UTF-8, yet it arrives unchanged, so a reader of `message` cannot count on
  // well-formed text.
  EXPECT_TRUE(error.ParseFromString(bytes("0A 01 FF")));
  EXPECT_EQ(error.message(), "\xFF");
}

TEST(Wire, IsReadByADecoderWithoutTheSchema) {
  Vexor_Params call;
  call.set_nargout(2);
  Vexor_Array& input = *call.add_rhs();
  input.set_type(Vexor_Array::SPARSE);
  auto& sparse = *input.MutableExtension(Vexor_Array::sparse);
  sparse.set_type(Vexor_Array_Sparse::LOGICAL);
  sparse.add_ir(3);
  sparse.MutableExtension(Vexor_Array_Sparse::logical)->add_elements(true);

  test::TempFolder const folder;
  // sh takes the first argument after the script as $0 and the next as $1. The path is thus passed
  // as an argument and needs no quoting of its own, and the shell does the redirection.
  auto const decoded = test::runProgram(
      {"sh", "-c", R"("$0" --decode_raw < "$1")", PROTOC, folder.write("call", call.SerializeAsString())});
  // Without the schema, a packed list looks like a string: the single row index 3 is shown as
  // "\003". The column starts were never set, so no field 3 appears.
  EXPECT_EQ(decoded.out, R"(1: 2
2 {
  1: 14
  30 {
    1: 1
    2: "\003"
    17 {
      1: "\001"
    }
  }
}
)") << decoded.err;
}

}  // namespace
