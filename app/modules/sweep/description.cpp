/*
 * Keeps a text area at the bottom of a window's form in step with the description stored in the
 * window's record. DescrAddArea leaves a hidden placeholder and a separator line on the form, and
 * DescrTextBox replaces the placeholder by a real box on first use. DescrUpdate then shows or
 * hides the area: the font is fitted to the form, the form's height follows the line count, and
 * box and line are placed from the same measures. Text goes back to the record through
 * DescrTakeBoxText, which refuses what does not fit.
 */
#include "modules/sweep/description.h"

#include <platform/text.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "modules/shell/fonts.h"
#include "modules/shell/frm.h"
#include "modules/shell/services.h"
#include "modules/sweep/swp.h"

namespace vdk {

namespace {

// Shared by DescrLimitLines, which cuts a text, and DescrTakeBoxText, which rejects an edit.
constexpr int kMaxLines = 10;

QString TrimRight(QString s) {
  while (!s.isEmpty() && s.back() == ' ') s.chop(1);
  return s;
}

// The lines of a text wrapped at `width` pixels in `font` (no wrapping when the width is 0).
QStringList WrappedLines(const QString& text, const QFont& font, qreal width,
                         QTextOption::WrapMode mode) {
  // Never comes back empty: an empty text splits into one empty paragraph, which counts as one
  // line.
  QStringList out;
  for (const QString& paragraph : text.split('\n')) {
    if (paragraph.isEmpty() || width <= 0) {
      out << paragraph;
      continue;
    }
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(mode);
    layout.setTextOption(option);
    layout.beginLayout();
    // A line's width must be set before the next line is created, since it decides where the next
    // one starts.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      out << paragraph.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
  }
  return out;
}

// The state of a window form: an MDI child's frame holds it.
const QWidget* Frame(const QWidget* form) {
  // The form is dereferenced here, so callers check it for null first.
  auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
  return sub ? static_cast<const QWidget*>(sub) : form;
}

// The width of n blanks in the form's font, whole pixels that hold them all.
int32_t BlanksWidth(const QWidget* form, int16_t n) {
  return static_cast<int32_t>(std::ceil(
      QFontMetricsF(form->font()).horizontalAdvance(QString(std::max<int16_t>(n, 0), ' '))));
}

QColor ColorOf(int32_t c) {
  // Red sits in the lowest byte: 0x000000FF is pure red, 0x00FF0000 pure blue.
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

}  // namespace

int16_t DescrDefaultChars(int16_t kind) {
  return kind == swp::kKindSweep ? 90 : 70;
}
int16_t DescrMinChars(int16_t kind) {
  return kind == swp::kKindSweep ? 60 : 40;
}
int16_t DescrMaxChars(int16_t kind) {
  return kind == swp::kKindSweep ? 110 : 100;
}

QString DescrLimitLines(const QString& text, int16_t charsPerLine) {
  // Positions count from 1; a line ends at a CR LF or when the position reaches n times the
  // number of lines so far.
  const qsizetype length = text.size();
  // Position i is 1-based, so the CR is character i and the LF character i + 1. A lone LF is an
  // ordinary character here.
  const auto crlfAt = [&text](qsizetype i) { return text.mid(i - 1, 2) == QStringLiteral("\r\n"); };
  qsizetype i = 1;
  int lines = 1;
  bool stopped = false;
  while (i < length) {
    // The limit is not measured from the last break. With 5 characters per line and no breaks,
    // lines end at 5, 10 and so on, and a longer text is cut at 50; a CR LF at position 3 moves
    // the next limit to 10.
    if (crlfAt(i) || i == qsizetype{charsPerLine} * lines) {
      if (++lines > kMaxLines) {
        stopped = true;
        break;
      }
    }
    ++i;
  }
  if (!stopped) return text;
  // When the cut falls on a CR LF, i is the CR; stepping back keeps half a break out of the
  // result.
  if (crlfAt(i)) --i;
  return text.left(i);
}

DescrPlacement DescrComputePlacement(bool maximized, int32_t innerWidth, int32_t innerHeight,
                                     int32_t blanksWidth, int16_t lines, double lineHeight) {
  DescrPlacement p;
  p.lineRight = innerWidth;
  // Both go to the bottom edge, just out of view. The box's left, width and height stay 0 and are
  // not meant to be applied.
  if (maximized) {
    p.boxTop = innerHeight;
    p.lineY = innerHeight;
    return p;
  }
  // Three lines of 15 px in a height of 400 give h 45, boxTop 355 and lineY 354, so the separator
  // takes the pixel row right above the box. No lines count as one.
  const auto h = static_cast<int32_t>(std::lround(std::max<int16_t>(lines, 1) * lineHeight));
  // Centres the box; if the blanks are wider than the form, left is negative and the box overhangs
  // on both sides.
  p.boxLeft = static_cast<int32_t>(std::floor((innerWidth - blanksWidth) / 2.0));
  p.boxWidth = blanksWidth;
  p.boxTop = innerHeight - h;
  p.boxHeight = h;
  p.lineY = innerHeight - (h + 1);
  return p;
}

QString DescrRecordText(const Swp& swp, int16_t winId) {
  const SwpWin* rec = swp.win(winId);
  if (!rec) return {};
  // A description that fills the whole array has no terminating zero, so the length is bounded by
  // the array's size.
  const size_t n = strnlen(rec->description, sizeof rec->description);
  QString s = QString::fromStdU16String(
      platform::text::Cp1252ToUtf16(std::string_view(rec->description, n)));
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return TrimRight(s);
}

bool DescrSetRecordText(Swp& swp, int16_t winId, const QString& text) {
  SwpWin* rec = swp.win(winId);
  if (!rec) return false;
  QString s = TrimRight(text);
  // Breaks are first reduced to LF; otherwise an existing CR LF would become CR CR LF in the next
  // step.
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace('\n', QStringLiteral("\r\n"));
  const auto bytes = platform::text::Utf16ToCp1252(s.toStdU16String());
  // Leaving before the memset keeps the old description when the text cannot be converted.
  if (!bytes) return false;
  std::memset(rec->description, 0, sizeof rec->description);
  // Text beyond the array's size is cut off, and a full array is left without a terminating zero.
  std::memcpy(rec->description, bytes->data(), std::min(bytes->size(), sizeof rec->description));
  return true;
}

namespace {

// The place of a form's description box while it is not made: hidden, first among the form's
// widgets and in its focus chain, as the box will be; it keeps what a new box is given.
class DescrPlace : public QWidget {
 public:
  DescrPlace(QWidget* form, std::function<void(QPlainTextEdit&)> made)
      : QWidget(form), made_(std::move(made)) {
    setObjectName(QStringLiteral("DescrPlace"));
    setFocusPolicy(Qt::StrongFocus);
    hide();
  }
  // The new box in this place (which goes): hidden, under the same widgets, at the same point of
  // the focus chain, with the focus if the place had it.
  QPlainTextEdit* makeBox(QWidget& form) {
    auto* box = new QPlainTextEdit(&form);
    box->setObjectName("TbDescription");
    box->setFrameShape(QFrame::NoFrame);
    box->document()->setDocumentMargin(0);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->hide();
    // Takes the placeholder's position among its siblings, so that deleting the placeholder leaves
    // the box in its stead.
    box->stackUnder(this);
    // The form's widgets that take the focus after this place come after the box (a box comes
    // last in the focus chain when it is made).
    std::vector<QWidget*> after;
    for (QWidget* w = nextInFocusChain(); w && w != box && form.isAncestorOf(w);
         w = w->nextInFocusChain())
      if (w->parentWidget() == &form && w->focusPolicy() != Qt::NoFocus) after.push_back(w);
    // Chains the box ahead of the collected widgets: from place, A, B, box the order becomes box,
    // A, B.
    QWidget* last = box;
    for (QWidget* w : after) {
      QWidget::setTabOrder(last, w);
      last = w;
    }
    // focusWidget() covers a form in an inactive window, where the placeholder is due the focus
    // but hasFocus() is false.
    if (hasFocus() || form.focusWidget() == this) box->setFocus();
    // The callback is moved to a local because the member dies with the placeholder; after the
    // delete no member may be touched.
    const auto made = std::move(made_);
    delete this;
    if (made) made(*box);
    return box;
  }

