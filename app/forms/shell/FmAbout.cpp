/*
 * Builds the about box and the version table that opens from it. Each constructor creates named
 * widgets, layouts and click handlers but leaves captions empty; formLoad later fills in language
 * texts, help ids and hints. The table dialog also collects the project's version numbers, lets
 * the about module turn them into tab-separated lines, and measures those lines to place its tab
 * stops and headings. Both dialogs take their data from the shell they are given and close through
 * its dialog object with result 0.
 */
#include "forms/shell/FmAbout.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextOption>
#include <QVBoxLayout>

#include "forms/shell/FmMessage.h"
#include "modules/shell/about.h"
#include "modules/shell/help.h"
#include "modules/shell/menuTree.h"
#include "modules/shell/pictures.h"
#include "modules/shell/shell.h"

namespace vdk {

namespace {

// The width is a minimum, so a longer translated caption can still widen the button.
QPushButton* Button(QWidget* parent, const char* name) {
  auto* b = new QPushButton(parent);
  b->setObjectName(name);
  b->setMinimumWidth(96);
  return b;
}

// Plain text stops QLabel from guessing the format, so a text with angle brackets is shown
// literally instead of as markup.
QLabel* Label(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);
  return l;
}

}  // namespace

// ---- about box -------------------------------------------------------------------------------

FmAbout::FmAbout(Shell& shell, QWidget* parent) : StackedDialog(shell, parent) {
  setObjectName("FmAbout");
  auto* icon = new QLabel(this);
  icon->setObjectName("ImIcon");
  icon->setPixmap(QPixmap::fromImage(
      pictures::PicImageByKey(MnuFamilyIconKey(shell.prj.PrjGetProjectType()), 48)));
  lbProd_ = Label(this, "LbProd");
  // The label's own font is copied and given back bold, which keeps its family and size.
  QFont bold = lbProd_->font();
  bold.setBold(true);
  lbProd_->setFont(bold);
  lbUse1_ = Label(this, "LbUse1");
  lbCopy_ = Label(this, "LbCopy");
  lbVers_ = Label(this, "LbVers");
  btClose_ = Button(this, "BtClose");
  btInfo_ = Button(this, "BtInfo");
  btHelp_ = Button(this, "BtHelp");

  auto* texts = new QVBoxLayout;
  // This list sets the order on screen, with the version directly below the product name; it
  // differs from the order of creation.
  for (QLabel* l : {lbProd_, lbVers_, lbUse1_, lbCopy_}) texts->addWidget(l);
  texts->addStretch();
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {btClose_, btInfo_, btHelp_}) buttons->addWidget(b);
  buttons->addStretch();
  auto* row = new QHBoxLayout(this);
  // With stretch 0 for the icon and 1 for the texts, extra width goes to the texts.
  row->addWidget(icon, 0, Qt::AlignTop);
  row->addSpacing(12);
  row->addLayout(texts, 1);
  row->addSpacing(12);
  row->addLayout(buttons);

  connect(btClose_, &QPushButton::clicked, this, [this] { shell_.dlg.DlgClose(*this, 0); });
  connect(btHelp_, &QPushButton::clicked, this,
          [this] { CallIf(shell_.nb.HlpShowContext, int32_t{10001}); });
  // The bracket is declared first and so is destroyed last, after the info box. The box lives on
  // this handler's stack and must be finished when DlgShow returns.
  connect(btInfo_, &QPushButton::clicked, this, [this] {
    CommandBracket command(shell_.sb);
    FmInfo info(shell_, this);
    shell_.dlg.DlgShow(info);
  });
}

