// File > Save As (Ctrl+S) on the main window as a user gives it: the name typed into the save
// dialog, in the file type chosen there. A question the dialog asks (a file that exists) fails the
// test and is declined.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "program/MfMain.h"

namespace vdk::test {

struct SaveAsOutcome {
  bool shown = false;  // the dialog was shown
  QString proposed;    // the name it proposed
};

// `type`, where given, picks the first file type of the dialog whose filter holds it.
inline SaveAsOutcome SaveAs(MfMain& main, const QString& path, const QString& type = {}) {
  SaveAsOutcome out;
  // The main window active again, as the desktop makes it after a dialog.
  main.activateWindow();
  std::ignore = QTest::qWaitForWindowActive(&main);
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      ADD_FAILURE() << "asked: " << box->text().toStdString();
      box->reject();
    } else if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && !out.shown) {
      out.shown = true;
      auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
      out.proposed = edit->text();
      if (!type.isEmpty())
        for (const QString& f : dialog->nameFilters())
          if (f.contains(type)) {
            dialog->selectNameFilter(f);
            break;
          }
      // Typed outside this timer's call, which answers what the dialog asks then; typed and
      // entered at once (the dialog fills in the proposed name once it has read the folder).
      QTimer::singleShot(0, edit, [edit, path] {
        edit->setText(path);
        QTest::keyClick(edit, Qt::Key_Return);
      });
    } else if (dialog) {
      dialog->reject();
    }
  });
  answer.start(20);
  QTest::keyClick(&main, Qt::Key_S, Qt::ControlModifier);
  QCoreApplication::processEvents();
  return out;
}

}  // namespace vdk::test
