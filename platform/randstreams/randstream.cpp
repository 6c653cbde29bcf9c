#include "platform/randstreams/randstream.hpp"

randstream::~randstream() = default;

vxutil::contextmgr::ResourceTable<randstream> knownRandstreams;