void FmAbout::formLoad() {
  const Lang& lang = shell_.lang;
  // A window caption shows ampersands as they are.
  setWindowTitle(MnuStripDoubleAmp(lang.LangGetStr(10001)));
  lbProd_->setText(lang.LangGetStr(10002));
  lbUse1_->setText(lang.LangGetStr(10008));
  lbCopy_->setText(lang.LangGetStr(10009));
  btClose_->setText(lang.LangGetStr(10004));
  btInfo_->setText(lang.LangGetStr(10006));
  btHelp_->setText(lang.LangGetStr(10005));
  HlpSetId(this, 10000);
  HlpSetId(btClose_, 10000);
  HlpSetId(btInfo_, 10002);
  HlpSetId(btHelp_, 10001);
  HlpInitButton(shell_.prj.PrjGetProjectType(), btHelp_);
  shell_.dlg.DlgFormLoad(*this, false);
  lbVers_->setText(about::AbtVersionLabel(lang, shell_.prj));

  setHint(btInfo_, 10007);
  // Help and close buttons take their hints from the status bar's shared texts, so they need no
  // text id here.
  setHint(btHelp_, [this] { shell_.sb.SbHelpHelp(); });
  setHint(btClose_, [this] { shell_.sb.SbHelpClose(); });
  trackFormHints();
}

void AbtShowAbout(Shell& shell) {
  FmAbout about(shell);
  shell.dlg.DlgShow(about);
}

// ---- version information ---------------------------------------------------------------------

FmInfo::FmInfo(Shell& shell, QWidget* parent) : StackedDialog(shell, parent) {
  setObjectName("FmInfo");
  lbFileName_ = Label(this, "LbFileName");
  lbFileVer_ = Label(this, "LbFileVer");
  lbProdVer_ = Label(this, "LbProdVer");
  tbInfo_ = new QPlainTextEdit(this);
  tbInfo_->setObjectName("TbInfo");
  tbInfo_->setReadOnly(true);
  // Without wrapping, one record stays on one line and its tabs stay under the headings.
  tbInfo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  btClose_ = Button(this, "BtClose");
  btHelp_ = Button(this, "BtHelp");

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btClose_);
  buttons->addWidget(btHelp_);
  auto* column = new QVBoxLayout(this);
  // The headings sit in a plain widget without a layout because formLoad moves them to the tab
  // positions. Such a widget has no size hint of its own, so the height of one label is reserved
  // by hand; otherwise the row could collapse.
  auto* heads = new QWidget(this);
  heads->setObjectName("Heads");
  heads->setMinimumHeight(lbFileName_->sizeHint().height());
  for (QLabel* l : {lbFileName_, lbFileVer_, lbProdVer_}) l->setParent(heads);
  column->addWidget(heads);
  column->addWidget(tbInfo_, 1);
  column->addLayout(buttons);
  resize(620, 420);

  connect(btClose_, &QPushButton::clicked, this, [this] { shell_.dlg.DlgClose(*this, 0); });
  connect(btHelp_, &QPushButton::clicked, this,
          [this] { CallIf(shell_.nb.HlpShowContext, int32_t{10139}); });
}

