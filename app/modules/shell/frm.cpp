#include "modules/shell/frm.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "modules/shell/ports.h"
#include "modules/shell/shell.h"

namespace vdk::frm {

void FrmCenter(QWidget* form) {
  if (!form) return;
  const QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect s = screen->geometry();
  const QSize f = form->frameGeometry().size();
  form->move(s.x() + s.width() / 2 - f.width() / 2, s.y() + s.height() / 2 - f.height() / 2);
}

void FrmTrimSystemMenu(QWidget* form, bool removeClose) {
  if (!form || !removeClose) return;
  form->setWindowFlag(Qt::CustomizeWindowHint, true);
  form->setWindowFlag(Qt::WindowCloseButtonHint, false);
}

void FrmSetClientSize(QWidget* form, int32_t width, int32_t height) {
  if (!form || form->isMaximized()) return;
  form->resize(std::max(width, int32_t{1}), std::max(height, int32_t{1}));
}

int32_t FrmGraphHeight(const GraphBottomInput& in) {
  int32_t bottom = in.innerHeight;
  if (!in.maximized) {
    if (in.kind == 2 && in.statusVisible)
      bottom = in.statusHeadTop - 2;
    else if (in.descriptionVisible)
      bottom = in.descriptionLineY;
  }
  return std::max(bottom, int32_t{1});
}

void FrmArrangeGraph(Shell& shell, QWidget* form, int16_t windowId) {
  if (!form) return;
  auto* graph = form->findChild<QWidget*>("PbGraph");
  if (!graph) return;
  GraphBottomInput in;
  in.maximized = form->isMaximized();
  in.kind = CallOr<int16_t>(shell.nb.WinGetKind, int16_t{0}, windowId);
  in.statusVisible = CallOr<bool>(shell.nb.WinGetStatusVisible, false, windowId);
  if (auto* head = form->findChild<QWidget*>("TbStatHead1")) in.statusHeadTop = head->y();
  in.descriptionVisible = CallOr<bool>(shell.nb.WinGetDescriptionVisible, false, windowId);
  if (auto* line = form->findChild<QWidget*>("LnDescr")) in.descriptionLineY = line->y();
  in.innerHeight = form->height();
  const bool visible = graph->isVisible();
  graph->setVisible(false);
  graph->setGeometry(0, 0, form->width(), FrmGraphHeight(in));
  graph->setVisible(visible);
}

bool FrmFontStep(double size, bool up, const std::function<double(double)>& apply) {
  return FrmFontStepBy(size, up ? 0.1 : -0.1, apply);
}

bool FrmFontStepBy(double size, double step, const std::function<double(double)>& apply) {
  if (!(step != 0.0)) return false;
  const bool up = step > 0;
  for (int k = 1;; ++k) {
    const double candidate = size + k * step;
    if (up ? candidate - size > 5.0 + 1e-9 : (size - candidate > 5.0 + 1e-9 || candidate < 1.0))
      return false;
    if (std::abs(apply(candidate) - size) > 1e-6) return true;
  }
}

namespace {

bool FontSize(QWidget* form, bool up) {
  if (!form) return false;
  const double size = form->font().pointSizeF();
  return FrmFontStep(size, up, [form](double s) {
    QFont f = form->font();
    f.setPointSizeF(s);
    form->setFont(f);
    return QFontInfo(form->font()).pointSizeF();
  });
}

}  // namespace

bool FrmFontSizeUp(QWidget* form) {
  return FontSize(form, true);
}
bool FrmFontSizeDown(QWidget* form) {
  return FontSize(form, false);
}

void FrmSelectAllText(QLineEdit* field) {
  if (field) field->setSelection(0, static_cast<int>(field->text().size()));
}

int16_t FrmGetWindowId(const QWidget* form) {
  if (!form) return 0;
  bool ok = false;
  const int v = form->property("tag").toString().trimmed().toInt(&ok);
  return (ok && v >= -32768 && v <= 32767) ? static_cast<int16_t>(v) : int16_t{0};
}

void FrmSetWindowId(QWidget* form, int16_t windowId) {
  if (form) form->setProperty("tag", QString::number(windowId));
}

int16_t FrmFindWindowId(const Shell& shell, int16_t index, int16_t kind) {
  for (int16_t id = 1; id <= 200; ++id) {
    if (CallOr<int16_t>(shell.nb.WinGetKind, int16_t{0}, id) == kind &&
        CallOr<int16_t>(shell.nb.WinGetFmId, int16_t{0}, id) == index)
      return id;
  }
  return 0;
}

void FrmMainResize(Shell& shell) {
  if (!shell.prj.PrjIsServerMode() || !shell.mainWindow) return;
  if (shell.mainWindow->windowState() == kStateMinimized) return;
  if (shell.prj.PrjStarted == 1) shell.msg.MsgShow(10359);
  shell.mainWindow->setWindowState(kStateMinimized);
}

}  // namespace vdk::frm
