// The seven classes, through the object system of the loaded module.

#include <cmath>
#include <limits>

#include "platform/arrays/call_frame.hpp"
#include "platform/objects/objdict/application.hpp"
#include "platform/runtime/module.hpp"
#include "simrunmeta/metadata.hpp"
#include "tests/support/arrays.hpp"
#include "tests/support/errors.hpp"

namespace {

using matrix::scalar;
using matrix::text;
using test::sameArray;
using test::structure;

// What is expected of one class. The tests loop over these rows, so a new class or property needs
// a change in the table only.
struct Class {
  char const* name;
  char const* kind;                 // the value of "Type", if there is that property
  std::vector<char const*> fields;  // the other properties, in order
};

// The order within each field list counts, because it is compared with the order in which the
// class reports its properties.
Class const kClasses[] = {
    {"SpeciesMetadata", "species", {"Name", "Compartment", "Units"}},
    {"ParameterMetadata", "parameter", {"Name", "Reaction", "Units"}},
    {"CompartmentMetadata", "compartment", {"Owner", "Name", "Units"}},
    {"FluxMetadata", "flux", {"Name", "Units"}},
    {"SensitivityMetadata",
     "sensitivity",
     {"Name", "OutputType", "OutputName", "OutputQualifier", "InputType", "InputName", "InputQualifier",
      "Units"}},
    {"RunMetadata", nullptr, {"ConfigSet", "Patch", "RuntimeInfo"}},
    {"SimulationMetadata", nullptr, {"ModelName", "ModelUUID", "SimDate", "SimulationType"}},
};

// These fields take an array of any type and start as a 0-by-0 array; the others hold text and
// start as empty text.
bool holdsArray(std::string_view field) {
  return field == "ConfigSet" || field == "Patch" || field == "RuntimeInfo" || field == "SimDate";
}

// A value that no other field and no other version has.
test::Array sample(std::string const& field, int version) {
  // The micro sign lies outside ASCII, so text that is converted wrongly on its way in or out does
  // not compare equal. sample("Name", 2) is the text "Name µ2", while sample("Patch", 2) is a cell
  // with "Patch µ2" and the number 2.
  auto label = text(field + " \u00B5" + std::to_string(version));
  return holdsArray(field) ? test::cell({label, scalar(version)}) : std::move(label);
}

// Only the first element has values.
test::Array sampleStruct(Class const& c, qxSize elements) {
  auto fields =
      matrix::adopt(qxCreateStructMatrix(elements, 1, static_cast<int>(c.fields.size()), c.fields.data()));
  if (elements > 0) {
    // release() hands each sample over to the struct, which frees it with itself. With two
    // elements the second stays unset, so a constructor that read any but the first would lose the
    // values.
    for (char const* const field : c.fields) qxSetField(fields.get(), 0, field, sample(field, 1).release());
  }
  return fields;
}

// The stored pointer is untyped and is taken as a PlxMetadata*, the base, before the checked cast
// down. A wrong class throws std::bad_cast. The reference is good only as long as the object, so a
// temporary handle serves within one expression.
template <class Value>
Value const& native(UDHandle const& object) {
  return dynamic_cast<Value const&>(*static_cast<PlxMetadata*>(object->getObject()));
}

class Classes : public testing::Test {
 protected:
  UDHandle make(char const* name, test::ArrayRef fields) { return phylax.construct(name, {fields.array}); }

