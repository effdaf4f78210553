// vdkview_make_icons: writes the program's icon at the desktop's icon sizes, drawn as the
// program draws its window icon, into OUT/<N>x<N>/apps/vdkview.png (a hicolor theme folder).
#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <iostream>

#include "modules/shell/menuTree.h"
#include "modules/shell/pictures.h"
#include "modules/shell/project.h"

int main(int argc, char** argv) {
  // Read before the application object: help and a wrong call need no platform.
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser parser;
  const QCommandLineOption help({"h", "help"}, "Print this help and end.");
  parser.addOption(help);
  const bool parsed = parser.parse(arguments);
  if (parsed && parser.isSet(help)) {
    std::cout
        << "usage: vdkview_make_icons OUT\n"
           "Writes the program's icon at the desktop's sizes into OUT/<N>x<N>/apps/vdkview.png\n"
           "(the hicolor folder of a prefix).\n"
           "  -h, --help  print this help and end\n";
    return 0;
  }
  if (!parsed || parser.positionalArguments().size() != 1) {
    std::cerr << "vdkview_make_icons: "
              << (parsed ? "one output folder expected" : parser.errorText().toStdString())
              << "\nTry 'vdkview_make_icons --help' for more information.\n";
    return 2;
  }
  QGuiApplication app(argc, argv);
  const QString out = parser.positionalArguments().front();
  const QString key = vdk::MnuFamilyIconKey(vdk::kProgramType);
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(out).arg(size);
    const QImage icon = vdk::pictures::PicImageByKey(key, size);
    if (!QDir().mkpath(folder) || icon.size() != QSize(size, size) ||
        !icon.save(folder + "/vdkview.png", "PNG")) {
      std::cerr << "vdkview_make_icons: cannot write " << folder.toStdString() << "/vdkview.png\n";
      return 1;
    }
  }
  return 0;
}
