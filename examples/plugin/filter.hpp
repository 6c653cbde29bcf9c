// The interface that the example program and its plug-in library agree on.

#pragma once

struct Filter {
  virtual ~Filter() = default;
  virtual double apply(double sample) const = 0;
};
