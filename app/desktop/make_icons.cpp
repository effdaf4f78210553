// vdkview_make_icons: writes the program's icon at the desktop's icon sizes, drawn as the
// program draws its window icon, into OUT/<N>x<N>/apps/vdkview.png (a hicolor theme folder), and
// the icons of its file types (vdkview-mime.xml) into OUT/<N>x<N>/mimetypes/.
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <iostream>
#include <utility>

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
           "and its file types' icons into OUT/<N>x<N>/mimetypes (the hicolor folder of a\n"
           "prefix).\n"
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
  const QString program = vdk::MnuFamilyIconKey(vdk::kProgramType);
  // Each file type shows the picture of the window or manager that opens it.
  const std::pair<const char*, QString> icons[] = {
      {"apps/vdkview", program},
      {"mimetypes/application-x-vdkview-dataset", program},
      {"mimetypes/application-x-vdkview-sweep", QStringLiteral("MDI_SCREEN")},
      {"mimetypes/application-x-vdkview-cable-model", QStringLiteral("MDI_CABLE_C")},
      {"mimetypes/application-x-vdkview-limit-line", QStringLiteral("MDI_LIMIT_C")},
      {"mimetypes/application-x-vdkview-transducer", QStringLiteral("MDI_TRD_C")},
      {"mimetypes/application-x-vdkview-channel-table", QStringLiteral("MDI_CT_C")},
      {"mimetypes/application-x-vdkview-standard", QStringLiteral("MDI_ST_C")},
  };
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    for (const auto& [name, key] : icons) {
      const QString file = QStringLiteral("%1/%2x%2/%3.png").arg(out).arg(size).arg(name);
      const QImage icon = vdk::pictures::PicImageByKey(key, size);
      if (!QDir().mkpath(QFileInfo(file).path()) || icon.size() != QSize(size, size) ||
          !icon.save(file, "PNG")) {
        std::cerr << "vdkview_make_icons: cannot write " << file.toStdString() << "\n";
        return 1;
      }
    }
  }
  return 0;
}
