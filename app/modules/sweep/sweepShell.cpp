/*
 * Builds the sweep model on the shell's services, then installs the hooks last, because they hold
 * references to the swp, win and descr members built before.
 */
#include "modules/sweep/sweepShell.h"

#include "modules/sweep/sweepWiring.h"

namespace vdk {

SweepShell::SweepShell(const ShellConfig& config, TextSource* texts, Regional* regional,
                       Support* support)
    : Shell(config, texts, regional, support),
      sampleBlocks(libs),
      swp(SwpPorts::Of(nb), sampleBlocks),
      win(swp, WindowsPorts::Of(nb), lang, msg, this->regional, sb, prj),
      descr(nb, swp) {
  SwWireModel(*this, swp, win, descr);
}

}  // namespace vdk
