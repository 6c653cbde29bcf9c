// dim3 and the two-component types, with the names, sizes and alignments that they have on a GPU.

#pragma once

struct dim3 {
  constexpr dim3(unsigned x = 1, unsigned y = 1, unsigned z = 1) : x(x), y(y), z(z) {}
  unsigned x, y, z;
};

#define VX_TWO_COMPONENTS(Name, Component)     \
  struct alignas(2 * sizeof(Component)) Name { \
    Component x, y;                            \
  }

VX_TWO_COMPONENTS(double2, double);
VX_TWO_COMPONENTS(float2, float);
VX_TWO_COMPONENTS(char2, signed char);
VX_TWO_COMPONENTS(uchar2, unsigned char);
VX_TWO_COMPONENTS(short2, short);
VX_TWO_COMPONENTS(ushort2, unsigned short);
VX_TWO_COMPONENTS(int2, int);
VX_TWO_COMPONENTS(uint2, unsigned);
VX_TWO_COMPONENTS(longlong2, long long);
VX_TWO_COMPONENTS(ulonglong2, unsigned long long);

#undef VX_TWO_COMPONENTS
