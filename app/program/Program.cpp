/*
 * Builds the program's areas over one shell, in the order the header declares them, then links the
 * parts that need each other.
 */
#include "program/Program.h"

namespace vdk {

Program::Program(const ShellConfig& config, bool unattended)
    : shell(config),
      presenter(shell, nullptr, unattended),
      main(shell),
      instrument(shell),
      screens(shell, main.windowHost(), instrument),
      exports(shell, instrument.files),
      sweeps(shell, instrument.files),
      convert(shell, instrument.model, instrument.files),
      print(shell, &main),
      editors(shell, instrument, &main),
      presentDialogs(shell),
      remote(shell, instrument) {
  shell.presenter = &presenter;
  screens.printBlackWhite = &print.printing.pages.PrnBlackWhite;
  // The presenter is built before the main window exists, hence the null parent above; the real
  // one follows here.
  presenter.setParent(&main);
  // A dragged sweep's text is its window's tab-separated export.
  shell.nb.SwDragText = [this](int16_t winId) {
    return exports.csv.ExportTabText(QString(), winId, 2) ? exports.csv.CsvExportText : QString();
  };
}

}  // namespace vdk
