/*
 * Shows a frameless splash sized to its picture until a single-shot timer ends it. The constructor
 * sets up the timer, formLoad draws the picture and starts the countdown, and the timeout unlocks
 * reject before closing.
 */
#include "forms/shell/FmLogo.h"

#include <QLabel>
#include <QPixmap>

#include "modules/shell/pictures.h"
#include "modules/shell/shell.h"

namespace vdk {

FmLogo::FmLogo(Shell& shell, int intervalMs, QWidget* parent) : StackedDialog(shell, parent) {
  setObjectName("FmLogo");
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  imLogo_ = new QLabel(this);
  imLogo_->setObjectName("ImLogo");
  tmLogo_.setObjectName("TmLogo");
  tmLogo_.setSingleShot(true);
  tmLogo_.setInterval(intervalMs);
  connect(&tmLogo_, &QTimer::timeout, this, [this] {
    imLogo_->clear();
    // Must precede DlgClose, or reject would still swallow the request.
    closing_ = true;
    shell_.dlg.DlgClose(*this, 0);
  });
}

void FmLogo::formLoad() {
  // The picture of the logo form of the program type; the window takes its size.
  const QImage splash =
      pictures::PicSplash(shell_.prj.PrjGetProjectType(), shell_.prj.PrjGetProgramName(),
                          shell_.lang.LangGetStr(10224));
  imLogo_->setPixmap(QPixmap::fromImage(splash));
  imLogo_->setGeometry(0, 0, splash.width(), splash.height());
  setFixedSize(splash.size());
  shell_.dlg.DlgFormLoad(*this, true);
  tmLogo_.start();
}

// Escape also arrives here and is ignored until the timeout.
void FmLogo::reject() {
  if (closing_) StackedDialog::reject();
}

}  // namespace vdk
