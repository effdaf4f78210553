/*
 * Sizes and places windows, lays out the graph area, steps font sizes and keeps a window's id in
 * its "tag" property. FrmPlaceDialog fits the form, centres it and fits it again, and
 * FrmFitOnScreen counts the window frame so that title bar and borders stay on the screen too.
 * Content whose minimum does not fit is moved once into a scroll area, which later calls find by
 * its object name.
 */
#include "modules/shell/frm.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "modules/shell/ports.h"
#include "modules/shell/shell.h"

namespace vdk::frm {

namespace {

// The window frame around the inner area: as the window system reports it once the window is
// shown, else room for a title bar and thin borders.
QMargins FrameMargins(const QWidget* form) {
  const QRect outer = form->frameGeometry();
  const QRect inner = form->geometry();
  if (outer != inner)
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
  // The offscreen platform has no frame. Elsewhere the estimate makes a form of 400 x 300 count as
  // 408 x 334.
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return {};
  return {4, 30, 4, 4};
}

// Prefers the screen under the centre of a visible owner, then the form's own, then the primary
// one. The result can be null, which callers check.
const QScreen* ScreenOf(const QWidget* form) {
  const QWidget* owner = form->parentWidget() ? form->parentWidget()->window() : nullptr;
  if (owner && owner->isVisible())
    if (const QScreen* s = QGuiApplication::screenAt(owner->frameGeometry().center())) return s;
  if (const QScreen* s = form->screen()) return s;
  return QGuiApplication::primaryScreen();
}

// The content of `form` inside a scroll area of its own (once).
QScrollArea* ScrollContent(QWidget* form) {
  if (auto* area =
          form->findChild<QScrollArea*>(QStringLiteral("FrmScroll"), Qt::FindDirectChildrenOnly))
    return area;
  // Without a layout there is nothing to move, and the caller goes on with the form's own size
  // hints.
  QLayout* content = form->layout();
  if (!content) return nullptr;
  auto* inner = new QWidget;
  inner->setObjectName(QStringLiteral("FrmScrollContent"));
  inner->setLayout(content);  // takes the layout and the widgets it places
  auto* area = new QScrollArea(form);
  area->setObjectName(QStringLiteral("FrmScroll"));
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->setFocusPolicy(Qt::NoFocus);  // the focus stays with the controls
  area->setWidget(inner);
  // Possible only now that the old layout belongs to inner, since a widget holds one layout at a
  // time.
  auto* outer = new QVBoxLayout(form);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(area);
  // A child added to a visible parent stays hidden until it is shown.
  if (form->isVisible()) area->show();
  return area;
}

}  // namespace

void FrmCenter(QWidget* form) {
  if (!form) return;
  const QScreen* screen = ScreenOf(form);
  if (!screen) return;
  const QRect s = screen->geometry();
  const QSize f = form->frameGeometry().size();
  form->move(s.x() + s.width() / 2 - f.width() / 2, s.y() + s.height() / 2 - f.height() / 2);
}

// With toContent the form takes the size its content asks for; otherwise it keeps its present size
// and grows only where that is below the least usable one.
void FrmFitOnScreen(QWidget* form, bool toContent) {
  if (!form || form->isMaximized() || form->isMinimized()) return;
  const QScreen* screen = ScreenOf(form);
  if (!screen) return;
  const QRect avail = screen->availableGeometry();
  const QMargins m = FrameMargins(form);
  const QSize room(avail.width() - m.left() - m.right(), avail.height() - m.top() - m.bottom());
  // Brings the layout up to date, so that the hints read below match the present content.
  if (QLayout* l = form->layout()) l->activate();
  // What the content asks for, and the least it can do with.
  QSize wanted = form->sizeHint();
  QSize least = form->minimumSizeHint();
  // An existing scroll area is used even when the hints fit, because the form's hints then
  // describe the area and not the content inside it.
  if (QScrollArea* area =
          form->findChild<QScrollArea*>(QStringLiteral("FrmScroll"), Qt::FindDirectChildrenOnly);
      area || least.width() > room.width() || least.height() > room.height()) {
    area = ScrollContent(form);
    if (area && area->widget()) {
      // Room for a scroll bar is added in both directions, so that one bar does not cover content
      // and call up the other.
      const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
      wanted = area->widget()->sizeHint() + QSize(bar + 2, bar + 2);
      least = QSize(std::min(wanted.width(), 200), std::min(wanted.height(), 150));
    }
  }
  // A minimum larger than the room would override the resize below, so it is lowered first.
  const QSize floor = form->minimumSize().boundedTo(room);
  form->setMinimumSize(floor);
  // A form without a layout asks for nothing: it keeps its size.
  if (!wanted.isValid()) wanted = form->size();
  if (!least.isValid()) least = QSize(0, 0);
  QSize size = toContent ? wanted.expandedTo(least) : form->size().expandedTo(least);
  // The order sets the priority: the room limits what content and minimum ask for. With a room of
  // 1000 x 700, a wanted 1200 x 500 becomes 1000 x 500.
  size = size.expandedTo(floor).boundedTo(room).boundedTo(form->maximumSize());
  if (size != form->size()) form->resize(size);
  // The whole frame inside the area.
  const QRect outer(form->pos(), size.grownBy(m));
  // QRect's right() is left + width - 1, hence the + 1: on an area 1920 wide starting at 0, a
  // frame of 408 gets at most x = 1512. The size was bounded by the room, so the upper limit does
  // not fall below the lower one.
  const int x = std::clamp(outer.left(), avail.left(), avail.right() + 1 - outer.width());
  const int y = std::clamp(outer.top(), avail.top(), avail.bottom() + 1 - outer.height());
  if (x != outer.left() || y != outer.top()) form->move(x, y);
}

void FrmPlaceDialog(QWidget* form) {
  if (!form || form->isMaximized() || form->isMinimized()) return;
  const QScreen* screen = ScreenOf(form);
  if (!screen) return;
  const QRect avail = screen->availableGeometry();
  // Centred on the owner when it is shown, else on the screen, then fitted inside.
  const QWidget* owner = form->parentWidget() ? form->parentWidget()->window() : nullptr;
  const QRect around = owner && owner->isVisible() ? owner->frameGeometry() : avail;
  const QMargins m = FrameMargins(form);
  if (!form->isVisible() && form->layout()) form->layout()->activate();
  // Fitted before centring, because the centre depends on the final size. WA_Resized marks a form
  // that was given a size explicitly, which is then kept instead of the content's.
  FrmFitOnScreen(form, !form->testAttribute(Qt::WA_Resized));
  const QSize outer = form->size().grownBy(m);
  form->move(around.center().x() - outer.width() / 2, around.center().y() - outer.height() / 2);
  // Centring on an owner near the screen's edge can push the frame outside; this brings it back.
  FrmFitOnScreen(form);
}

void FrmTrimSystemMenu(QWidget* form, bool removeClose) {
  if (!form || !removeClose) return;
  // Qt honours a cleared close button only together with CustomizeWindowHint. Changing the flags
  // hides a window already shown, so this belongs before showing.
  form->setWindowFlag(Qt::CustomizeWindowHint, true);
  form->setWindowFlag(Qt::WindowCloseButtonHint, false);
}

void FrmSetClientSize(QWidget* form, int32_t width, int32_t height) {
  if (!form || form->isMaximized()) return;
  form->resize(std::max(width, int32_t{1}), std::max(height, int32_t{1}));
}

int32_t FrmGraphHeight(const GraphBottomInput& in) {
  int32_t bottom = in.innerHeight;
  // A visible status part of a kind 2 window goes before the description: with its head at 300 the
  // graph is 298 high, whatever the description line says. A maximized window gives the graph its
  // full height.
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

// apply sets a size and returns the one really obtained; steps go on until that differs from the
// start. If 8.1 to 8.4 still give 8 and 8.5 gives 9, the fifth try returns true.
bool FrmFontStepBy(double size, double step, const std::function<double(double)>& apply) {
  // A zero step would never reach the limit of 5 points and could loop for ever.
  if (!(step != 0.0)) return false;
  const bool up = step > 0;
  for (int k = 1;; ++k) {
    // Computed from the start each time, so rounding errors do not add up; the 1e-9 below lets a
    // step of exactly 5 points through.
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
    // QFontInfo tells the size of the font actually matched, which can differ from the one
    // requested.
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
  // " 12 " gives 12; a missing tag, other text or a number outside 16 bits, such as 40000, gives
  // 0.
  const int v = form->property("tag").toString().trimmed().toInt(&ok);
  return (ok && v >= -32768 && v <= 32767) ? static_cast<int16_t>(v) : int16_t{0};
}

void FrmSetWindowId(QWidget* form, int16_t windowId) {
  if (form) form->setProperty("tag", QString::number(windowId));
}

int16_t FrmFindWindowId(const Shell& shell, int16_t index, int16_t kind) {
  // Returns the lowest id from 1 to 200 whose kind and form index both match, else 0.
  for (int16_t id = 1; id <= 200; ++id) {
    if (CallOr<int16_t>(shell.nb.WinGetKind, int16_t{0}, id) == kind &&
        CallOr<int16_t>(shell.nb.WinGetFmId, int16_t{0}, id) == index)
      return id;
  }
  return 0;
}

void FrmMainResize(Shell& shell) {
  if (!shell.prj.PrjIsServerMode() || !shell.mainWindow) return;
  // Also ends a call set off by the minimizing below, so the message is not repeated.
  if (shell.mainWindow->windowState() == kStateMinimized) return;
  if (shell.prj.PrjStarted == 1) shell.msg.MsgShow(10359);
  shell.mainWindow->setWindowState(kStateMinimized);
}

}  // namespace vdk::frm
