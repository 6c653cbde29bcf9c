/*
 * Lets the interpreter open, read and move through one text file by way of a handle object. The
 * class hands each object a ReadableStream of its own, and the method bodies get it back from
 * their first input through GetStreamFromArray. The constructor only gives the stream a file; open
 * must come before the other operations, which go through openStream and raise an error while the
 * stream is closed. Results go back through giveNumber and giveText.
 */
#include "storefs/module/channel.hpp"

#include <limits>

#include "foundation/errors/raise.hpp"
#include "platform/catalogs/datastoremsgs/channel.hpp"
#include "platform/catalogs/datastoremsgs/pathlookup.hpp"
#include "storefs/fileutils/lookup.hpp"
#include "storefs/fileutils/readable_stream.hpp"
#include "storefs/module/builtins.hpp"
#include "storefs/storageutils/storage.hpp"

namespace storefs {
namespace {

using fileutils::ReadableStream;
using Errors = Vexor::datastoreio::channel;

// This must equal the package path and class name under which the class is registered, since it
// serves both as the parameter type in the signatures and as the key to the native data.
constexpr char kChannel[] = "vexor.io.datastore.internal.channel.NativeIRIChannel";

ReadableStream& GetStreamFromArray(qxArray const* array) {
  static vcos::COSNameID const channel(kChannel);
  auto const object = vcos::omGetArrayElement(array, 0);
  void* const native = object ? object->getNativeData(channel) : nullptr;
  if (!native) qxErrMsgId(Errors::channelNotOpen());
  // The cast is valid because allocateInstance made the pointer from a ReadableStream; the two
  // have to change together.
  return *static_cast<ReadableStream*>(native);
}

// The caller picks the message for a closed stream through the template argument: read, skip and
// readupto say that the channel is not open, while close, tell and seek say that it is already
// closed.
template <class Complaint>
ReadableStream& openStream(Call const& call) {
  ReadableStream& stream = GetStreamFromArray(call.inputs[0].array());
  if (!stream.is_open()) qxErrMsgId(Complaint());
  return stream;
}

// For methods called on a channel the count includes the channel itself, so seek with its one
// position asks for 2.
void requireInputs(Call const& call, int count) {
  if (call.inputCount != count) qxErrMsg(qxERR_TOO_MANY_INPUTS);
}

std::u16string charRow(vcos::COSValue value) {
  // Only the height is tested, so an empty 1 by 0 row passes and a 0 by 0 array is refused.
  if (!qxIsChar(value.array()) || qxGetM(value.array()) != 1) qxErrMsg(qxERR_NOT_CHAR_ROW);
  return matrix::get_ustring(value.array());
}

std::uint64_t byteCount(vcos::COSValue value) {
  auto const count = value.as<double>();
  // Written as a negation so that NaN, for which every comparison is false, is refused along with
  // negative numbers.
  if (!(count >= 0)) qxErrMsgId(Errors::invalidByteCount());
  // Converting a double that the integer type cannot hold is undefined, so 2^64 and infinity
  // become the largest count instead. Fractions are cut off: 2.9 gives 2.
  return count < 0x1p64 ? static_cast<std::uint64_t>(count) : std::numeric_limits<std::uint64_t>::max();
}

// Whatever no 64-bit integer holds, NaN too, lies outside the file.
std::int64_t bytePosition(vcos::COSValue value) {
  auto const position = value.as<double>();
  // The cast cuts toward zero, so 7.9 gives 7 and -0.5 gives 0, while -1, NaN and 2^63 all give
  // -1.
  return position > -1 && position < 0x1p63 ? static_cast<std::int64_t>(position) : -1;
}

void giveNumber(Call const& call, double number) {
  call.outputCount = 1;
  call.outputs[0] = qxCreateDoubleScalar(number);
}

void giveText(Call const& call, matrix::unique_array text, std::uint64_t bytes) {
  call.outputCount = std::max(call.outputCount, 1);
  call.outputs[0] = matrix::to_vexor(std::move(text));
  // The byte count is passed separately from the text because the number of characters need not
  // equal the number of bytes read.
  if (call.outputCount == 2) call.outputs[1] = qxCreateDoubleScalar(static_cast<double>(bytes));
}

// A path that stands for several files gives a file that cannot be opened.
vfs::File GetFileFromPath(std::u16string const& path) {
  std::vector<vfs::File> files;
  try {
    fileutils::LookupPath(path, files);
  } catch (vfs::InvalidIRIException const&) {
    qxErrMsgId(Vexor::datastoreio::pathlookup::invalidIRI(fl::i18n::to_string(path)));
  } catch (...) {
    qxErrMsgId(Errors::fileNotFound(fl::i18n::to_string(path)));
  }
  // No match is treated like several: the file gets an empty location, and the constructor itself
  // does not fail.
  return files.size() == 1 ? files.front() : vfs::File(vfs::AbsoluteIRI(), storageutils::GetStorageSystem());
}

struct NativeIRIChannel_Ctor final : NativeMethod {
  NativeIRIChannel_Ctor() : NativeMethod("NativeIRIChannel", {{"any", "Path"}}, {{"NativeIRIChannel", {}}}) {
    // Allows the call without a path, which run answers by leaving the stream without a file.
    signature_->setVariableInputs();
  }

  void run(Call const& call) const override {
    if (call.inputCount == 0) return;
    requireInputs(call, 1);
    std::u16string const path = charRow(call.inputs[0]);
    PrepareForHDFS(path);
    // The object already exists in outputs[0] with its stream allocated, so only the file is set
    // here.
    GetStreamFromArray(call.outputs[0].array()).set_file(GetFileFromPath(path));
  }
};

struct NativeIRIChannel_Open final : NativeMethod {
  NativeIRIChannel_Open() : NativeMethod("open", {{kChannel, "Channel"}}, {}) {}

