#include "irdebug/debug/pretty_printer.hpp"

#include "irdebug/debug/choices.hpp"
#include "irdebug/debug/classes.hpp"
#include "platform/foundation/print.hpp"

namespace irdebug::debug {
namespace {

constexpr Choices<CG::PrettyPrintService::Format, 4> kFormats{{"HTML", "TEXT", "CGEL", "DOT"}};

struct CosPrettyPrinter final : HandleClassInfo<PrettyPrinterMI, false> {
  CosPrettyPrinter() : HandleClassInfo("CGIR Pretty Printer Service controller.") {}

  void declare(Factory& members) const override {
    using Self = PrettyPrinterMI;
    members.Constructor();
    members.Superclass(DebugServiceMI::kClassName);
    members.Method("hello", &Self::hello);
    members.Property("PrettyPrintDir", &Self::outputFolderName, kDependent);
    members.Property("StackTraces", &Self::stackTraces, kDependent);
    members.Property("OutputFormat", &Self::outputFormat, &Self::setOutputFormat);
    members.Property("EnabledPrintRoundingOverflow", &Self::printRoundingOverflow,
                     &Self::setPrintRoundingOverflow);
    members.Property("EnabledSanityChecking", &Self::sanityChecking, &Self::setSanityChecking);
    members.Property("VarNameDisambiguation", &Self::varNameDisambiguation, &Self::setVarNameDisambiguation);
    members.Property("GaplessNumbering", &Self::gaplessNumbering, &Self::setGaplessNumbering);
  }
};

struct CosStackTraces final : HandleClassInfo<StackTraces, false> {
  CosStackTraces() : HandleClassInfo("CGIR Stack Trace Tag controller.") {}

  void declare(Factory& members) const override {
    using Self = StackTraces;
    members.Constructor();
    members.Property("TagNodes", &Self::tagNodes, &Self::setTagNodes);
    members.Property("TagConsts", &Self::tagConsts, &Self::setTagConsts);
    members.Property("TagVars", &Self::tagVars, &Self::setTagVars);
    members.Property("TagTypes", &Self::tagTypes, &Self::setTagTypes);
    members.Property("TrackDerivedNodes", &Self::trackDerivedNodes, &Self::setTrackDerivedNodes);
  }
};

}  // namespace

CG::PrettyPrintService& PrettyPrinterMI::serviceSingleton() {
  static auto* const service = new CG::PrettyPrintService(false, false);
  return *service;
}

std::string PrettyPrinterMI::outputFormat() const {
  return kFormats.nameOf(serviceSingleton().outputFormat());
}

void PrettyPrinterMI::setOutputFormat(std::string const& name) {
  if (auto const format = kFormats.find(name)) {
    serviceSingleton().setOutputFormat(*format);
  } else {
    // DOT is accepted, but not advertised.
    utPrintf("%s is not a valid choice, please pick from 'HTML', 'TEXT' or 'CGEL'\n", name.c_str());
  }
}

void initCosPrettyPrinter(vcos::COSPackage* package) {
  package->addClass(std::make_unique<CosPrettyPrinter>());
}

void initCosStackTraces(vcos::COSPackage* package) { package->addClass(std::make_unique<CosStackTraces>()); }

}  // namespace irdebug::debug
