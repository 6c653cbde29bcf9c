#include "platform/engine/executil/hasher.hpp"

#include <boost/crc.hpp>

namespace tsexec::util::crypto {

void Hasher<0>::process(void const* bytes, std::size_t length) {
  boost::crc_32_type crc(remainder_);
  crc.process_bytes(bytes, length);
  remainder_ = crc.get_interim_remainder();
}

std::uint32_t Hasher<0>::value() const { return boost::crc_32_type(remainder_).checksum(); }

}  // namespace tsexec::util::crypto
