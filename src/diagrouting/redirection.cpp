/*
 * Opens a console tap for the lifetime of an object, and closes it only if that object opened it.
 */
#include "diagrouting/redirection.hpp"

#include "diagrouting/messaging_util.hpp"

namespace diagrouting::intf {

using Util = TesselMessagingUtil;

// A redirector that finds the stream already tapped stays inactive, so of two nested ones the
// inner leaves the outer's tap open when it ends.
StreamMessagingRedirector::StreamMessagingRedirector(bool isError, bool inactive)
    : inactive_(!Util::isJVMActive() || inactive ||
                (isError ? Util::isTappingVXStreamError() : Util::isTappingVXStreamInfo())),
      isError_(isError) {
  if (inactive_) return;
  if (isError_) {
    Util::beginTappingVXStreamError();
  } else {
    Util::beginTappingVXStreamInfo();
  }
}

StreamMessagingRedirector::~StreamMessagingRedirector() {
  if (inactive_) return;
  if (isError_) {
    Util::endTappingVXStreamError();
  } else {
    Util::endTappingVXStreamInfo();
  }
}

MVStreamRedirectionDisabler::MVStreamRedirectionDisabler() {
  if (Util::isTappingVXStreamError() || Util::isTappingVXStreamInfo()) defaultSink_.emplace(false);
}

}  // namespace diagrouting::intf
