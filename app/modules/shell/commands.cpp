/*
 * Maps each command to its single handler and to its name. Names, enum values and the unowned list
 * all expand from VDK_COMMANDS, so a command added there reaches all three.
 */
#include "modules/shell/commands.h"

#include <stdexcept>

namespace vdk {

const char* CmdName(Cmd c) {
  switch (c) {
#define VDK_COMMAND_NAME(name) \
  case Cmd::name:              \
    return #name;
    VDK_COMMANDS(VDK_COMMAND_NAME)
#undef VDK_COMMAND_NAME
    case Cmd::None:
      break;
  }
  return "";
}

void CommandTable::add(Cmd c, Handler handler) {
  if (c == Cmd::None || !handler)
    throw std::logic_error(std::string("no handler registered for command ") + CmdName(c));
  // emplace leaves an existing entry untouched, so the first owner stays registered when the
  // second one throws.
  if (!handlers_.emplace(c, std::move(handler)).second)
    throw std::logic_error(std::string("a second owner registered command ") + CmdName(c));
}

bool CommandTable::run(Cmd c, int32_t arg) const {
  const auto it = handlers_.find(c);
  // An unowned command is reported by the return value, not by an exception.
  if (it == handlers_.end()) return false;
  it->second(arg);
  return true;
}

std::vector<std::string> CommandTable::unowned() const {
  std::vector<std::string> out;
#define VDK_COMMAND_UNOWNED(name) \
  if (!owned(Cmd::name)) out.emplace_back(#name);
  VDK_COMMANDS(VDK_COMMAND_UNOWNED)
#undef VDK_COMMAND_UNOWNED
  return out;
}

}  // namespace vdk
