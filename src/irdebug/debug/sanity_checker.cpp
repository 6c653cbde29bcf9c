#include "irdebug/debug/sanity_checker.hpp"

#include <cctype>

#include "irdebug/debug/choices.hpp"
#include "irdebug/debug/classes.hpp"
#include "platform/foundation/installation.hpp"
#include "platform/foundation/print.hpp"

namespace irdebug::debug {
namespace {

using Service = CG::SanityCheckService;

constexpr Choices<Service::OutputType, 4> kOutputTypes{
    {"NONE", "SUMMARY", "DETAILS_TO_FILE", "DETAILS_TO_VEXOR"}};

std::string lowerCase(std::string text) {
  for (char& letter : text) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return text;
}

void reportInvalidField(std::string const& field) {
  utPrintf("Invalid field name: %s\n", field.c_str());
  utPrintf("Please choose from the following valid fields:\n");
  for (std::string const& valid : Service::validFields()) utPrintf("  %s\n", valid.c_str());
  utPrintf("(Field names are not case sensitive.)\n");
}

struct CosSanityChecker final : HandleClassInfo<SanityCheckerMI, false> {
  CosSanityChecker() : HandleClassInfo("CGIR Sanity Checker Service controller.") {}

  void declare(Factory& members) const override {
    using Self = SanityCheckerMI;
    members.Superclass(DebugServiceMI::kClassName);
    members.Constructor();
    members.Method("hello", &Self::hello);
    members.Property("OutputType", &Self::outputType, &Self::setOutputType);
    members.Property("WarningThreshold", &Self::warningThreshold, &Self::setWarningThreshold);
    members.Property("ErrorThreshold", &Self::errorThreshold, &Self::setErrorThreshold);
    members.Property("InDataOutDataChecking", &Self::inDataOutDataChecking, &Self::setInDataOutDataChecking);
    members.Property("SelectDetails", &Self::selectDetails, &Self::setSelectDetails);
    members.Property("LineFilter", &Self::lineFilter, &Self::setLineFilter);
    members.Property("Violations", &Self::violations);
    members.Property("AssertOnRecordViolation", &Self::assertOnRecordViolation,
                     &Self::setAssertOnRecordViolation);
    members.Method("clearViolations", &Self::clearViolations);
    members.Method("allCheckIds", &Self::allCheckIds);
  }
};

struct CosSanityViolation final : HandleClassInfo<SanityViolationMI, false> {
  CosSanityViolation() : HandleClassInfo("CGIR Sanity Violation") {}

  void declare(Factory& members) const override {
    using Self = SanityViolationMI;
    members.Superclass(kHeterogeneous);
    members.Constructor();
    members.Property("Testpoint", &Self::testpoint);
    members.Property("Transform", &Self::transform);
    members.Property("FoundWhen", &Self::foundWhen);
    members.Property("CheckId", &Self::checkId);
    members.Property("Severity", &Self::severity);
    members.Property("Message", &Self::message);
    members.Property("NumFailingNodes", &Self::numFailingNodes);
  }
};

}  // namespace

Service& SanityCheckerMI::serviceSingleton() {
  static auto* const service = new Service(false, false, Service::OutputType::kNone);
  return *service;
}

std::string SanityCheckerMI::outputType() const {
  return kOutputTypes.nameOf(serviceSingleton().outputType());
}

void SanityCheckerMI::setOutputType(std::string const& name) {
  if (auto const type = kOutputTypes.find(name)) {
    serviceSingleton().setOutputType(*type);
  } else {
    utPrintf(
        "%s is not a valid choice, please pick from 'NONE', 'SUMMARY', 'DETAILS_TO_FILE' or "
        "'DETAILS_TO_VEXOR'\n",
        name.c_str());
  }
}

void SanityCheckerMI::setSelectDetails(std::vector<std::string> const& fields) {
  for (std::string const& field : fields) {
    std::string const lower = lowerCase(field);
    if (!Service::validFields().contains(lower)) return reportInvalidField(lower);
  }
  serviceSingleton().setSelectDetails(fields);
}

std::vector<std::unique_ptr<SanityViolationMI>> SanityCheckerMI::violations() const {
  std::vector<std::unique_ptr<SanityViolationMI>> found;
  for (Service::ReportRow const& row : serviceSingleton().getDetailedReport()) {
    found.push_back(std::make_unique<SanityViolationMI>(row));
  }
  return found;
}

std::vector<std::string> SanityCheckerMI::allCheckIds() const {
  return CG::ChkIdUniquenessVerifier::allCheckIds(svVexorRoot());
}

void initCosSanityChecker(vcos::COSPackage* package) {
  package->addClass(std::make_unique<CosSanityChecker>());
}

void initCosSanityViolation(vcos::COSPackage* package) {
  package->addClass(std::make_unique<CosSanityViolation>());
}

}  // namespace irdebug::debug
