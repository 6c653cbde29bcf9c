// The value classes, as other libraries use them. The sanitized build finds what is freed twice or never.

#include "simrunmeta/metadata.hpp"

#include <gtest/gtest.h>

#include "platform/arrays/call_frame.hpp"
#include "platform/foundation/memory.hpp"

namespace {

// The objects own what their raw pointers refer to, so a memberwise copy would free everything
// twice.
static_assert(!std::is_copy_constructible_v<PlxRunMetadata> &&
              !std::is_copy_assignable_v<PlxSpeciesMetadata>);

// The value classes take over the strings they are given and free them later, so a literal cannot
// be passed directly.
char* own(char const* text) { return utStrdup(text); }

// No text may be null, since appending a null pointer to a string is undefined.
std::string joined(std::initializer_list<char const*> texts) {
  std::string result;
  for (char const* const text : texts) result += text;
  return result;
}

TEST(Values, TakeTheirArgumentsInOrder) {
  // Each argument is a different letter, so two that change places show up in the joined text:
  // swapping the middle two would give "acbd".
  PlxSpeciesMetadata const species(own("a"), own("b"), own("c"), own("d"));
  EXPECT_EQ(joined({species.name, species.fullyQualifiedName, species.units, species.compartment}), "abcd");
  PlxParameterMetadata const parameter(own("a"), own("b"), own("c"), own("d"));
  EXPECT_EQ(joined({parameter.name, parameter.fullyQualifiedName, parameter.units, parameter.reaction}),
            "abcd");
  PlxCompartmentMetadata const cell(own("a"), own("b"), own("c"), own("d"));
  EXPECT_EQ(joined({cell.name, cell.fullyQualifiedName, cell.units, cell.owner}), "abcd");

  PlxSensitivityMetadata const s(own("a"), own("b"), own("c"), own("d"), own("e"), own("f"), own("g"),
                                 own("h"), own("i"));
  EXPECT_EQ(joined({s.name, s.outputType, s.outputName, s.outputQualifier, s.inputType, s.inputName,
                    s.inputQualifier, s.units, s.normalization}),
            "abcdefghi");

  // Arrays are told apart by their row counts, 1, 2 and 3, as the strings are by their letters.
  PlxRunMetadata const run(own("a"), 7, qxOnes(1, 1), qxOnes(2, 1), qxOnes(3, 1));
  EXPECT_STREQ(run.name, "a");
  EXPECT_EQ(run.runID, 7);
  EXPECT_EQ(qxGetM(run.configSet), 1);
  EXPECT_EQ(qxGetM(run.parameterSet), 2);
  EXPECT_EQ(qxGetM(run.runtimeInfo), 3);

  PlxSimulationMetadata const sim(own("a"), own("b"), own("c"), qxOnes(1, 1), qxOnes(2, 1), own("d"));
  EXPECT_EQ(joined({sim.name, sim.modelName, sim.modelUUID, sim.simulationType}), "abcd");
  EXPECT_EQ(qxGetM(sim.startTime), 1);
  EXPECT_EQ(qxGetM(sim.finishTime), 2);
}

TEST(Values, KeepAValueThatIsSetAgain) {
  PlxSpeciesMetadata species;
  species.setFullyQualifiedName(own("first"));
  species.setFullyQualifiedName(own("second"));
  // Setting a member to the pointer it already holds must do nothing. Freeing the old value first
  // would leave the member pointing at freed memory, which the comparison below would read and the
  // destructor would free again. The helper on the next line has to keep the same rule.
  species.setFullyQualifiedName(species.fullyQualifiedName);
  strFreeOldTakeNew(species.fullyQualifiedName, species.fullyQualifiedName);
  EXPECT_STREQ(species.fullyQualifiedName, "second");

  PlxSensitivityMetadata sensitivity;
  sensitivity.setNormalization(own("full"));
  EXPECT_STREQ(sensitivity.normalization, "full");

  PlxRunMetadata run;
  run.setConfigSet(qxOnes(1, 1));
  run.setConfigSet(qxOnes(2, 1));
  // The same two cases for arrays: a replaced array is freed, and one set to itself is kept.
  run.setConfigSet(run.configSet);
  qxDestroyOldTakeNew(run.configSet, run.configSet);
  EXPECT_EQ(qxGetM(run.configSet), 2);
}

TEST(Values, KeepArraysBeyondTheHostCallThatMadeThem) {
  std::unique_ptr<PlxRunMetadata> run;
  {
    matrix::CallFrame const call;
    // Both ways in are covered, constructor and setter. Each must take the array out of the
    // frame's care, or the frame would free it on leaving the block. Null strings and arrays are
    // accepted.
    run = std::make_unique<PlxRunMetadata>(nullptr, 0, qxOnes(2, 1), nullptr, nullptr);
    run->setRuntimeInfo(qxOnes(3, 1));
  }
  EXPECT_EQ(qxGetM(run->configSet), 2);
  EXPECT_EQ(qxGetM(run->runtimeInfo), 3);
}

}  // namespace
