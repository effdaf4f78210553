// A bare QMainWindow of the program's window size, shown; the process ends at its first paint.
#include <QApplication>
#include <QMainWindow>

#include "first_paint.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  bench::EndAtFirstPaint end;
  app.installEventFilter(&end);
  QMainWindow window;
  window.resize(1024, 768);
  window.show();
  return app.exec();
}
