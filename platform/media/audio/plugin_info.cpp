/*
 * Gives the plug-in interface's vtable a home through its destructor.
 */
#include "platform/media/audio/plugin_info.hpp"

audio::file::PluginInfo::~PluginInfo() = default;
