// The busy state of a wait for the instrument: a busy cursor at once, and, once the wait has
// lasted a moment, a small window that says what is waited for and offers Cancel. Meanwhile the
// windows repaint but take no input (so that no second command starts inside the wait); only the
// box, or the caller's own window when it offers the Cancel, takes it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "modules/shell/instrumentLink.h"

class QDialog;
class QPushButton;

namespace vdk {

class LinkWaitBox : public QObject, public LinkWaitView {
  Q_OBJECT

 public:
  explicit LinkWaitBox(QObject* parent = nullptr);
  ~LinkWaitBox() override;

  void begin(bool ownCancel) override;
  void end() override;
  bool cancelled() const override { return cancelled_; }

  // The box while it shows (tests find its Cancel here), else null.
  QDialog* box() const;
  // How long a wait runs before the box shows.
  static constexpr int kShowAfterMs = 300;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void showBox();
  bool takesInput(QObject* watched) const;

  QTimer showSoon_;
  QPointer<QDialog> box_;
  QPushButton* cancel_ = nullptr;
  bool active_ = false;
  bool ownCancel_ = false;
  bool cancelled_ = false;
  QPointer<QWidget> owner_;  // the caller's window that offers the Cancel
};

}  // namespace vdk
