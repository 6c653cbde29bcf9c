// How the loops over a full array find the bins of its elements: by counting among few edges, through a
// table of cells, or by the plain search, whichever the call allows and pays for. All three give the same
// bins.
//
// It owns nothing, and may run on several threads at once.

#pragma once

#include <cstddef>
#include <optional>

#include "extensions/binning/bin_search.hpp"
#include "extensions/binning/bin_table.hpp"
#include "extensions/binning/few_edges.hpp"

namespace binning {

template <class T, class E>
struct BinFinder {
  E const* edges;
  std::size_t nBins;
  E binWidth;
  BinTable<E> const* table;  // null if it would not pay
  FewEdges const* few;       // null if the edges do not allow it

  // The ways for a call over `count` elements. The finder points into them.
  struct Ways {
    std::optional<FewEdges> few;
    std::optional<BinTable<E>> table;  // only where counting cannot serve

    Ways(E const* edges, std::size_t nBins, std::size_t count)
        : few(FewEdges::kTakes<T> ? FewEdges::ifFits(edges, nBins) : std::nullopt),
          table(few ? std::nullopt : BinTable<E>::ifWorthIt(edges, nBins, count)) {}
  };

  BinFinder(E const* edges, std::size_t nBins, Ways const& ways)
      : edges(edges),
        nBins(nBins),
        binWidth(uniformBinWidth(edges, nBins)),
        table(ways.table ? &*ways.table : nullptr),
        few(ways.few ? &*ways.few : nullptr) {}

  // Whether the bins come from a table or from counting rather than from the search.
  bool isQuick() const { return table || few; }

  // Calls found(i, bin) for each i in [begin, end), in that order, with the bin of data[i], or with nBins if
  // it lies in no bin.
  template <class Found>
  void forEach(T const* data, std::size_t begin, std::size_t end, bool right, Found&& found) const {
    if constexpr (FewEdges::kTakes<T>) {
      if (few) return few->forEach(data, begin, end, right, found);
    }
    if (table) return table->forEach(data, begin, end, right, found);
    for (std::size_t i = begin; i < end; ++i) {
      std::size_t const bin = fastBinaryBinSearch(data[i], edges, nBins, binWidth, right);
      found(i, bin == kNoBin ? nBins : bin);
    }
  }
};

}  // namespace binning
