/*
 * Holds the one service map that all GLService instantiations share.
 */
#include "platform/graphics/drawutil/service.hpp"

namespace GLServices {

GLServiceBase::~GLServiceBase() = default;

std::map<std::string, std::unique_ptr<GLServiceBase>> GLServiceBase::g_serviceMap;

}  // namespace GLServices
