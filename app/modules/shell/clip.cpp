#include "modules/shell/clip.h"

#include <platform/text.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QStringDecoder>
#include <exception>

#include "modules/shell/shell.h"

namespace vdk::clip {

void ClipCopyActive(Shell& shell) {
  CommandBracket command(shell.sb);
  ClipCopyWindow(shell, CallOr<int16_t>(shell.nb.WinGetActiveId, int16_t{0}));
}

void ClipCopyWindow(Shell& shell, int16_t windowId) {
  if (CallOr<bool>(shell.nb.WinHasNoSweeps, true, windowId)) return;
  const QString path = shell.prj.PrjTempFolder() + "clip.tmp";
  try {
    // The clipboard destination puts the text there itself and writes no file.
    CallIf(shell.nb.ExportTabText, path, windowId, int16_t{0});
    ClipCopyFile(shell, path);
  } catch (const std::exception& e) {
    shell.pgb.PgbStop();
    shell.msg.MsgShowErrorText(0, QString::fromLocal8Bit(e.what()));
    QFile::remove(path);
  }
}

void ClipCopyFile(Shell& shell, const QString& path) {
  QFile file(path);
  if (!file.exists()) return;
  if (!file.open(QIODevice::ReadOnly)) {
    shell.msg.MsgShow(10363);
  } else {
    const QByteArray bytes = file.readAll();
    file.close();
    if (auto* clipboard = QGuiApplication::clipboard()) {
      clipboard->clear();
      // An export is UTF-8, an older one Windows-1252; the desktop's clipboard text ends its
      // lines with LF.
      QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
      QString text = utf8.decode(bytes);
      if (utf8.hasError())
        text = QString::fromStdU16String(platform::text::Cp1252ToUtf16(
            std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))));
      clipboard->setText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
  }
  QFile::remove(path);
}

}  // namespace vdk::clip
