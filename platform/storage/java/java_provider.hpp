#pragma once

#include "platform/storage/java/bridge.hpp"
#include "platform/storage/provider.hpp"

namespace storage::javaprovider {

// A provider that forwards the paths of its IRIs to a Java object with these methods:
//
//   long stat(String path)                            a file's size; -1 for nothing, -2 for a folder
//   String[] list(String path)                        names, those of folders ending in '/'
//   byte[] read(String path, long offset, int count)  empty at the end of the file
//
// It takes its own reference to the object, and attaches any thread that calls it for the time of the call.
VX_EXPORT std::unique_ptr<foundation::storage::provider::IProvider> buildProvider(JavaVM* machine,
                                                                                  jobject object);

}  // namespace storage::javaprovider