 private:
  std::function<void(QPlainTextEdit&)> made_;
};

DescrPlace* PlaceOf(const QWidget* form) {
  // The class has no Q_OBJECT macro, so findChild cannot search for its type; the object name
  // finds it and dynamic_cast confirms it.
  return form ? dynamic_cast<DescrPlace*>(form->findChild<QWidget*>(QStringLiteral("DescrPlace"),
                                                                    Qt::FindDirectChildrenOnly))
              : nullptr;
}

}  // namespace

void DescrAddArea(QWidget* form, std::function<void(QPlainTextEdit&)> made) {
  // A second call on the same form does nothing, whether the box is already made or still a
  // placeholder.
  if (!form || PlaceOf(form) || DescrTextBoxIfMade(form)) return;
  new DescrPlace(form, std::move(made));
  auto* line = new QFrame(form);
  line->setObjectName("LnDescr");
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  line->hide();
}

QPlainTextEdit* DescrTextBoxIfMade(const QWidget* form) {
  return form ? form->findChild<QPlainTextEdit*>("TbDescription") : nullptr;
}

QPlainTextEdit* DescrTextBox(const QWidget* form) {
  // Even a read such as DescrGetLineCount can create the box through this call; use
  // DescrTextBoxIfMade where that is unwanted, as DescrHide does.
  if (QPlainTextEdit* box = DescrTextBoxIfMade(form)) return box;
  DescrPlace* place = PlaceOf(form);
  // Making the box adds a child: the form is the box's owner, not changed otherwise.
  return place ? place->makeBox(*const_cast<QWidget*>(form)) : nullptr;
}

QWidget* DescrLine(const QWidget* form) {
  return form ? form->findChild<QWidget*>("LnDescr") : nullptr;
}

QStringList DescrGetLines(const QPlainTextEdit* box) {
  if (!box) return {QString()};
  const qreal width = box->contentsRect().width() - 2 * box->document()->documentMargin();
  return WrappedLines(box->toPlainText(), box->font(), width, box->wordWrapMode());
}

// ---- the area of a window ----------------------------------------------------------------------

QWidget* Description::form(int16_t winId) const {
  return CallOr<QWidget*>(nb_.WinGetForm, nullptr, winId);
}

bool Description::shown(int16_t winId) const {
  return CallOr<bool>(nb_.WinGetDescriptionVisible, false, winId);
}

int16_t Description::charsPerLine(int16_t winId) const {
  const SwpWin* rec = swp_.win(winId);
  return rec ? rec->windowWord : int16_t{0};
}

void Description::DescrUpdate(int16_t winId) {
  // DescrResizeGraph processes events, which can lead back here while an update is under way; the
  // nested call is dropped. Reset clears the flag on every way out.
  if (updating_) return;
  updating_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{updating_};
  if (shown(winId))
    DescrInit(winId);
  else
    DescrHide(winId);
}

void Description::DescrInit(int16_t winId) {
  QWidget* f = form(winId);
  QPlainTextEdit* box = DescrTextBox(f);
  // A box already visible ends the call, so repeated updates neither resize the form again nor
  // take the focus.
  if (!f || !box || !f->isVisible() || box->isVisible()) return;
  if (const SwpWin* rec = swp_.win(winId); rec && !rec->modified)
    CallIf(nb_.WinSetModified, true, winId);
  // The order matters: line count and height depend on the font, the form must have its new height
  // before the area is placed at its bottom, and the box appears only when placed and coloured.
  DescrSetFont(winId, 0);
  DescrResizeGraph(winId);
  DescrArrange(winId);
  DescrSetColors(winId);
  box->show();
  if (QWidget* line = DescrLine(f)) line->show();
  box->setFocus();
}

void Description::DescrHide(int16_t winId) {
  QWidget* f = form(winId);
  QPlainTextEdit* box = DescrTextBoxIfMade(f);
  if (!box || !box->isVisible()) return;
  // From DescrUpdate the area already counts as not shown, so DescrGetHeight gives 0 and the form
  // shrinks by the area's height.
  DescrResizeGraph(winId);
  if (QWidget* line = DescrLine(f)) line->hide();
  box->hide();
}

void Description::DescrLoadText(int16_t winId) {
  const QString text = DescrRecordText(swp_, winId);
  if (QPlainTextEdit* box = DescrTextBox(form(winId))) box->setPlainText(text);
  // Writing the text back normalises the record: trailing blanks go and lone LFs become CR LF.
  DescrSetRecordText(swp_, winId, text);
  DescrUpdate(winId);
}

void Description::DescrSetFont(int16_t winId, int16_t width) {
  QWidget* f = form(winId);
  if (!f || !shown(winId)) return;
  const SwpWin* rec = swp_.win(winId);
  const int16_t kind = rec ? rec->windowKind : int16_t{0};
  // These two kinds start again from 9 pt; other kinds are fitted from the font the form has now.
  if (kind == swp::kKindSweep || kind == swp::kKindScreen) {
    QFont font(fonts::FontFamilyFor(QStringLiteral("Courier New")));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(9);
    font.setBold(kind == swp::kKindScreen);
    f->setFont(font);
  }
  const int16_t n = charsPerLine(winId);
  const int32_t target = width < 2 ? f->width() : width;
  // Grows until the blanks reach the target, then shrinks until they no longer exceed it. With
  // widths of 600, 690 and 780 px for successive sizes and a target of 700, it goes up to 780 and
  // back to 690. A size step that returns false ends either loop.
  while (BlanksWidth(f, n) < target && frm::FrmFontSizeUp(f)) {
  }
  while (BlanksWidth(f, n) > target && frm::FrmFontSizeDown(f)) {
  }
  // Box and form must share one font: lines are wrapped in the box's font at a width measured in
  // the form's.
  if (QPlainTextEdit* box = DescrTextBox(f)) box->setFont(f->font());
}

void Description::DescrArrange(int16_t winId) {
  QWidget* f = form(winId);
  if (!f || !shown(winId)) return;
  QPlainTextEdit* box = DescrTextBox(f);
  if (!box) return;
  const bool maximized = Frame(f)->isMaximized();
  const DescrPlacement p =
      DescrComputePlacement(maximized, f->width(), f->height(), BlanksWidth(f, charsPerLine(winId)),
                            DescrGetLineCount(winId), DescrGetTextHeight(winId));
  // A maximized window only has its box moved below the edge; its size and left position stay.
  if (maximized)
    box->move(box->x(), p.boxTop);
  else
    box->setGeometry(p.boxLeft, p.boxTop, p.boxWidth, p.boxHeight);
  if (QWidget* line = DescrLine(f)) line->setGeometry(0, p.lineY, p.lineRight, 1);
}

void Description::DescrResizeGraph(int16_t winId) {
  // The sizing flag set below stops a call made during the resize from starting another one.
  if (CallOr<bool>(nb_.WinIsSizing, false, winId)) return;
  QWidget* f = form(winId);
  if (!f) return;
  const QWidget* frame = Frame(f);
  if (!frame->isMinimized() && !frame->isMaximized()) {
    const QWidget* graph = f->findChild<QWidget*>("PbGraph");
    // A graph of 300 px, three lines of 15 px with the separator (46) and a pane of 20 px make
    // 366.
    const int32_t inner = (graph ? graph->height() : 0) + DescrGetHeight(winId) +
                          CallOr<int16_t>(nb_.StsGetPaneHeight, int16_t{0}, winId);
    // The form's resize puts the graph's bottom at the separator line: the line is where the
    // graph ends before the form grows or shrinks under it (its own place follows then).
    QWidget* line = DescrLine(f);
    if (graph && line && shown(winId)) line->move(line->x(), graph->height());
    CallIf(nb_.WinSetSizing, true, winId);
    // The subwindow's height includes its frame, so it changes by the difference: a form going
    // from 320 to 366 makes it 46 px taller.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget()))
      sub->resize(sub->width(), sub->height() + inner - f->height());
    else
      f->resize(f->width(), inner);
    CallIf(nb_.WinSetSizing, false, winId);
  } else {
    CallIf(nb_.WinRefreshLayout, winId);
  }
  QCoreApplication::processEvents();
}

void Description::DescrSetColors(int16_t winId) {
  // The back colour is applied before it is read for the box below.
  CallIf(nb_.WinApplyBackColor, winId);
  const QColor back = ColorOf(CallOr<int32_t>(nb_.WinGetBackColor, 0x00FFFFFF, winId));
  const QColor text = ColorOf(CallOr<int32_t>(nb_.WinGetTextColor, 0, winId));
  QWidget* f = form(winId);
  if (QPlainTextEdit* box = DescrTextBox(f)) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Text, text);
    box->setPalette(p);
  }
  if (QWidget* line = DescrLine(f)) {
    QPalette p = line->palette();
    // A plain QFrame line is drawn in the WindowText colour.
    p.setColor(QPalette::WindowText, text);
    line->setPalette(p);
  }
}