void FmInfo::formLoad() {
  const Lang& lang = shell_.lang;
  setWindowTitle(lang.LangGetStr(12429));
  btHelp_->setText(lang.LangGetStr(12431));
  btClose_->setText(lang.LangGetStr(12430));
  lbFileName_->setText(lang.LangGetStr(12432));
  lbFileVer_->setText(lang.LangGetStr(12433));
  lbProdVer_->setText(lang.LangGetStr(12434));
  HlpSetId(this, 10138);
  HlpSetId(btClose_, 10172);
  HlpSetId(btHelp_, 10173);
  HlpSetId(tbInfo_, 10002);
  HlpInitButton(shell_.prj.PrjGetProjectType(), btHelp_);
  shell_.dlg.DlgFormLoad(*this, false);

  const Project& prj = shell_.prj;
  about::InfoInput in;
  in.programType = prj.PrjGetProjectType();
  // The slash is part of the folder string, so file names are simply appended below.
  in.programFolder = shell_.libs.folder() + '/';
  in.versionBuild = prj.PrjGetVersionBuild();
  in.versionRevision = prj.PrjGetVersionRevision();
  in.unknown = lang.LangGetStr(12436);
  // The order of this list matters: entry 0 is taken as the program and entry 1 as the file whose
  // existence sets helpExists, so at least two entries are needed.
  const auto files = about::AbtProgramFiles(in.programType);
  in.helpExists = QFileInfo::exists(in.programFolder + files[1]);
  // The program and its libraries are built together and carry the program's version.
  const QString full = prj.PrjGetVersionMajor() + '.' + prj.PrjGetVersionMinor() + '.' +
                       prj.PrjGetVersionBuild() + '.' + prj.PrjGetVersionRevision();
  const QString product = prj.PrjGetVersionMajor() + '.' + prj.PrjGetVersionMinor() + ".0.0";
  const QString program = in.programFolder + files[0];
  const QString unknown = in.unknown;
  const QString libFolder = in.programFolder;
  // Both callbacks capture locals of this function by reference, so they must not be called after
  // it returns. In the first, the program's own path gets the shortened product version and other
  // paths get the full version twice. The path must be joined exactly as in program, or the
  // comparison fails.
  text_ = about::AbtInfoText(
      in,
      [&](const QString& path) {
        return about::AbtReadOwnVersion(path, full, path == program ? product : full, unknown);
      },
      [&](const QString& name) {
        // This library is looked up in the program folder with the program's version; other names
        // go to the system lookup without a folder.
        if (name == QLatin1String("libplatform.so"))
          return about::AbtReadOwnVersion(libFolder + name, full, full, unknown);
        return about::AbtReadSystemVersion(name, unknown);
      });

  // Two tab stops: 70 and 140 dialog units, moved right when a file name needs more room.
  const QFontMetrics fm(tbInfo_->font());
  // A horizontal dialog unit is a quarter of the average character width: at 8 pixels a unit is 2
  // pixels, and 70 units are 140.
  const double unit = fm.averageCharWidth() / 4.0;
  double widest = 0;
  // Just the part before the first tab is measured; a line without a tab counts in full.
  for (const QString& line : text_.split("\r\n"))
    widest = std::max<double>(widest, fm.horizontalAdvance(line.section('\t', 0, 0)));
  // With a unit of 2 and a widest name of 150 pixels, first is max(140, 166) = 166 and second is
  // 166 + 140 = 306.
  const double first = std::max(70 * unit, widest + 8 * unit);
  const double second = first + 70 * unit;
  QTextOption option = tbInfo_->document()->defaultTextOption();
  option.setTabs({QTextOption::Tab(first, QTextOption::LeftTab),
                  QTextOption::Tab(second, QTextOption::LeftTab)});
  tbInfo_->document()->setDefaultTextOption(option);
  // The view gets bare line feeds, while text_ keeps its CR LF ends for infoText.
  tbInfo_->setPlainText(DisplayText(text_));
  // Text in the view starts after its frame and document margin, so the headings need the same
  // offset. With a frame of 1 and a margin of 4, they start at 5, 171 and 311 for stops at 166 and
  // 306.
  const int inset = tbInfo_->frameWidth() + static_cast<int>(tbInfo_->document()->documentMargin());
  lbFileName_->move(inset, 0);
  lbFileVer_->move(inset + static_cast<int>(first), 0);
  lbProdVer_->move(inset + static_cast<int>(second), 0);
  // No layout manages these labels, so they must be sized to their texts here.
  for (QLabel* l : {lbFileName_, lbFileVer_, lbProdVer_}) l->adjustSize();
  // The box is widened when needed but not narrowed: a second stop at 306 asks for 506 and leaves
  // a width of 620 alone, one at 500 gives 700.
  resize(std::max(width(), static_cast<int>(second + 200)), height());

  setHint(tbInfo_, 12435);
  setHint(btHelp_, [this] { shell_.sb.SbHelpHelp(); });
  setHint(btClose_, [this] { shell_.sb.SbHelpOk(); });
  trackFormHints();
}

}  // namespace vdk
