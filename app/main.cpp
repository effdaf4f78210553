/*
 * Prints the version and exits if an argument is --version, before QApplication needs a display;
 * otherwise shows the main window and runs the event loop.
 */
#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>

#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--version") == 0) {
      std::cout << "VDK View " << VDK_VERSION << "\n";
      return 0;
    }
  QApplication app(argc, argv);
  QMainWindow w;
  w.setWindowTitle("VDK View");
  w.statusBar()->showMessage("Ready");
  w.resize(1024, 768);
  w.show();
  return app.exec();
}
