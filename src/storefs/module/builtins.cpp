/*
 * Checks, converts and looks up paths and IRIs on behalf of the interpreter. Each run method takes
 * its single input through onlyInput, turns it into a list of texts with GetPathsOrError, and
 * writes new arrays into call.outputs. The two conversions share convertLocalTexts and differ only
 * in the function they hand it, while PathLookup either prints its matches or returns them. Input
 * of the wrong shape is raised as an error before an output is assigned.
 */
#include "storefs/module/builtins.hpp"

#include "foundation/errors/raise.hpp"
#include "platform/catalogs/datastoremsgs/pathlookup.hpp"
#include "platform/foundation/console.hpp"
#include "storefs/fileutils/lookup.hpp"
#include "storefs/storageutils/storage.hpp"

namespace storefs {
namespace {

namespace iri = fileutils::iri;
using Errors = Vexor::datastoreio::pathlookup;
using Texts = std::vector<std::u16string>;

constexpr int kElementScope = 3;
constexpr int kResultScope = 4;

// The width test refuses character columns: 1 by 5 passes, 5 by 1 does not, and a single
// character, 1 by 1, counts as a row.
bool isCharRow(qxArray const* array) { return qxIsCharVector(array) && qxGetN(array) >= qxGetM(array); }

Texts GetPathsOrError(qxArray const* array) {
  if (isCharRow(array)) return {matrix::get_ustring(array)};
  // A cell needs one dimension of exactly 1. So 1 by 0 gives an empty list, whereas 0 by 0 and 2
  // by 2 raise the error.
  if (!qxIsCell(array) || (qxGetM(array) != 1 && qxGetN(array) != 1)) qxErrMsgId(Errors::invalidFilesInput());

  Texts texts;
  for (qxSize i = 0; i < qxGetNumberOfElements(array); ++i) {
    qxArray const* const element = qxGetCell(array, i);
    if (!isCharRow(element)) qxErrMsgId(Errors::invalidFilesInput());
    texts.push_back(matrix::get_ustring(element));
  }
  return texts;
}

qxArray const* onlyInput(Call const& call) {
  if (call.inputCount < 1) qxErrMsg(qxERR_TOO_FEW_INPUTS);
  if (call.inputCount > 1) qxErrMsg(qxERR_TOO_MANY_INPUTS);
  return call.inputs[0].array();
}

// An array with an element for each text: a column if they came as one, and otherwise a row.
qxArray* createLike(qxArray const* input, Texts const& texts, qxArray* (*create)(qxSize, qxSize)) {
  // A plain character row gives a 1 by 1 result, because it became a list of one text.
  return qxIsCell(input) && qxGetN(input) == 1 ? create(texts.size(), 1) : create(1, texts.size());
}

// `convert` answers nothing for a text that is not local, which then stays as it is.
void convertLocalTexts(Call const& call, std::optional<std::u16string> (*convert)(std::u16string const&)) {
  qxArray const* const input = onlyInput(call);
  Texts const texts = GetPathsOrError(input);
  qxArray* const results = createLike(input, texts, qxCreateCellMatrix);
  // The flags are built only when a second output was asked for; otherwise the null pointer
  // switches off both later uses.
  qxArray* const isLocal = call.outputCount == 2 ? createLike(input, texts, qxCreateLogicalMatrix) : nullptr;
  for (qxSize i = 0; i < texts.size(); ++i) {
    auto const converted = convert(texts[i]);
    qxSetCell(results, i, matrix::to_vexor(matrix::create(converted ? *converted : texts[i])));
    qxSetArrayScope(qxGetCell(results, i), kElementScope);
    if (isLocal) matrix::real<qxLogical>(isLocal)[i] = converted.has_value();
  }

  // With no output requested the first result is still handed back, so a count of 0 becomes 1.
  call.outputCount = std::max(call.outputCount, 1);
  call.outputs[0] = results;
  if (isLocal) call.outputs[1] = isLocal;
}

std::optional<std::u16string> pathOfLocalIRI(std::u16string const& text) {
  auto const parsed = iri::TryParse(text);
  return parsed && iri::IsLocal(*parsed) ? std::optional(parsed->getPath()) : std::nullopt;
}

// Text that does not parse is taken as a local path just as it stands. A local IRI is rebuilt from
// its path, and an IRI of another place gives nothing, so convertLocalTexts copies it and sets its
// flag to false.
std::optional<std::u16string> iriOfLocalText(std::u16string const& text) {
  auto const parsed = iri::TryParse(text);
  if (parsed && !iri::IsLocal(*parsed)) return std::nullopt;
  return iri::FromLocalPath(parsed ? parsed->getPath() : text).toString();
}

std::u16string displayName(vfs::File const& file) {
  vfs::AbsoluteIRI const& location = file.getLocation();
  return iri::IsLocal(location) ? location.getPath() : location.toString();
}

double sizeOf(vfs::File const& file) {
  try {
    return static_cast<double>(file.getAttributes().size);
  } catch (std::exception const&) {
    // A size that cannot be read is reported as -1, so one such file does not end the whole
    // lookup.
    return -1;
  }
}

void lookUpOrRaise(std::u16string const& text, std::vector<vfs::File>& files) {
  try {
    fileutils::LookupPath(text, files);
  } catch (vfs::InvalidIRIException const&) {
    qxErrMsgId(Errors::invalidIRI(fl::i18n::to_string(text)));
  } catch (vfs::UnsupportedIRISchemeException const&) {
    qxErrMsgId(Errors::unsupportedIRIScheme(fl::i18n::to_string(text)));
  } catch (fileutils::FileOrFolderNotFoundException const&) {
    qxErrMsgId(Errors::fileNotFound(fl::i18n::to_string(text)));
  } catch (fileutils::EmptyFolderException const&) {
    qxErrMsgId(Errors::emptyFolder(fl::i18n::to_string(text)));
  } catch (std::exception const&) {
    // Handlers are tried in order, so this general one must stay last and takes what the specific
    // ones above leave.
    qxErrMsgId(Errors::filesystemError(fl::i18n::to_string(text)));
  }
}

void ResolvePathsAndAssignOutput(Texts const& texts, int outputCount, vcos::COSValue* outputs) {
  std::vector<vfs::File> files;
  // One vector is passed for all texts, which counts on LookupPath adding to it. The lookups
  // finish before an array is made, so a failing text raises with the outputs still untouched.
  for (auto const& text : texts) lookUpOrRaise(text, files);

  qxArray* const names = matrix::to_vexor(matrix::detail::create_cell(1, files.size()));
  if (!names) throw fl::except::bad_alloc();
  for (qxSize j = 0; j < files.size(); ++j)
    qxSetCell(names, j, matrix::to_vexor(matrix::create(displayName(files[j]))));
  qxSetArrayScope(names, kResultScope);
  outputs[0] = names;

  if (outputCount == 2) {
    qxArray* const sizes = qxCreateUninitDoubleMatrix(1, files.size(), qxREAL);
    // Element j of both outputs describes files[j], so the two arrays must be filled from the
    // vector in the same order.
    std::transform(files.begin(), files.end(), matrix::real<double>(sizes).begin(), sizeOf);
    outputs[1] = sizes;
  }
}

void PrintFiles(Texts const& texts) {
  services::io::uout out;
  for (auto const& text : texts) {
    // A fresh vector for each text keeps its matches apart from those of the text before. A
    // failure prints a line and the loop goes on, unlike ResolvePathsAndAssignOutput, which stops
    // at the first.
    std::vector<vfs::File> files;
    if (fileutils::SafeLookupPath(text, files)) {
      out << u"'" + text + u"' matches:\n";
      for (auto const& file : files) out << u"    " + displayName(file) + u"\n";
    } else {
      out << u"Error processing path: " + text + u"\n";
    }
  }
}

}  // namespace

void PrepareForHDFS(std::u16string const& text) {
  // Text that does not parse is passed over silently here; reporting it is left to the lookup that
  // follows.
  if (auto const parsed = iri::TryParse(text); parsed && IsHDFSPath(*parsed)) EnsureHadoopDepsLoaded();
}

void IsValidIRI::run(Call const& call) const {
  qxArray const* const input = onlyInput(call);
  Texts const texts = GetPathsOrError(input);
  qxArray* const flags = createLike(input, texts, qxCreateLogicalMatrix);
  std::transform(texts.begin(), texts.end(), matrix::real<qxLogical>(flags).begin(),
                 [](std::u16string const& text) { return iri::TryParse(text).has_value(); });
  call.outputCount = 1;
  call.outputs[0] = flags;
}

void PathLookup::run(Call const& call) const {
  qxArray const* const input = onlyInput(call);
  if (call.outputCount > 2) qxErrMsg(qxERR_TOO_MANY_OUTPUTS);
  Texts const texts = GetPathsOrError(input);
  // This has to come before the lookups, which can resolve an HDFS path only once its provider is
  // registered.
  for (auto const& text : texts) PrepareForHDFS(text);
  if (call.outputCount == 0) {
    PrintFiles(texts);
  } else {
    ResolvePathsAndAssignOutput(texts, call.outputCount, call.outputs);
  }
}

void LocalPathToIRI::run(Call const& call) const { convertLocalTexts(call, iriOfLocalText); }

void IRIToLocalPath::run(Call const& call) const { convertLocalTexts(call, pathOfLocalIRI); }

}  // namespace storefs
