#include "modules/shell/clip.h"

#include <platform/text.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QStringDecoder>
#include <QWindow>
#include <exception>
#include <functional>
#include <memory>

#include "modules/shell/shell.h"

namespace vdk::clip {

namespace {

// The program's X server time: a property change on a window of its own comes back as a
// PropertyNotify that carries the server's time, and Qt takes its time from that event.
class ServerTime : public QAbstractNativeEventFilter {
 public:
  ServerTime() { QCoreApplication::instance()->installNativeEventFilter(this); }
  ~ServerTime() override {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
  }

  void refresh() {
    if (!window_) {
      window_ = std::make_unique<QWindow>();
      window_->create();
    }
    seen_ = false;
    window_->setTitle(QString::number(++count_));
    QElapsedTimer waited;
    waited.start();
    while (!seen_ && waited.elapsed() < 2000)
      QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers, 20);
    // The event that was seen is handled after the filter: one more turn lets Qt take its time.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t" || !window_) return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    if ((e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
        reinterpret_cast<const xcb_property_notify_event_t*>(e)->window == window_->winId())
      seen_ = true;
    return false;
  }

 private:
  std::unique_ptr<QWindow> window_;
  bool seen_ = false;
  int count_ = 0;
};

// Collects Qt's word that the X selection could not be taken, while a write runs.
class RefusalWatch {
 public:
  RefusalWatch() {
    active_ = this;
    previous_ = qInstallMessageHandler(&RefusalWatch::handle);
  }
  ~RefusalWatch() {
    qInstallMessageHandler(previous_);
    active_ = nullptr;
  }
  bool refused() const { return refused_; }

 private:
  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (active_ && text.contains(QLatin1String("selection owner"))) {
      active_->refused_ = true;
      return;
    }
    if (active_ && active_->previous_) active_->previous_(type, context, text);
  }
  static inline RefusalWatch* active_ = nullptr;
  QtMessageHandler previous_ = nullptr;
  bool refused_ = false;
};

std::unique_ptr<ServerTime>& TheServerTime() {
  static std::unique_ptr<ServerTime> time;
  return time;
}

void DropServerTime() {
  TheServerTime().reset();
}

}  // namespace

bool ClipPut(const std::function<QMimeData*()>& make) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard || !make) return false;
  const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
  std::unique_ptr<ServerTime>& time = TheServerTime();
  if (x11 && !time) {
    time = std::make_unique<ServerTime>();
    // Its window goes before the application and its X connection: destroyed at exit, after
    // them, it crashed the program's end now and then.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &DropServerTime);
    qAddPostRoutine(&DropServerTime);
  }
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (x11) time->refresh();
    RefusalWatch watch;
    // The data replace what is there: no clear first, which X could refuse the same way.
    clipboard->setMimeData(make());
    if (!watch.refused()) return true;
  }
  return false;
}

bool ClipPutText(const QString& text) {
  return ClipPut([&text] {
    auto* data = new QMimeData;
    data->setText(text);
    return data;
  });
}

bool ClipPutImage(const QImage& image) {
  return ClipPut([&image] {
    auto* data = new QMimeData;
    data->setImageData(image);
    return data;
  });
}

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
    // An export is UTF-8, an older one Windows-1252; the desktop's clipboard text ends its
    // lines with LF.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
      text = QString::fromStdU16String(platform::text::Cp1252ToUtf16(
          std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))));
    if (!ClipPutText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))))
      shell.msg.MsgShow(10363);  // "Insufficient Memory.": the clipboard took nothing
  }
  QFile::remove(path);
}

}  // namespace vdk::clip
