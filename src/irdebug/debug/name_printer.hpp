// The controller of a name-printing service of its own.

#pragma once

#include <iosfwd>
#include <memory>

#include "irdebug/debug/registerable.hpp"

namespace irdebug::debug {

class NamePrinter final : public Registerable {
 public:
  static constexpr char kClassName[] = "internal.cgir.NamePrinter";

  // On the standard output.
  NamePrinter();
  // On a file, which is made or emptied. If it cannot be opened, a line says so and the output is discarded.
  explicit NamePrinter(std::string const& fileName);
  ~NamePrinter() override;

  CG::Service* service() const override { return service_.get(); }

 private:
  std::unique_ptr<std::ofstream> const file_;
  std::unique_ptr<CG::Service> const service_;
};

}  // namespace irdebug::debug
