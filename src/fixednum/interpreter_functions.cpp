// The interpreter functions without which the classes could not be used: the public faces of the internal
// methods, and the forwarded properties that tell what a number itself holds. A host may replace any of them.

#include <cmath>
#include <map>
#include <sstream>

#include "fixednum/classes.hpp"
#include "fixednum/container.hpp"
#include "platform/arrays/errors.hpp"
#include "platform/runtime/interpreter.hpp"

namespace fixednum {
namespace {

using Arrays = std::span<qxArray const* const>;

[[noreturn]] void raiseNotAvailable(std::string const& member) {
  xfnErrMsgIdAndTxt("Vexor:fixed:notAvailable", "\"%s\" is not available.", member.c_str());
}

// 0 unless the property is a text of digits.
int baseOf(std::string const& property) {
  return property == "bin" ? 2 : property == "oct" ? 8 : property == "dec" ? 10 : property == "hex" ? 16 : 0;
}

// ---- Reading

template <class Mode>
qxArray* modeName(vcos::COSDataTypePtr modes, Mode mode) {
  return matrix::to_vexor(modes->toArray(COSValue::of(mode)));
}

qxArray* getProperty(Arrays inputs) {
  static std::map<std::string_view, qxArray* (*)(Number*)> const getters = {
      {"DataType", [](Number*) { return qxCreateString("Fixed"); }},
      {"DataTypeModeNoWarning",
       [](Number* n) {
         return qxCreateString(n->isBinaryPoint() ? "Fixed-point: binary point scaling"
                                                  : "Fixed-point: slope and bias scaling");
       }},
      {"Scaling", [](Number* n) { return qxCreateString(n->isBinaryPoint() ? "BinaryPoint" : "SlopeBias"); }},
      {"Signedness", [](Number* n) { return qxCreateString(n->isSigned() ? "Signed" : "Unsigned"); }},
      {"SignednessBool", [](Number* n) { return qxCreateLogicalScalar(n->isSigned()); }},
      {"FractionLength", [](Number* n) { return qxCreateDoubleScalar(n->getFractionLength()); }},
      {"Slope",
       [](Number* n) {
         return qxCreateDoubleScalar(std::ldexp(n->getSlopeAdjustmentFactor(), n->getFixedExponent()));
       }},
      {"RoundMode", [](Number* n) { return modeName(Utils::getRoundModeEnum(), n->getRoundMode()); }},
      {"OverflowMode",
       [](Number* n) { return modeName(Utils::getOverflowModeEnum(), n->getOverflowMode()); }},
      {"double", Utils::getQxRWDoubleValues},
      {"data", Utils::getQxRWDoubleValues},
      {"int", Utils::getQxStoredIntegerIntValues},
      {"intarray", Utils::getQxSIArray},
  };
  Number* const number = Utils::getNumberFromQxArray(inputs[0]);
  std::string const name = matrix::get_string(inputs[1]);
  if (int const base = baseOf(name)) return num2Base(*number, base);
  auto const getter = getters.find(name);
  if (getter == getters.end()) raiseNotAvailable(name);
  return getter->second(number);
}

// ---- Writing: each answers the new stored integers.

qxArray* quantized(qxArray const* value, fxpDataTypeProp const& type, fxpModeRounding_tag rounding,
                   fxpModeOverflow_tag overflow) {
  std::unique_ptr<Number> const number(
      Utils::isQxFixedBinaryScaling(value)
          ? new Number(*Utils::getNumberFromQxArray(value), type, rounding, overflow)
          : Utils::createNumberFromQxArrayValue(value, type, rounding, overflow));
  return Utils::getQxSIArray(number.get());
}

std::vector<std::string> wordsOfRow(std::u16string_view characters, std::size_t rows, std::size_t row) {
  std::u16string line;
  for (std::size_t i = row; i < characters.size(); i += rows) line += characters[i];
  std::istringstream stream(fl::i18n::to_string(line));
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// Each row of the text has a row of real elements, with blanks between them.
qxArray* parsed(qxArray const* text, int base, Number const& model) {
  if (!qxIsChar(text)) throwError(fixed::fi::InvalidInputNotString("A list of digits"));
  std::u16string const characters = matrix::get_ustring(text);
  std::size_t const rows = characters.empty() ? 0 : qxGetM(text);
  std::size_t const shape[] = {rows, wordsOfRow(characters, rows, 0).size()};
  Number result = model.zeros(shape, model.getDataType(), false);
  for (std::size_t row = 0; row < rows; ++row) {
    std::vector<std::string> const words = wordsOfRow(characters, rows, row);
    if (words.size() != shape[1]) throwError(fixed::fi::DimAgree());
    for (std::size_t column = 0; column < words.size(); ++column)
      result.setSIFromDigits(row + column * rows, words[column], base);
  }
  return Utils::getQxSIArray(&result);
}

qxArray* setProperty(Arrays inputs) {
  Number const& number = *Utils::getNumberFromQxArray(inputs[0]);
  std::string const name = matrix::get_string(inputs[1]);
  qxArray const* const value = inputs[2];
  if (int const base = baseOf(name)) return parsed(value, base, number);
  if (name == "double" || name == "data")
    return quantized(value, number.getDataType(), number.getRoundMode(), number.getOverflowMode());
  if (name != "int" && name != "intarray") raiseNotAvailable(name);

  if (!qxIsNumeric(value)) throwError(fixed::fi::InvalidInputNotNumeric());
  if (name == "intarray" || wordsPerPart(number) == 1) return qxDuplicateArray(value);
  return quantized(value, {FXP_DT_FIXED, number.isSigned(), number.getWordLength(), 0}, FXP_ROUND_ZERO,
                   FXP_OVERFLOW_WRAP);
}

// ---- The table

runtime::Function withInputs(int count, qxArray* (*body)(Arrays)) {
  return [=](int, qxArray* outputs[], int inputCount, qxArray const* inputs[]) {
    if (inputCount != count) qxErrMsg(inputCount < count ? qxERR_TOO_FEW_INPUTS : qxERR_TOO_MANY_INPUTS);
    outputs[0] = body({inputs, inputs + inputCount});
  };
}

// As the body of a declared method it has the class's rights, and so reaches an internal method.
runtime::Function calling(char const* method) {
  return [=](int, qxArray* outputs[], int inputCount, qxArray const* inputs[]) {
    callInterpreter(method, {outputs, 1}, {inputs, inputs + inputCount});
  };
}

void refuseMethod(int, qxArray*[], int inputCount, qxArray const* inputs[]) {
  if (inputCount < 1) qxErrMsg(qxERR_TOO_FEW_INPUTS);
  raiseNotAvailable(matrix::get_string(inputs[inputCount - 1]));
}

}  // namespace

void defineInterpreterFunctions() {
  std::pair<char const*, runtime::Function> const functions[] = {
      {"fixed.BinaryScaling.divide", calling("divideImpl")},
      {"fixed.BinaryScaling.reinterpretcast", calling("reinterpretcastImpl")},
      {"embedded.fi2.reshape", calling("reshapeImpl")},
      {"fiPropGetImpl", withInputs(2, getProperty)},
      {"fiPropSetImpl", withInputs(3, setProperty)},
      {"fiMethodImpl", refuseMethod},
      {"fimathSetImpl",
       withInputs(3, [](Arrays inputs) -> qxArray* { raiseNotAvailable(matrix::get_string(inputs[1])); })},
  };
  for (auto const& [name, function] : functions) {
    if (!runtime::findFunction(name)) runtime::defineFunction(name, function);
  }
}

}  // namespace fixednum
