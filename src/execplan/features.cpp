/*
 * Defines the two feature flags as objects local to this file and publishes a pointer to each,
 * through which other code asks whether a flag is on.
 */
#include "execplan/features.hpp"

namespace {

constexpr char kCategory[] = "Tessel Engine [Sample Times]";

TsFeature decoupleConstant(
    "DecoupleConstantSampleTimeAndTunableParameters",
    "The value of the 'inline parameters' on the  model will not impact sample time propagation",
    "sampletime/ModelWideEventSampleTime", kCategory, 958278, 0, nullptr);

TsFeature compositeAsGCD(
    "CompositeSampleTimeReportsAsGCD",
    "When the sample time is composite return the GCD of all of the rates in the composite",
    "sampletime/legacy/ConversionUtils", kCategory, 779251, 0, nullptr);

}  // namespace

// A const at namespace scope is local by default; the header's extern declaration makes these
// pointers visible elsewhere.
TsFeature* const TSFEAT_DecoupleConstantSampleTimeAndTunableParameters = &decoupleConstant;
TsFeature* const TSFEAT_CompositeSampleTimeReportsAsGCD = &compositeAsGCD;
