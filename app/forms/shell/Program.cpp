/*
 * Composes the program's objects around one shell; the presenter starts without a parent and is
 * given the main window once both are built.
 */
#include "forms/shell/Program.h"

namespace vdk {

Program::Program(const ShellConfig& config, bool unattended)
    : shell(config),
      presenter(shell, nullptr, unattended),
      main(shell),
      instrument(shell),
      exports(shell, instrument.files),
      sweeps(shell, instrument.files),
      convert(shell, instrument),
      print(shell, &main),
      editors(shell, instrument, &main),
      presentDialogs(shell),
      remote(shell, instrument) {
  shell.presenter = &presenter;
  presenter.setParent(&main);
}

}  // namespace vdk
