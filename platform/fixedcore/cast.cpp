/*
 * Checks what a conversion target is built from or changed to. The setters here check before they
 * assign, so a failed call leaves the cast as it was.
 */
#include "platform/fixedcore/cast.hpp"

#include <climits>

#include "platform/fixedcore/checks.hpp"

namespace FXPCORE {

Cast::Cast(fxpDataTypeProp const& type, FxpCoreClientInterface& client, fxpModeRounding_tag rounding,
           fxpModeOverflow_tag overflow)
    : type_(checkedType(type, client)), client_(&client), rounding_(rounding), overflow_(overflow) {
  checkModes(rounding, overflow, client);
  // The fraction length is the negated exponent, and INT_MIN has no negation in an int.
  if (type_.fixedExponent == INT_MIN) fail(client, Error::InvalidFractionLength());
}

void Cast::setWordLength(int wordLength) {
  fxpDataTypeProp changed = type_;
  changed.wordLength = wordLength;
  type_ = checkedType(changed, *client_);
}

void Cast::setFractionLength(int fractionLength) {
  if (fractionLength == INT_MIN) fail(*client_, Error::InvalidFractionLength());
  type_.fixedExponent = -fractionLength;
}

}  // namespace FXPCORE
