#include "irdebug/factory/conversion.hpp"

#include "platform/foundation/exceptions.hpp"

namespace vcos::factory {
namespace {

using HostText = std::unique_ptr<char, void (*)(void*)>;

}  // namespace

COSInterfacePtr firstObject(COSValue array) {
  return qxIsEmpty(array.array()) ? COSInterfacePtr() : omGetArrayElement(array.array(), 0);
}

qxArray* adoptAll(std::vector<std::unique_ptr<Wrappable>> wrappers, char const* className) {
  qxArray* const row = omCreateVCOSMatrix(1, wrappers.size(), className);
  for (std::size_t i = 0; i < wrappers.size(); ++i) {
    auto const one = matrix::adopt(BindingRegistry::adopt(std::move(wrappers[i]), className));
    omSetArrayElement(row, i, omGetArrayElement(one.get(), 0));
  }
  omSetClassOfHeterogeneousArray(row);
  return row;
}

std::string Conversion<std::string>::fromValue(COSValue value) {
  HostText const text(qxArray2String(value.array()), qxFree);
  if (!text) throw fl::except::HostError("Vexor:class:mustBeText", "The value must be a single text.");
  return text.get();
}

COSValue Conversion<std::vector<std::string>>::toValue(std::vector<std::string> const& texts) {
  qxArray* const column = qxCreateCellMatrix(texts.size(), 1);
  for (std::size_t i = 0; i < texts.size(); ++i) qxSetCell(column, i, qxCreateString(texts[i].c_str()));
  return column;
}

std::vector<std::string> Conversion<std::vector<std::string>>::fromValue(COSValue value) {
  qxArray const* const cell = value.array();
  if (!cell) return {};
  if (!qxIsCell(cell)) errorMustBeCellArray();

  std::vector<std::string> texts;
  for (qxSize i = 0; i < qxGetNumberOfElements(cell); ++i) {
    HostText const text(qxArrayToString(qxGetCell(cell, i)), qxFreeEx);
    if (!text) errorMustBeString(i);
    texts.emplace_back(text.get());
  }
  return texts;
}

}  // namespace vcos::factory
