/*
 * Keeps one map from a solver's name to the functions that describe and build it, which
 * registrations fill while libraries load and which info and create read through the same lookup,
 * so an unknown name fails alike in both.
 */
#include "platform/daekernel/solver/factory.hpp"

#include <stdexcept>

#include "foundation/errors/exception.hpp"
#include "platform/catalogs/daemsgs/factory.hpp"

namespace dae::kernel::solver::linearly_implicit {

Factory& Factory::instance() {
  // Built on first use, so a registration that runs during static initialisation finds it ready.
  static Factory factory;
  return factory;
}

util::ObjectInfo const& Factory::info(std::string const& name) const { return find(name).info(); }

std::unique_ptr<Solver> Factory::create(std::string const& name, Equations const& equations) const {
  return std::unique_ptr<Solver>(find(name).create(equations));
}

void Factory::add(std::string const& name, Entry entry) {
  if (!entries_.emplace(name, entry).second)
    throw fl::except::Exception(Dae::Factory::NameAlreadyExists(name));
}

Factory::Entry const& Factory::find(std::string const& name) const {
  auto const entry = entries_.find(name);
  if (entry == entries_.end()) throw std::invalid_argument("No solver is named " + name + ".");
  return entry->second;
}

}  // namespace dae::kernel::solver::linearly_implicit
