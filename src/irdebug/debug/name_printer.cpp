#include "irdebug/debug/name_printer.hpp"

#include <fstream>
#include <iostream>

#include "irdebug/debug/classes.hpp"
#include "platform/codegen/xform/listeners.hpp"
#include "platform/runtime/xfn.hpp"

namespace irdebug::debug {
namespace {

struct CosNamePrinter final : HandleClassInfo<NamePrinter, false> {
  CosNamePrinter() : HandleClassInfo("CGIR Name Printer Service controller.") {}

  void declare(Factory& members) const override {
    members.Constructor();
    members.Constructor<std::string>();
    members.Property("Enabled", &Registerable::enabled, &Registerable::setEnabled);
  }
};

}  // namespace

NamePrinter::NamePrinter() : service_(std::make_unique<CG::NamePrintingService>(std::cout)) {}

NamePrinter::NamePrinter(std::string const& fileName)
    : file_(std::make_unique<std::ofstream>(fileName)),
      service_(std::make_unique<CG::NamePrintingService>(*file_)) {
  if (!*file_)
    xfnPrintf("NamePrinter cannot open '%s' for writing (its output is discarded)\n", fileName.c_str());
}

NamePrinter::~NamePrinter() { setEnabled(false); }

void initCosNamePrinter(vcos::COSPackage* package) { package->addClass(std::make_unique<CosNamePrinter>()); }

}  // namespace irdebug::debug
