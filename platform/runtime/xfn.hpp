// What an extension bundle exports, and what it may ask of the host. Modules use the same services.

#pragma once

#include "platform/arrays/array.hpp"
#include "platform/foundation/export.hpp"

// Each bundle defines this. There is always at least one output slot, and all slots start as null. What is
// stored in them passes to the host; an exception becomes an error in the interpreter.
extern "C" VX_EXPORT void xfnFunction(int outputCount, qxArray* outputs[], int inputCount,
                                      qxArray const* inputs[]);

// These three act on the bundle that is running on this thread.
// Sets the bundle's one handler, which runs before the bundle is unloaded.
VX_EXPORT void xfnAtExit(void (*handler)());
// A bundle is not unloaded while it has been locked more often than unlocked.
VX_EXPORT void xfnLock();
VX_EXPORT void xfnUnlock();

// Prints on the console's output stream, and answers the number of bytes.
[[gnu::format(printf, 1, 2)]] VX_EXPORT int xfnPrintf(char const* pattern, ...);

// Raises an error with an identifier and a text of the caller's own.
[[noreturn, gnu::format(printf, 2, 3)]] VX_EXPORT void xfnErrMsgIdAndTxt(char const* id, char const* pattern,
                                                                         ...);

// Calls an interpreter function and stores `outputCount` new arrays. Answers 0, or 1 for a trapped error.
VX_EXPORT int xfnCallVexor(int outputCount, qxArray* outputs[], int inputCount, qxArray const* const inputs[],
                           char const* name);

// With 0, as at first, errors travel out of this thread's xfnCallVexor; with anything else they are trapped.
VX_EXPORT void xfnSetTrapFlag(int flag);
