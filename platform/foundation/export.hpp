#pragma once

// Libraries hide every symbol that is not marked with this. A class that is thrown, or cast to, across a
// library boundary needs the mark too.
#define VX_EXPORT __attribute__((visibility("default")))