bool Description::DescrTakeBoxText(int16_t winId, QPlainTextEdit& box) {
  // The line count is tested first, so a text with too many lines never reaches the record.
  if (DescrGetLineCount(winId) <= kMaxLines && DescrSetRecordText(swp_, winId, box.toPlainText()))
    return true;
  // Restoring the text must not signal a change, or a handler that calls this method would run
  // again.
  const QSignalBlocker quiet(&box);
  box.setPlainText(DescrRecordText(swp_, winId));
  box.moveCursor(QTextCursor::End);
  return false;
}

int16_t Description::DescrGetLineCount(int16_t winId) const {
  const QWidget* f = form(winId);
  const QPlainTextEdit* box = DescrTextBox(f);
  if (!box) return 0;
  // Wrapped at the width the area takes: the characters per line in the form's font.
  const QStringList lines = WrappedLines(box->toPlainText(), box->font(),
                                         BlanksWidth(f, charsPerLine(winId)), box->wordWrapMode());
  return static_cast<int16_t>(std::min<qsizetype>(lines.size(), 32767));
}

int16_t Description::DescrGetTextHeight(int16_t winId) const {
  const QWidget* f = form(winId);
  return f ? static_cast<int16_t>(QFontMetrics(f->font()).height()) : int16_t{0};
}

int16_t Description::DescrGetHeight(int16_t winId) const {
  if (!shown(winId)) return 0;
  return static_cast<int16_t>(
      std::max<int16_t>(DescrGetLineCount(winId), 1) * DescrGetTextHeight(winId) + 1);
}

}  // namespace vdk
