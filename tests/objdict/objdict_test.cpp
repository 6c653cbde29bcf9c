// The older object system, with a class whose native object is one text.

#include "platform/objects/objdict/application.hpp"
#include "tests/support/arrays.hpp"
#include "tests/support/errors.hpp"

namespace {

using matrix::text;

class TextProperty : public UDPropInfoTemplate<UDText> {
 public:
  TextProperty(char const* name, UDAccess denied) : UDPropInfoTemplate("string") {
    setName(name);
    // Takes away the one kind of access that is named and leaves the others as they were.
    setAccess(denied, false);
  }

 private:
  // The note keeps ownership of the array, so the result is good only while the note lives and is
  // not overwritten.
  UDBorrowedValue read(UDText const& note) const override { return note.get(); }
  // Takes over the text that was passed in. std::get throws if the value holds another
  // alternative.
  void write(UDText& note, UDOwnedValue value) const override { note = std::get<UDText>(std::move(value)); }
};

class NoteClass : public UDClass {
 public:
  NoteClass() {
    setName("Note");
    addConstructor(UDMethodSignature());
    addProperty(std::make_unique<TextProperty>("Shown", UDAccess::kExternalSet));
    addProperty(std::make_unique<TextProperty>("Hidden", UDAccess::kGet));
  }

  // The interface gets a bare pointer, which destroyObject has to delete as the same type, UDText.
  UDHandle createClassSpecificObject(UDInterface*) override {
    return std::make_shared<UDInterface>(new UDText, this);
  }

  UDHandle createClassSpecificObject(UDInterface*, qxArray const* const*, int) override { return nullptr; }

  void destroyObject(UDInterface* object) override {
    delete static_cast<UDText*>(object->getObject());
    ++destroyed;
  }

  // Lives in the class and not in the object, so it can still be read once the object is gone.
  int destroyed = 0;
};

TEST(ObjectSystem, DestroysAnObjectWithItsLastHandle) {
  NoteClass notes;
  UDHandle first = notes.construct();
  UDHandle second = first;
  first.reset();
  EXPECT_EQ(notes.destroyed, 0);
  second.reset();
  EXPECT_EQ(notes.destroyed, 1);
}

TEST(ObjectSystem, EnforcesAccessAndTypes) {
  NoteClass notes;
  // Declared after the class, so the handle goes first and destroyObject is called on a class that
  // still exists.
  UDHandle const note = notes.construct();
  // Internal code may set what is closed to external callers. The next line leaves out the access
  // and is refused, so the default counts as external.
  note->set("Shown", text("kept").get(), UDAccess::kInternalSet);
  EXPECT_ERROR_ID(note->set("Shown", text("x").get()), "Vexor:objdict:accessDenied");
  EXPECT_ERROR_ID(note->get("Hidden"), "Vexor:objdict:accessDenied");
  // Just reading is denied for Hidden, so a write gets as far as the check of its type.
  EXPECT_ERROR_ID(note->set("Hidden", matrix::scalar(1.0).get()), "Vexor:objdict:wrongType");
  EXPECT_ERROR_ID(note->set("Hidden", nullptr), "Vexor:objdict:wrongType");
  EXPECT_ERROR_ID(note->get("Other"), "Vexor:objdict:unknownProperty");
  EXPECT_ERROR_ID(UDTypeRepository::getType("other", true), "Vexor:objdict:unknownType");
  // The refused write above must not have changed the text.
  EXPECT_TRUE(test::sameArray(note->get("Shown"), text("kept")));
}

TEST(ObjectSystem, ConstructsByNameWithinOneApplication) {
  UDApplication& office = UDApplication::named("Office");
  // The application takes ownership of the class, and the plain pointer serves to compare
  // identity.
  UDClass* const notes = office.registerClass(std::make_unique<NoteClass>());
  EXPECT_EQ(office.construct("Note")->getClass(), notes);
  EXPECT_ERROR_ID(office.construct("Note", {text("x").get()}), "Vexor:objdict:noConstructor");
  EXPECT_ERROR_ID(office.registerClass(std::make_unique<NoteClass>()), "Vexor:objdict:duplicateClass");
  // Classes are registered per application, so one known to Office is unknown to Home.
  EXPECT_ERROR_ID(UDApplication::named("Home").construct("Note"), "Vexor:objdict:unknownClass");
}

}  // namespace
