/*
 * Moves table data between editor cells, CSV or table files and the dataset library. The free
 * functions guard file access: they limit the size read, ask before replacing and name characters
 * the code page lacks. TableFamilies drives the library through descriptions made of member
 * pointers, so one set of routines serves several table families. Its data passes through a
 * current object inside the library, which is cleared, filled and then saved, or loaded and then
 * read. One status runs through these steps, and as Call resets it, a step must not start after a
 * failed one.
 */
#include "modules/editors/tableFiles.h"

#include <platform/autostr.h>
#include <platform/text.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "modules/editors/editorGeneral.h"
#include "modules/files/atomicFile.h"
#include "modules/shell/message.h"
#include "modules/shell/strings.h"

namespace vdk {

// A passed check shows nothing. Arguments beyond the second are ignored.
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
  // Tested before the write, so an existing file survives a text that cannot be stored. This
  // message appears even when `show` is false, which silences only the write failure.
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
  bool tooLarge = false;
  auto bytes = EgReadBytes(path, &tooLarge);
  // The size is tested first because a file that is too large also comes back without bytes and
  // would otherwise get the general message.
  if (tooLarge)
    msg.MsgShowFileTooLarge(10577, QFileInfo(path).fileName(), kEgMaxReadBytes);
  else if (!bytes)
    msg.MsgShow1Arg(10577, QFileInfo(path).fileName());  // "Undefined Error in reading file %s."
  return bytes;
}

// The read-only test precedes the conversion rule, so agreeing to overwrite does not extend to
// read-only files. A path that does not exist passes without a question.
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

// The loop is there to name the first offending character; the conversion itself would only say
// that it failed. Callers should judge by the optional.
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

// Only the part after the last dot counts: "t.csv.bak" has the extension "bak". Entries must come
// without a dot, since "CSV" matches and ".CSV" does not.
bool EgHasExtension(const QString& path, const QStringList& extensions) {
  const QString ext = QFileInfo(path.trimmed()).suffix().trimmed();
  for (const QString& e : extensions)
    if (ext.compare(e, Qt::CaseInsensitive) == 0) return true;
  return false;
}

std::optional<QByteArray> EgReadBytes(const QString& path, bool* tooLarge) {
  if (!QFileInfo(path).isFile()) return std::nullopt;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  // Exactly 33554432 bytes still pass, one more is refused. The flag is only ever raised here, so
  // the caller starts it at false.
  if (f.size() > kEgMaxReadBytes) {
    if (tooLarge) *tooLarge = true;
    return std::nullopt;
  }
  // The read carries the limit too, so a file that grows after the size test cannot exceed it.
  return f.read(kEgMaxReadBytes);
}

// The size test takes the whole file, while the read starts at the current position: `f` has to be
// at its start to give everything. Closing it stays with the caller.
std::optional<QByteArray> EgReadAll(QFile& f, Messages& msg, int32_t textId, bool show) {
  if (f.size() > kEgMaxReadBytes) {
    if (show) msg.MsgShowFileTooLarge(textId, QFileInfo(f.fileName()).fileName(), kEgMaxReadBytes);
    return std::nullopt;
  }
  return f.read(kEgMaxReadBytes);
}

std::optional<int64_t> EgCellWhole(const QString& text) {
  const auto v = strings::EgStrToDouble(text);
  if (!v) return std::nullopt;
  const double r = std::nearbyint(*v);
  // Written as a negated range so that NaN, which fails both comparisons, is refused too. The
  // bounds lie just inside 64 bits (about 9.223e18), which keeps the cast defined.
  if (!(r >= -9.2e18 && r <= 9.2e18)) return std::nullopt;
  return static_cast<int64_t>(r);
}

// Takes ownership: the holder frees the string on return, after the copy is made, so `s` must not
// be used again.
QString TableFamilies::Take(char16_t* s) {
  const platform::AutoStr holder(s);
  return QString::fromStdU16String(holder.utf16());
}

// Touches the status only on failure, so a successful conversion leaves the caller's value alone.
std::optional<std::string> TableFamilies::CodePage(const QString& text, int16_t& status) {
  auto bytes = platform::text::Utf16ToCp1252(text.toStdU16String());
  if (!bytes) status = 4;
  return bytes;
}

