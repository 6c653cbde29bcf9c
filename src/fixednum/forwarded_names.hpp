// The members that the interpreter implements, in the order of their registration. Each list calls X(name).

#pragma once

// clang-format off

// ---- embedded.fi2

#define FI_PROPERTIES(X) \
  X(numerictype) X(DataType) X(DataTypeModeNoWarning) X(Scaling) X(Signedness) X(SignednessBool) \
  X(FractionLength) X(Slope)

// Except for Logging, these names stand in FI_METHODS as well. Both lists can be expanded in one
// scope because the FI_ADD macros put different prefixes before the name: isautoscaled becomes
// AbstractFiMethodisautoscaled as a method and AbstractFiReadOnlyNoCopyInvisiblePropisautoscaled
// as an invisible read-only property.
#define FI_INVISIBLE_PROPERTIES(X) \
  X(Logging) X(isautoscaled) X(maxlog) X(minlog)

// Each entry serves twice: FI_ADD_METHOD pastes it into a class name and turns it into the text
// that getName answers, so X(abs) gives AbstractFiMethodabs and "abs". The spelling, case
// included, is therefore what reaches "fiMethodImpl". Entries such as and, or, not, int and double
// are reserved words of C++, so an X can use its argument only with # or ##. A name listed twice
// here would define one class twice in the same scope and fail to compile.
#define FI_METHODS(X) \
  X(abs) X(all) X(and) X(any) X(assignmentquantizer) X(atan2) X(base2num) X(bin) X(bitand) X(bitandreduce) \
  X(bitcmp) X(bitconcat) X(bitget) X(bitor) X(bitorreduce) X(bitreplicate) X(bitrol) X(bitror) X(bitset) \
  X(bitshift) X(bitsliceget) X(bitsll) X(bitsra) X(bitsrl) X(bitxor) X(bitxorreduce) X(buffer) X(cat) \
  X(ceil) X(char) X(colon) X(complex) X(conj) X(conv) X(convergent) X(copy) X(copydata) X(copyprops) \
  X(cos) X(ctranspose) X(data) X(dec) X(diag) X(double) X(end) X(eps) X(eq) X(fieps) X(filter) X(find) \
  X(fix) X(floor) X(fplot) X(full) X(ge) X(getlsb) X(getmsb) X(getqloggerstruct) X(gt) X(hankel) X(hex) \
  X(horzcat) X(imag) X(inspect) X(int) X(storedInteger) X(storedIntegerToDouble) X(int16) X(int32) \
  X(int64) X(int8) X(intarray) X(intmax) X(intmin) X(isautoscaled) X(isboolean) X(iscolumn) X(isdouble) \
  X(isempty) X(isequal) X(isfixed) X(isfloat) X(isnumeric) X(isobject) X(ispropequal) X(isreal) X(isrow) \
  X(isscalar) X(isscaleddouble) X(isscaledtype) X(isscalingbinarypoint) X(isscalingslopebias) \
  X(isscalingunspecified) X(issigned) X(issingle) X(issparse) X(isvector) X(le) X(length) X(logical) \
  X(logreport) X(lowerbound) X(lsb) X(lt) X(max) X(maxlog) X(mean) X(median) X(min) X(minlog) X(minus) \
  X(mod) X(mpower) X(mrdivide) X(mtimes) X(ndgrid) X(ndims) X(ne) X(nearest) X(nmathoperations) \
  X(noperations) X(not) X(noverflows) X(num2base) X(num2sdec) X(numberofelements) X(nunderflows) X(oct) \
  X(or) X(permute) X(plus) X(polar) X(pow2) X(power) X(qpointstr) X(qr) X(quantize) X(quantizenumeric) \
  X(quantizer) X(range) X(rdivide) X(real) X(realabs) X(realmax) X(realmin) X(reinterpretcast) X(repmat) \
  X(rescale) X(resetlog) X(resetlogging) X(round) X(sdec) X(set) X(setElement) X(setQuantizerFromFi) \
  X(shiftdata) X(sign) X(simfi) X(tesselarray) X(sin) X(single) X(size) X(sort) X(sparse) X(sqrt) \
  X(squeeze) X(stripscaling) X(subsasgn) X(subsref) X(sum) X(times) X(toeplitz) X(transpose) X(tril) \
  X(triu) X(uint16) X(uint32) X(uint64) X(uint8) X(uminus) X(unary_max) X(unary_min) X(unshiftdata) \
  X(uplus) X(upperbound) X(vertcat) X(xor) X(datasetbypvpair) X(LastPropertySet)

// These differ from FI_METHODS in how outputs are counted: FI_ADD_PLOT_METHOD derives from
// AbstractFiPlotMethodInterface, which passes a request for no outputs on as it is, while a method
// of the other list raises it to one. The names fplot and polar stand in both lists; their classes
// differ by prefix, but getName answers the same text.
#define FI_PLOT_METHODS(X) \
  X(bar) X(barh) X(clabel) X(comet) X(comet3) X(compass) X(coneplot) X(contour) X(contour3) X(contourc) \
  X(contourf) X(errorbar) X(etreeplot) X(ezcontour) X(ezcontourf) X(ezmesh) X(ezplot) X(ezplot3) \
  X(ezpolar) X(ezsurf) X(ezsurfc) X(feather) X(fplot) X(gplot) X(hist) X(histc) X(line) X(loglog) X(mesh) \
  X(meshc) X(meshz) X(patch) X(pcolor) X(plot) X(plot3) X(plotmatrix) X(plotyy) X(polar) X(quiver) \
  X(quiver3) X(rgbplot) X(ribbon) X(rose) X(scatter) X(scatter3) X(semilogx) X(semilogy) X(slice) X(spy) \
  X(stairs) X(stem) X(stem3) X(streamribbon) X(streamslice) X(streamtube) X(surf) X(surfc) X(surfl) \
  X(surfnorm) X(text) X(treeplot) X(trimesh) X(triplot) X(trisurf) X(voronoi) X(voronoin) X(waterfall) \
  X(xlim) X(ylim) X(zlim)

// ---- fixed.BinaryScaling

// The settings of arithmetic.
#define FI_FIMATH_PROPERTIES(X) \
  X(fimath) X(RoundMode) X(OverflowMode) X(ProductMode) X(ProductWordLength) X(MaxProductWordLength) \
  X(ProductFractionLength) X(ProductFixedExponent) X(ProductSlope) X(ProductSlopeAdjustmentFactor) \
  X(ProductBias) X(SumMode) X(SumWordLength) X(MaxSumWordLength) X(SumFractionLength) X(SumFixedExponent) \
  X(SumSlope) X(SumSlopeAdjustmentFactor) X(SumBias)

// Forms of the value, which can also be written.
#define FI_VALUE_PROPERTIES(X) \
  X(double) X(data) X(int) X(intarray) X(bin) X(oct) X(dec) X(hex)

// clang-format on
