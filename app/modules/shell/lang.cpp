#include "modules/shell/lang.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

#include "modules/shell/textsource.h"

namespace vdk {

namespace {

// Texts of the program-wide names.
constexpr int32_t kKindPortableReceiver = 10236;
constexpr int32_t kKindSpectrumAnalyzer = 10237;
constexpr int32_t kKindTvAnalyzer = 10238;
constexpr int32_t kKindMqr = 10239;
constexpr int32_t kMakerName = 10224;
constexpr int32_t kProductReceiver = 10225;
constexpr int32_t kProductPlx4 = 10226;
constexpr int32_t kProductMqr = 10228;
constexpr int32_t kProductVdk = 10229;
constexpr int32_t kFamilyPlx4 = 10231;
constexpr int32_t kFamilyMqr = 10233;
constexpr int32_t kFamilyVdk = 10234;
constexpr int32_t kFamilyNone = 10235;

// Size adjustments of a control or form of text number N sit under N + 10000.
constexpr int32_t kSizeOffset = 10000;

}  // namespace

Lang::Lang(const TextSource& texts, int16_t programType, std::function<int16_t()> familyCode)
    : texts_(texts), programType_(programType), familyCode_(std::move(familyCode)) {}

QString Lang::LangGetStr(int32_t id) const {
  return LangReplaceVars(texts_.getText(id));
}

QString Lang::LangGetStrDef(int32_t id, const QString& def) const {
  const QString t = texts_.getText(id);
  return LangReplaceVars(t.isEmpty() ? def : t);
}

QString Lang::LangGetStr1Arg(int32_t id, const QString& a1) const {
  const QString t = texts_.getText(id);
  if (t.isEmpty()) return {};
  return FormatArgs(LangReplaceVars(t), {a1});
}

QString Lang::LangGetStr2Arg(int32_t id, const QString& a1, const QString& a2) const {
  const QString t = texts_.getText(id);
  if (t.isEmpty()) return {};
  return FormatArgs(LangReplaceVars(t), {a1, a2});
}

QString Lang::GetFamilyShortName(int16_t familyCode) const {
  switch (familyCode) {
    case 2:
      return LangGetStr(kFamilyPlx4);
    case 3:
      return LangGetStr(kFamilyVdk);
    case 4:
      return LangGetStr(kFamilyMqr);
    default:
      return LangGetStr(kFamilyNone);
  }
}

QString Lang::LangReplaceVars(const QString& text) const {
  if (!text.contains('@')) return text;
  QString out;
  out.reserve(text.size() + 16);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != '@' || i + 1 >= text.size()) {
      out += c;
      continue;
    }
    int32_t id = 0;
    switch (text[i + 1].unicode()) {
      case '1':
      case '2':
        id = programType_ == 2   ? kKindSpectrumAnalyzer
             : programType_ == 3 ? kKindTvAnalyzer
             : programType_ == 4 ? kKindMqr
                                 : kKindPortableReceiver;
        break;
      case '3':
        out += GetFamilyShortName(familyCode_ ? familyCode_() : int16_t{0});
        ++i;
        continue;
      case '4':
        id = kMakerName;
        break;
      case '5':
        id = programType_ == 2   ? kProductPlx4
             : programType_ == 3 ? kProductVdk
             : programType_ == 4 ? kProductMqr
                                 : kProductReceiver;
        break;
      default:
        out += c;  // not a name: the next character is scanned normally
        continue;
    }
    out += texts_.getText(id);  // the names hold no placeholders
    ++i;
  }
  return out;
}

QString FormatArgs(const QString& format, const QStringList& args) {
  QString out;
  out.reserve(format.size());
  qsizetype next = 0;
  for (qsizetype i = 0; i < format.size(); ++i) {
    const QChar c = format[i];
    if (c == '%' && i + 1 < format.size()) {
      const QChar f = format[i + 1];
      if (f == 's') {
        if (next < args.size()) out += args[next];
        ++next;
        ++i;
        continue;
      }
      if (f == '%') {
        out += '%';
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

void Lang::LangSetForm(QWidget* form, int32_t sizeId, int32_t captionId) const {
  if (!form) return;
  form->setWindowTitle(LangGetStrDef(captionId, form->windowTitle()));
  int32_t d[4] = {0, 0, 0, 0};
  if (texts_.getCtrlSize(sizeId + kSizeOffset, d) == 4) {
    const QRect g = form->geometry();
    form->setGeometry(g.x() + d[0], g.y() + d[1], g.width() + d[2], g.height() + d[3]);
  }
}

void Lang::LangSetCtrl(QWidget* ctrl, int32_t id) const {
  if (!ctrl) return;
  int32_t d[4] = {0, 0, 0, 0};
  const int n = texts_.getCtrlSize(id + kSizeOffset, d);
  const QRect g = ctrl->geometry();

  if (auto* combo = qobject_cast<QComboBox*>(ctrl)) {
    // A drop-down combo's height follows its font; only left, top and width move.
    if (n >= 3) combo->setGeometry(g.x() + d[0], g.y() + d[1], g.width() + d[2], g.height());
    return;
  }
  if (auto* frame = qobject_cast<QFrame*>(ctrl);
      frame && (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine)) {
    // A line: the deltas move its two end points.
    if (n == 4) {
      const QPoint p1 = g.topLeft() + QPoint(d[0], d[1]);
      const QPoint p2 = g.bottomRight() + QPoint(d[2], d[3]);
      ctrl->setGeometry(QRect(p1, p2).normalized());
    }
    return;
  }

  if (auto* edit = qobject_cast<QLineEdit*>(ctrl)) {
    edit->setText(LangGetStrDef(id, edit->text()));
  } else if (auto* text = qobject_cast<QTextEdit*>(ctrl)) {
    text->setPlainText(LangGetStrDef(id, text->toPlainText()));
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(ctrl)) {
    plain->setPlainText(LangGetStrDef(id, plain->toPlainText()));
  } else if (qobject_cast<QAbstractScrollArea*>(ctrl) || qobject_cast<QScrollBar*>(ctrl) ||
             ctrl->property("pictureBox").toBool()) {
    // Lists, scroll bars and picture boxes have no caption.
  } else if (auto* label = qobject_cast<QLabel*>(ctrl)) {
    if (label->pixmap().isNull()) label->setText(LangGetStrDef(id, label->text()));
  } else if (ctrl->metaObject()->indexOfProperty("text") >= 0) {
    ctrl->setProperty("text", LangGetStrDef(id, ctrl->property("text").toString()));
  } else if (ctrl->metaObject()->indexOfProperty("title") >= 0) {
    ctrl->setProperty("title", LangGetStrDef(id, ctrl->property("title").toString()));
  }
  if (n == 4) ctrl->setGeometry(g.x() + d[0], g.y() + d[1], g.width() + d[2], g.height() + d[3]);
}

QString Lang::LangGetLoadErrorText(const QString& programName, const QString& libraryFile) {
  const QString cr(QChar(13));
  return programName + " library " + libraryFile.toUpper() + " can not be loaded." + cr +
         "Run setup again." + cr + programName + " aborted.";
}

}  // namespace vdk
