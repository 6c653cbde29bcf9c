// Loads the metadata module and describes a species, as the interpreter would, and shows the error that
// setting a read-only property gets.

#include <iostream>

#include "platform/foundation/exceptions.hpp"
#include "platform/objects/objdict/application.hpp"
#include "platform/runtime/module.hpp"

// Packs two texts into a one-element structure, passes it to the constructor of a class found by
// package and name, and then sets one more property on the object. The module is loaded first and
// stays in scope until the end, as the package is looked up after it.
int main() {
  runtime::Module const module("libsimrunmeta", "libsimrunmeta");

  char const* const names[] = {"Name", "Compartment"};
  auto const fields = matrix::adopt(qxCreateStructMatrix(1, 1, 2, names));
  qxSetField(fields.get(), 0, "Name", qxCreateString("glucose"));
  qxSetField(fields.get(), 0, "Compartment", qxCreateString("cytosol"));

  UDHandle const species = UDApplication::named("Phylax").construct("SpeciesMetadata", {fields.get()});
  species->set("Units", matrix::text("millimole").get());
  // The names come from the class itself, so the list is not limited to what was set above. Each
  // value is read as text.
  for (auto const& property : species->getClass()->getProperties()) {
    std::string const& name = property->getName();
    std::cout << name << ": " << matrix::get_string(species->get(name).get()) << '\n';
  }

  std::cout << "Setting the read-only property Type, refused on purpose:\n";
  try {
    species->set("Type", matrix::text("flux").get());
  } catch (fl::except::IUserException const& error) {
    std::cout << error.what() << '\n';
  }
}
