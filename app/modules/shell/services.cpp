/*
 * Expands the port lists into one test per hook and collects the names of the empty ones.
 */
#include "modules/shell/services.h"

namespace vdk {

std::vector<std::string> NbUnwiredHooks(const Neighbours& nb) {
  std::vector<std::string> out;
#define VDK_NEIGHBOUR_UNWIRED(name, ...) \
  if (!nb.name) out.emplace_back(#name);
  VDK_NEIGHBOURS(VDK_NEIGHBOUR_UNWIRED)
#undef VDK_NEIGHBOUR_UNWIRED
  return out;
}

}  // namespace vdk
