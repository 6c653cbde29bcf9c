// The process's registry of solvers for linearly implicit equations.
//
// A solver library enters itself while it is loaded, by defining a Registration, and must then stay loaded.
// There is no lock: nobody may use the factory while another thread loads such a library.

#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/daekernel/solver/equations.hpp"
#include "platform/daekernel/solver/solver.hpp"

namespace dae::kernel::solver::linearly_implicit {

class VX_EXPORT Factory {
 public:
  // Enters the class under the name ConcreteSolver::NAME. Throws Dae::Factory::NameAlreadyExists, and changes
  // nothing, if the name is taken.
  template <class ConcreteSolver>
  struct Registration {
    Registration() {
      auto const create = [](Equations const& equations) -> Solver* { return new ConcreteSolver(equations); };
      instance().add(ConcreteSolver::NAME, {&ConcreteSolver::staticInfo, create});
    }
  };

  static Factory& instance();

  Factory(Factory const&) = delete;
  Factory& operator=(Factory const&) = delete;

  bool contains(std::string const& name) const { return entries_.contains(name); }

  // Both throw std::invalid_argument for an unknown name.
  util::ObjectInfo const& info(std::string const& name) const;
  std::unique_ptr<Solver> create(std::string const& name, Equations const& equations) const;

 private:
  struct Entry {
    util::ObjectInfo const& (*info)();
    Solver* (*create)(Equations const&);
  };

  Factory() = default;

  void add(std::string const& name, Entry entry);
  Entry const& find(std::string const& name) const;

  std::map<std::string, Entry> entries_;
};

}  // namespace dae::kernel::solver::linearly_implicit