  // Loading the module is what registers the classes, so it must come before any construct.
  // Handles local to a test body are gone before the fixture, and with it the module, is
  // destroyed.
  runtime::Module const module{"libsimrunmeta", "libsimrunmeta"};
  UDApplication& phylax = UDApplication::named("Phylax");
};

TEST_F(Classes, DescribeTheirProperties) {
  for (Class const& c : kClasses) {
    SCOPED_TRACE(c.name);
    UDHandle const object = phylax.construct(c.name);
    UDClass* const description = object->getClass();
    EXPECT_TRUE(description->canOtherClassContainThisClass(description));
    EXPECT_TRUE(description->canThisClassContainOtherClass(description));

    std::vector<std::string> names;
    for (auto const& property : description->getProperties()) {
      // emplace_back returns the string just added, so one statement both records the name and
      // tells "Type" from the metadata fields. Only the latter have a description and may be set
      // internally; none may be given at initialization.
      bool const isField = names.emplace_back(property->getName()) != "Type";
      EXPECT_STREQ(property->getDescription(), isField ? "Generic metadata field" : "");
      EXPECT_FALSE(property->permits(UDAccess::kInit));
      EXPECT_EQ(property->permits(UDAccess::kInternalSet), isField);
    }
    std::vector<std::string> expected(c.fields.begin(), c.fields.end());
    // "Type" comes before all fields, refuses to be set and reads as the fixed kind of the class.
    if (c.kind) {
      expected.insert(expected.begin(), "Type");
      EXPECT_ERROR_ID(object->set("Type", text("other").get()), "Vexor:objdict:accessDenied");
      EXPECT_TRUE(sameArray(object->get("Type"), text(c.kind)));
    }
    EXPECT_EQ(names, expected);
  }
}

TEST_F(Classes, KeepWhatTheyAreBuiltFromAndSetTo) {
  for (Class const& c : kClasses) {
    SCOPED_TRACE(c.name);
    UDHandle object;
    {
      // Arrays made during the call go when the frame ends. The object outlives it, so it must
      // have made its values permanent; otherwise the reads below would touch freed memory.
      matrix::CallFrame const call;
      object = make(c.name, sampleStruct(c, 2));
    }
    for (char const* const field : c.fields) {
      EXPECT_TRUE(sameArray(object->get(field), sample(field, 1)));
      // Each set has a frame of its own, for the same reason. Values are read again only after all
      // fields are set, which also shows that setting one leaves the others alone.
      matrix::CallFrame const call;
      object->set(field, sample(field, 2).get());
    }
    for (char const* const field : c.fields) EXPECT_TRUE(sameArray(object->get(field), sample(field, 2)));
  }
}

TEST_F(Classes, AreEmptyWithoutValues) {
  for (Class const& c : kClasses) {
    // Three ways to give no values: no argument, a struct without any known field, and a struct
    // with the right fields but no elements, where reading element 0 would go out of bounds.
    for (UDHandle const& object : {phylax.construct(c.name), make(c.name, structure({{"Other", text("x")}})),
                                   make(c.name, sampleStruct(c, 0))}) {
      for (char const* const field : c.fields) {
        EXPECT_TRUE(sameArray(object->get(field), holdsArray(field) ? test::array({0, 0}) : text("")))
            << c.name << '.' << field;
      }
    }
  }
  EXPECT_EQ(native<PlxRunMetadata>(phylax.construct("RunMetadata")).runID, 0);
}

TEST_F(Classes, RefuseAnArgumentThatIsNoStruct) {
  for (Class const& c : kClasses) {
    auto const error = test::errorOf([&] { make(c.name, scalar(1.0)); });
    EXPECT_EQ(error.id, "Phylax:PHYLXMETADATA_INVALID_CONSTRUCTOR_STRUCT");
    EXPECT_EQ(error.text, "The input argument must be a Vexor struct.");
    // A single null argument is not the same as no argument: it is refused like a number, whereas
    // constructing without arguments succeeds.
    EXPECT_ERROR_ID(phylax.construct(c.name, {nullptr}), error.id);
  }
}

TEST_F(Classes, FillTheFieldsOfTheValueObject) {
  auto const fields = structure({{"Name", text("n")},
                                 {"Units", scalar(1.0)},
                                 {"Patch", scalar(2.0)},
                                 {"SimDate", scalar(3.0)},
                                 {"FinishDate", scalar(4.0)}});
  UDHandle const flux = make("FluxMetadata", fields);
  // Units is a number here, and a text field takes no number, so it stays null. No field of the
  // struct supplies the qualified name, so that is null as well.
  EXPECT_EQ(native<PlxStateMetadata>(flux).units, nullptr);
  EXPECT_EQ(native<PlxStateMetadata>(flux).fullyQualifiedName, nullptr);

  UDHandle const run = make("RunMetadata", fields);
  // The struct may fill members that are not properties: Name reaches a run although RunMetadata
  // lists no such property. Patch becomes parameterSet, and below SimDate and FinishDate become
  // startTime and finishTime.
  EXPECT_STREQ(native<PlxRunMetadata>(run).name, "n");
  EXPECT_EQ(qxGetScalar(native<PlxRunMetadata>(run).parameterSet), 2);
  EXPECT_EQ(native<PlxRunMetadata>(run).runID, 0);

  UDHandle const simulation = make("SimulationMetadata", fields);
  EXPECT_STREQ(native<PlxSimulationMetadata>(simulation).name, "n");
  EXPECT_EQ(qxGetScalar(native<PlxSimulationMetadata>(simulation).startTime), 3);
  EXPECT_EQ(qxGetScalar(native<PlxSimulationMetadata>(simulation).finishTime), 4);
}

TEST_F(Classes, ReadTheRunIdByValue) {
  using Limits = std::numeric_limits<int>;
  // Fractions are cut toward zero, so -7.9 gives -7, and only the first element of a row counts.
  // Values beyond int stop at its limits: 2 to the power 40 becomes 2147483647. NaN, empty arrays,
  // logicals, text and cells all give 0.
  std::pair<test::Array, int> const cases[] = {
      {scalar(7.9), 7},
      {scalar(-7.9f), -7},
      {matrix::row<std::int8_t>({-3, 4}), -3},
      {scalar(std::uint64_t{1} << 40), Limits::max()},
      {scalar(-INFINITY), Limits::min()},
      {scalar(NAN), 0},
      {test::array({0, 0}), 0},
      {scalar(true), 0},
      {text("7"), 0},
      {test::cell({scalar(7.0)}), 0},
  };
  for (auto const& [value, id] : cases) {
    EXPECT_EQ(native<PlxRunMetadata>(make("RunMetadata", structure({{"RunID", value}}))).runID, id)
        << test::describe(value);
  }
}

TEST_F(Classes, ShareNoDataWithTheCaller) {
  UDHandle const run = phylax.construct("RunMetadata");
  auto const patch = scalar(1.0);
  run->set("Patch", patch.get());
  // Changes the caller's array after the set, and then the array that was read. The stored 1
  // survives both only if the value is copied on the way in and on the way out.
  matrix::real<double>(patch.get())[0] = 2;
  auto const read = run->get("Patch");
  matrix::real<double>(read.get())[0] = 3;
  EXPECT_TRUE(sameArray(run->get("Patch"), scalar(1.0)));
}

}  // namespace
