#include "modules/editors/tableFiles.h"

#include <platform/autostr.h>
#include <platform/text.h>

#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "modules/editors/editorGeneral.h"
#include "modules/files/atomicFile.h"
#include "modules/shell/message.h"
#include "modules/shell/strings.h"

namespace vdk {

void EgShowCheck(Messages& msg, const EgCheck& c) {
  if (c.ok()) return;
  if (c.args.size() >= 2)
    msg.MsgShow2Arg(c.textId, c.args[0], c.args[1]);
  else if (c.args.size() == 1)
    msg.MsgShow1Arg(c.textId, c.args[0]);
  else
    msg.MsgShow(c.textId);
}

bool EgWriteCsvText(Messages& msg, const QString& path, const QByteArray& bytes,
                    const QString& refused, const EgFileWriter& write, bool show) {
  if (!refused.isEmpty()) {
    msg.MsgShowText(
        QStringLiteral("The character \"%1\" cannot be written to a table file.").arg(refused), 0);
    return false;
  }
  QString reason;
  if (!write(path, bytes, reason)) {
    if (show) msg.MsgShow1Arg(10423, path);  // "Could not overwrite file %s"
    return false;
  }
  return true;
}

std::optional<QByteArray> EgReadCsvFile(Messages& msg, const QString& path) {
  if (!QFileInfo(path).isFile()) {
    msg.MsgShow(10540);  // "File does not exist"
    return std::nullopt;
  }
  auto bytes = EgReadBytes(path);
  if (!bytes)
    msg.MsgShow1Arg(10577, QFileInfo(path).fileName());  // "Undefined Error in reading file %s."
  return bytes;
}

bool EgMayWrite(Messages& msg, const EditorGeneral& eg, const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return true;
  // Read-only as the file's attribute says, whoever runs the program.
  if (!(QFile::permissions(path) & QFileDevice::WriteOwner)) {
    msg.MsgShow1Arg(10401, path);  // "%s is read only"
    return false;
  }
  if (eg.Plx3Converting) return eg.Plx3Overwrite;
  // "%s Exists\n\nOverwrite?"
  return msg.MsgAskYesNoDefNo1Arg(10407, info.fileName()) == kAnswerYes;
}

bool EgWriteAtomically(const QString& path, const QByteArray& bytes, QString& reason) {
  return AtomicWriteFile(path, bytes, reason);
}

std::optional<QByteArray> EgToCodePage(const QString& text, QString& refused) {
  for (QChar c : text)
    if (!platform::text::UnitToCp1252(c.unicode())) {
      refused = c;
      return std::nullopt;
    }
  const auto bytes = platform::text::Utf16ToCp1252(text.toStdU16String());
  if (!bytes) return std::nullopt;
  return QByteArray::fromStdString(*bytes);
}

bool EgHasExtension(const QString& path, const QStringList& extensions) {
  const QString ext = QFileInfo(path.trimmed()).suffix().trimmed();
  for (const QString& e : extensions)
    if (ext.compare(e, Qt::CaseInsensitive) == 0) return true;
  return false;
}

std::optional<QByteArray> EgReadBytes(const QString& path) {
  if (!QFileInfo(path).isFile()) return std::nullopt;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return f.readAll();
}

std::optional<int64_t> EgCellWhole(const QString& text) {
  const auto v = strings::EgStrToDouble(text);
  if (!v) return std::nullopt;
  const double r = std::nearbyint(*v);
  if (!(r >= -9.2e18 && r <= 9.2e18)) return std::nullopt;
  return static_cast<int64_t>(r);
}

QString TableFamilies::Take(char16_t* s) {
  const platform::AutoStr holder(s);
  return QString::fromStdU16String(holder.utf16());
}

std::optional<std::string> TableFamilies::CodePage(const QString& text, int16_t& status) {
  auto bytes = platform::text::Utf16ToCp1252(text.toStdU16String());
  if (!bytes) status = 4;
  return bytes;
}

QString TableFamilies::BandName(int16_t& status, int16_t band) {
  QString out;
  Call(status, [&](const MedaxApi& api) { out = Take(api.ChannelBandGetName(&status, band)); });
  return out;
}

void TableFamilies::SetBandName(int16_t& status, int16_t band, const QString& text) {
  Call(status, [&](const MedaxApi& api) {
    if (const auto t = CodePage(text, status)) {
      const char* p = t->c_str();
      api.ChannelBandSetName(&status, band, &p);
    }
  });
}

double TableFamilies::SpeedOfLight() {
  int16_t status = 0;
  double c = 299792458;
  Call(status, [&](const MedaxApi& api) { api.CableModelGetSpeedOfLight(&status, &c); });
  return status == 0 ? c : 299792458;
}

}  // namespace vdk