namespace {

// Clamps instead of wrapping: a cell of 3000000000 becomes 2147483647.
int32_t ToInt32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

// Only doubles are scaled: 30000000 with scale 1E6 shows as 30. The column is not range-checked,
// so the row must be wide enough for the fields of its family.
void FamilyPut(std::span<QString> cells, const RowField& f, const FieldValue& v) {
  QString& cell = cells[size_t(f.column)];
  if (const auto* d = std::get_if<double>(&v))
    cell = EgCellNumber(*d / f.scale);
  else if (const auto* w = std::get_if<int32_t>(&v))
    cell = QString::number(*w);
  else
    cell = std::get<QString>(v);
}

// The reverse of FamilyPut: "30" with scale 1E6 gives 30000000. A text is taken as it stands, even
// empty; the last branch serves both plain and scratch doubles.
std::optional<FieldValue> FamilyGet(std::span<const QString> cells, const RowField& f) {
  const QString& cell = cells[size_t(f.column)];
  if (std::holds_alternative<RowText>(f.access)) return cell;
  if (std::holds_alternative<RowItem<int32_t>>(f.access)) {
    const auto w = EgCellWhole(cell);
    if (!w) return std::nullopt;
    return ToInt32(*w);
  }
  const auto d = strings::EgStrToDouble(cell);
  if (!d) return std::nullopt;
  return *d * f.scale;
}

// The alternative must match the field's access, because setField fetches the value by that type
// and std::get throws on another.
FieldValue FamilyZero(const RowField& f) {
  if (std::holds_alternative<RowText>(f.access)) return QString();
  if (std::holds_alternative<RowItem<int32_t>>(f.access)) return int32_t{0};
  return 0.0;
}

int16_t TableFamilies::Load(const TableFamily& f, const QString& path) {
  int16_t st = 0;
  Call(st, [&](const MedaxApi& api) { (api.*f.clear)(&st); });
  // Call sets the status to 0 on entry, so without this test a successful load would hide a failed
  // clear.
  if (!st) File(st, f.load, path, false);
  return st;
}

// Writes whatever the family's current object holds, so Write has to have filled it first.
int16_t TableFamilies::Save(const TableFamily& f, const QString& path) {
  int16_t st = 0;
  File(st, f.save, path, true);
  return st;
}

int16_t TableFamilies::readHeader(const TableFamily& f, TableHeader& h) {
  int16_t st = 0;
  h.name = GetText(st, f.getName);
  if (!st) h.description = GetText(st, f.getDescription);
  for (const TableValue& value : f.values)
    if (!st)
      std::visit(
          [&](const auto& item) {
            // Each item pairs a header member with its getter, and the visit supplies the matching
            // type, so a new table value needs an entry in the family and no code here.
            Call(st, [&](const MedaxApi& api) { (api.*item.get)(&st, &(h.*item.member)); });
          },
          value);
  // Read last and only after success; Read compares it with the editor's capacity before it
  // touches a row.
  if (!st) Call(st, [&](const MedaxApi& api) { (api.*f.count)(&st, &h.count); });
  return st;
}

int16_t TableFamilies::writeHeader(const TableFamily& f, const TableHeader& h) {
  int16_t st = 0;
  // Clearing first keeps rows of an earlier table out of the new one. The header's count is not
  // sent: rows come from the inserts in Write.
  Call(st, [&](const MedaxApi& api) { (api.*f.clear)(&st); });
  if (!st) SetText(st, f.setName, h.name);
  if (!st) SetText(st, f.setDescription, h.description);
  for (const TableValue& value : f.values)
    if (!st)
      std::visit(
          [&](const auto& item) {
            Call(st, [&](const MedaxApi& api) { (api.*item.set)(&st, h.*item.member); });
          },
          value);
  return st;
}

// On a failed call the result may still be the default 0.0, so the status must be checked before
// it is used. Rows count from 0 here, while TableOutcome reports them from 1.
FieldValue TableFamilies::getField(int16_t& status, const RowField& f, int16_t index) {
  FieldValue out;
  Call(status, [&](const MedaxApi& api) {
    std::visit(
        [&](const auto& a) {
          using A = std::decay_t<decltype(a)>;
          if constexpr (std::is_same_v<A, RowText>) {
            out = Take((api.*a.get)(&status, index));
          } else if constexpr (std::is_same_v<A, RowItem<int32_t>>) {
            int32_t v = 0;
            (api.*a.get)(&status, index, &v);
            out = v;
          } else {
            double v = 0;
            (api.*a.get)(&status, index, &v);
            out = v;
          }
        },
        f.access);
  });
  return out;
}

// The value must hold the type that the access expects. A scratch setter takes no index: it fills
// the row that the next insert adds, so it has to run before that insert.
void TableFamilies::setField(int16_t& status, const RowField& f, int16_t index,
                             const FieldValue& v) {
  Call(status, [&](const MedaxApi& api) {
    std::visit(
        [&](const auto& a) {
          using A = std::decay_t<decltype(a)>;
          if constexpr (std::is_same_v<A, RowText>) {
            if (const auto t = CodePage(std::get<QString>(v), status)) {
              // The pointer looks into `t`, which therefore has to live until the setter returns.
              const char* p = t->c_str();
              (api.*a.set)(&status, index, &p);
            }
          } else if constexpr (std::is_same_v<A, RowItem<int32_t>>) {
            (api.*a.set)(&status, index, std::get<int32_t>(v));
          } else if constexpr (std::is_same_v<A, RowItem<double>>) {
            (api.*a.set)(&status, index, std::get<double>(v));
          } else {
            (api.*a.set)(&status, std::get<double>(v));
          }
        },
        f.access);
  });
}

// Borrows setField for a single text, so conversion and status 4 work as for table rows. Column 0
// is a filler that setField does not read.
void TableFamilies::SetBandName(int16_t& status, int16_t band, const QString& text) {
  static const RowField kName{
      0, RowText{&MedaxApi::ChannelBandGetName, &MedaxApi::ChannelBandSetName}};
  setField(status, kName, band, text);
}

double TableFamilies::SpeedOfLight() {
  int16_t status = 0;
  double c = 299792458;
  Call(status, [&](const MedaxApi& api) { api.CableModelGetSpeedOfLight(&status, &c); });
  // A failed call may have changed `c`, so the constant is returned explicitly. This also covers
  // status 7, when the library cannot be bound.
  return status == 0 ? c : 299792458;
}

}  // namespace vdk
