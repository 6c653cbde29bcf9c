#include "platform/graphics/drawutil/messaging.hpp"

namespace GLIM {

Connection::~Connection() = default;
Payload::~Payload() = default;

void EmitterBase::addConnection(std::shared_ptr<Connection> connection) {
  connections_.push_back(std::move(connection));
}

void EmitterBase::sendPacket(Packet const& packet, SendMode) const {
  // A copy, because a receiver may connect another one.
  auto const connections = connections_;
  for (auto const& connection : connections) packet.payload->deliverTo(*connection);
}

}  // namespace GLIM
