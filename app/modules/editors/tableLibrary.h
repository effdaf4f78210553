// The dataset library's table families as the editors call them: one current object per family,
// a status written by every call (0 success), texts as the program's texts. Texts and paths go to
// the library in Windows-1252; one that the code page cannot hold is not passed (status 4).
#pragma once

#include <QString>
#include <cstdint>

#include "modules/editors/editorGeneral.h"

namespace vdk {

class Libraries;

class TableLibrary {
 public:
  virtual ~TableLibrary() = default;

  // The text of the library's last error.
  virtual QString GetExceptionString() = 0;
  virtual EgSemConstants SemConstants() = 0;

  // Limit lines.
  virtual void LimitLineClear(int16_t& status) = 0;
  virtual void LimitLineLoadFile(int16_t& status, const QString& path) = 0;
  virtual void LimitLineSaveFile(int16_t& status, const QString& path) = 0;
  virtual QString LimitLineGetName(int16_t& status) = 0;
  virtual QString LimitLineGetDescription(int16_t& status) = 0;
  virtual void LimitLineSetName(int16_t& status, const QString& text) = 0;
  virtual void LimitLineSetDescription(int16_t& status, const QString& text) = 0;
  virtual uint8_t LimitlineGetXScale(int16_t& status) = 0;
  virtual uint8_t LimitlineGetXUnit(int16_t& status) = 0;
  virtual uint8_t LimitlineGetYUnit(int16_t& status) = 0;
  virtual void LimitlineSetXScale(int16_t& status, uint8_t value) = 0;
  virtual void LimitlineSetXUnit(int16_t& status, uint8_t unit) = 0;
  virtual void LimitLineSetYUnit(int16_t& status, uint8_t unit) = 0;
  virtual int16_t LimitLineGetNumberOfPoints(int16_t& status) = 0;
  virtual void LimitLineInsertPoint(int16_t& status) = 0;
  virtual double LimitLineRowGetXValue(int16_t& status, int16_t index) = 0;
  virtual double LimitLineRowGetYValue(int16_t& status, int16_t index) = 0;
  virtual void LimitLineRowSetXValue(int16_t& status, int16_t index, double value) = 0;
  virtual void LimitLineRowSetYValue(int16_t& status, int16_t index, double value) = 0;
};

// The families of libmedax, bound by the program's library binding. A library that cannot be
// bound answers status 7 with a text naming it.
class MedaxTableLibrary : public TableLibrary {
 public:
  explicit MedaxTableLibrary(Libraries& libs) : libs_(libs) {}

  QString GetExceptionString() override;
  EgSemConstants SemConstants() override;

  void LimitLineClear(int16_t& status) override;
  void LimitLineLoadFile(int16_t& status, const QString& path) override;
  void LimitLineSaveFile(int16_t& status, const QString& path) override;
  QString LimitLineGetName(int16_t& status) override;
  QString LimitLineGetDescription(int16_t& status) override;
  void LimitLineSetName(int16_t& status, const QString& text) override;
  void LimitLineSetDescription(int16_t& status, const QString& text) override;
  uint8_t LimitlineGetXScale(int16_t& status) override;
  uint8_t LimitlineGetXUnit(int16_t& status) override;
  uint8_t LimitlineGetYUnit(int16_t& status) override;
  void LimitlineSetXScale(int16_t& status, uint8_t value) override;
  void LimitlineSetXUnit(int16_t& status, uint8_t unit) override;
  void LimitLineSetYUnit(int16_t& status, uint8_t unit) override;
  int16_t LimitLineGetNumberOfPoints(int16_t& status) override;
  void LimitLineInsertPoint(int16_t& status) override;
  double LimitLineRowGetXValue(int16_t& status, int16_t index) override;
  double LimitLineRowGetYValue(int16_t& status, int16_t index) override;
  void LimitLineRowSetXValue(int16_t& status, int16_t index, double value) override;
  void LimitLineRowSetYValue(int16_t& status, int16_t index, double value) override;

 private:
  Libraries& libs_;
  QString unbound_;  // why the library could not be bound
};

}  // namespace vdk