  void run(Call const& call) const override {
    requireInputs(call, 1);
    ReadableStream& stream = GetStreamFromArray(call.inputs[0].array());
    // Tested outside the try block, so that this error is not reworded as a failure to open.
    if (stream.is_open()) qxErrMsgId(Errors::channelAlreadyOpen());
    try {
      stream.open();
    } catch (std::exception const& error) {
      qxErrMsgId(Errors::channelOpenError(error.what()));
    }
  }
};

struct NativeIRIChannel_Close final : NativeMethod {
  NativeIRIChannel_Close() : NativeMethod("close", {{kChannel, "Channel"}}, {}) {}

  void run(Call const& call) const override {
    requireInputs(call, 1);
    // Closing a second time raises an error instead of passing unnoticed.
    openStream<Errors::channelAlreadyClosed>(call).close();
  }
};

struct NativeIRIChannel_Read final : NativeMethod {
  NativeIRIChannel_Read()
      : NativeMethod("read", {{kChannel, "Channel"}, {"double scalar", "NumberOfBytes"}},
                     {{"any", "CharactersRead"}, {"any", "NumberOfBytesRead"}}) {}

  void run(Call const& call) const override {
    ReadableStream& stream = openStream<Errors::channelNotOpen>(call);
    requireInputs(call, 2);
    std::size_t const n = stream.block_size_for(byteCount(call.inputs[1]));

    // The array has room for kCarriedUnits more than the n passed to do_read, and shrinking n's
    // allowance would let the read run past the end. It is held by an owning pointer, so it is
    // released if do_read throws.
    auto text = matrix::adopt(
        qxCreateUninitNumericMatrix(1, n + ReadableStream::kCarriedUnits, qxCHAR_CLASS, qxREAL));
    std::uint64_t bytesRead = 0;
    std::size_t const units = stream.do_read(matrix::real<qxChar>(text.get()).data(), n, bytesRead);
    // The array is narrowed to what was written: with 5 units read into room for 8 or more, the
    // result is 1 by 5. With none, giveText gets a newly made empty text instead.
    qxSetN(text.get(), units);
    giveText(call, units == 0 ? matrix::create(u"") : std::move(text), bytesRead);
  }
};

struct NativeIRIChannel_Tell final : NativeMethod {
  NativeIRIChannel_Tell() : NativeMethod("tell", {{kChannel, "Channel"}}, {{"any", "Channel position"}}) {}

  void run(Call const& call) const override {
    requireInputs(call, 1);
    giveNumber(call, static_cast<double>(openStream<Errors::channelAlreadyClosed>(call).tell()));
  }
};

struct NativeIRIChannel_Seek final : NativeMethod {
  NativeIRIChannel_Seek() : NativeMethod("seek", {{kChannel, "Channel"}, {"double scalar", "Pos"}}, {}) {}

  void run(Call const& call) const override {
    requireInputs(call, 2);
    // A position outside the range arrives as -1, and the stream decides what to do with it.
    openStream<Errors::channelAlreadyClosed>(call).seek(bytePosition(call.inputs[1]));
  }
};

struct NativeIRIChannel_Skip final : NativeMethod {
  NativeIRIChannel_Skip()
      : NativeMethod("skip", {{kChannel, "Channel"}, {"double scalar", "NumberOfBytes"}},
                     {{"any", "Number of bytes skipped"}}) {}

  void run(Call const& call) const override {
    requireInputs(call, 2);
    ReadableStream& stream = openStream<Errors::channelNotOpen>(call);
    // The answer is the number the stream reports as skipped, not the number asked for.
    giveNumber(call, static_cast<double>(stream.skip(byteCount(call.inputs[1]))));
  }
};

struct NativeIRIChannel_ReadUpto final : NativeMethod {
  NativeIRIChannel_ReadUpto()
      : NativeMethod("readupto", {{kChannel, "Channel"}, {"any", "EOR"}},
                     {{"any", "Chars"}, {"any", "NumBytes"}}) {}

  void run(Call const& call) const override {
    requireInputs(call, 2);
    ReadableStream& stream = openStream<Errors::channelNotOpen>(call);
    std::u16string record;
    // The separator is checked before read_up_to starts, so a bad one raises without consuming
    // input.
    std::uint64_t const bytes = stream.read_up_to(charRow(call.inputs[1]), record);
    giveText(call, matrix::create(record), bytes);
  }
};

}  // namespace

void NativeIRIChannel::initializeClass(vcos::COSClass* theClass, vcos::COSClient const*) {
  theClass->addMethod(std::make_unique<NativeIRIChannel_Ctor>());
  theClass->addMethod(std::make_unique<NativeIRIChannel_Open>());
  theClass->addMethod(std::make_unique<NativeIRIChannel_Close>());
  theClass->addMethod(std::make_unique<NativeIRIChannel_Read>());
  theClass->addMethod(std::make_unique<NativeIRIChannel_Tell>());
  theClass->addMethod(std::make_unique<NativeIRIChannel_Seek>());
  theClass->addMethod(std::make_unique<NativeIRIChannel_Skip>());
  theClass->addMethod(std::make_unique<NativeIRIChannel_ReadUpto>());
}

void* NativeIRIChannel::allocateInstance(vcos::COSInterface*) { return new ReadableStream; }

void NativeIRIChannel::deallocateInstance(vcos::COSInterface*, void* native) {
  // The cast back to the real type is what makes delete run the stream's destructor, which a void
  // pointer would not.
  delete static_cast<ReadableStream*>(native);
}

}  // namespace storefs
