#include "platform/runtime/builtin_indexing.hpp"

#include <cstring>

#include "platform/arrays/errors.hpp"
#include "platform/arrays/objects.hpp"
#include "platform/runtime/interpreter.hpp"
#include "platform/runtime/selection.hpp"

// Both functions run in a call frame, which frees the arrays that they make and do not return.

namespace runtime {
namespace {

// ---- Elements

Shape shapeOf(qxArray const* array) { return {qxGetDimensions(array).begin(), qxGetDimensions(array).end()}; }

bool isFullPlain(qxArray const* array) { return qxGetElementSize(array) > 0 && !qxIsSparse(array); }

bool isEmptyBrackets(qxArray const* array) { return qxIsDouble(array) && shapeOf(array) == Shape{0, 0}; }

[[noreturn]] void raiseUnsupported(std::string const& type, qxArray const* array) {
  raiseIndexError("unsupported",
                  "This use of \"" + type + "\" is not defined for the class " + qxGetClassName(array) + ".");
}

qxArray* createLike(qxArray const* model, Shape const& shape, bool complex) {
  if (!qxIsObject(model)) {
    return qxCreateNumericArray(shape.size(), shape.data(), qxGetClassID(model),
                                complex ? qxCOMPLEX : qxREAL);
  }
  qxArray* const objects = qxCreateObjectArray(shape.size(), shape.data(), qxGetClassName(model));
  if (qxIsHeterogeneous(model)) qxMarkHeterogeneous(objects);
  return objects;
}

// Between arrays of one class. A real element gets the imaginary part 0.
void copyElement(qxArray* to, qxSize toIndex, qxArray const* from, qxSize fromIndex) {
  if (qxIsObject(to)) return qxSetObject(to, toIndex, qxGetObject(from, fromIndex));
  qxSize const size = qxGetElementSize(to);
  auto const copyPart = [&](void* target, void const* source) {
    char* const place = static_cast<char*>(target) + toIndex * size;
    source ? std::memcpy(place, static_cast<char const*>(source) + fromIndex * size, size)
           : std::memset(place, 0, size);
  };
  copyPart(qxGetData(to), qxGetData(from));
  if (qxIsComplex(to)) copyPart(qxGetImagData(to), qxGetImagData(from));
}

// ---- Parentheses

qxArray* extract(qxArray const* array, Extraction const& plan) {
  qxArray* const result = createLike(array, plan.shape, qxIsComplex(array));
  plan.source.forEach([&](qxSize k, qxSize position) { copyElement(result, k, array, position); });
  return result;
}

qxArray* readElements(qxArray const* array, qxArray const* subs) {
  if (!isFullPlain(array) && !qxIsObject(array)) raiseUnsupported("()", array);
  Shape const shape = shapeOf(array);
  return extract(array, planReading(shape, parseSubscripts(subs, shape)));
}

qxArray* assignElements(qxArray const* array, qxArray const* subs, qxArray const* value) {
  for (qxArray const* const side : {array, value}) {
    if (!isFullPlain(side)) raiseUnsupported("()", side);
  }
  Shape const shape = shapeOf(array);
  if (isEmptyBrackets(value)) return extract(array, planDeletion(shape, parseSubscripts(subs, shape)));

  Assignment const plan = planAssignment(shape, parseSubscripts(subs, shape), shapeOf(value));
  qxArray const* const model = isEmptyBrackets(array) ? value : array;
  qxArray* const result = createLike(model, plan.shape, qxIsComplex(array) || qxIsComplex(value));
  qxArray const* const source = qxMustBe(value, qxGetClassID(result));
  qxSize const step = qxIsScalar(source) ? 0 : 1;
  plan.oldElements.forEach([&](qxSize k, qxSize position) { copyElement(result, position, array, k); });
  plan.targets.forEach([&](qxSize k, qxSize position) { copyElement(result, position, source, k * step); });
  return result;
}

// ---- Dots

std::string propertyName(qxArray const* object, qxArray const* subs) {
  if (!qxIsObject(object) || !qxIsScalar(object)) raiseUnsupported(".", object);
  if (!qxIsChar(subs)) raiseIndexError("badSubscript", "The name of a property must be text.");
  return matrix::get_string(subs);
}

qxArray* readProperty(qxArray const* object, qxArray const* subs) {
  std::string const name = propertyName(object, subs);
  if (qxArray* const value = qxGetProperty(object, 0, name.c_str())) return value;
  raiseIndexError("noSuchProperty",
                  std::string("The class ") + qxGetClassName(object) + " has no property \"" + name + "\".");
}

// It changes the input itself: methods that leave a property to "builtin" go on with that input.
qxArray* writeProperty(qxArray const* object, qxArray const* subs, qxArray const* value) {
  qxSetProperty(object, 0, propertyName(object, subs).c_str(), value);
  return qxDuplicateArray(object);
}

// ---- The index struct

struct Level {
  std::string type;
  qxArray const* subs;
};

Level firstLevel(qxArray const* index) {
  bool const hasLevel = qxIsStruct(index) && !qxIsEmpty(index);
  qxArray const* const type = hasLevel ? qxGetField(index, 0, "type") : nullptr;
  qxArray const* const subs = hasLevel ? qxGetField(index, 0, "subs") : nullptr;
  if (!qxIsCharVector(type) || !subs) {
    raiseIndexError("badSubscript", "An index must be a struct with the fields \"type\" and \"subs\".");
  }
  return {matrix::get_string(type), subs};
}

qxArray* laterLevels(qxArray const* index) {
  char const* const fields[] = {"type", "subs"};
  qxSize const count = qxGetNumberOfElements(index) - 1;
  qxArray* const rest = qxCreateStructMatrix(1, count, 2, fields);
  for (qxSize i = 0; i < count; ++i) {
    for (char const* const field : fields)
      qxSetField(rest, i, field, qxDuplicateArray(qxGetField(index, i + 1, field)));
  }
  return rest;
}

void checkInputCount(int given, int wanted) {
  if (given != wanted) qxErrMsg(given < wanted ? qxERR_TOO_FEW_INPUTS : qxERR_TOO_MANY_INPUTS);
}

}  // namespace

void builtinSubsref(int, qxArray* outputs[], int inputCount, qxArray const* inputs[]) {
  checkInputCount(inputCount, 2);
  qxArray const* const array = inputs[0];
  qxArray const* const index = inputs[1];
  auto const [type, subs] = firstLevel(index);
  if (type != "()" && type != ".") raiseUnsupported(type, array);
  qxArray* const value = type == "." ? readProperty(array, subs) : readElements(array, subs);
  outputs[0] = qxIsScalar(index) ? value : matrix::to_vexor(call("subsref", {value, laterLevels(index)}));
}

void builtinSubsasgn(int, qxArray* outputs[], int inputCount, qxArray const* inputs[]) {
  checkInputCount(inputCount, 3);
  qxArray const* const array = inputs[0];
  auto const [type, subs] = firstLevel(inputs[1]);
  if (!qxIsScalar(inputs[1])) raiseIndexError("unsupported", "A chain of indices cannot be assigned to.");
  if (type != "()" && type != ".") raiseUnsupported(type, array);
  outputs[0] = type == "." ? writeProperty(array, subs, inputs[2]) : assignElements(array, subs, inputs[2]);
}

}  // namespace runtime
