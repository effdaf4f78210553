// What every text export shares: doubles written the one way (up to 15 significant digits, the
// user's decimal separator, no digit grouping, whatever the C library's or Qt's locale), and text
// turned into the bytes of an exported file (Windows-1252, lines ending in CR LF, no byte-order
// mark).
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace vdk {

// Significant digits of doubles and of single-precision values.
inline constexpr int kDoubleDigits = 15;
inline constexpr int kFloatDigits = 7;

// `value` with up to `digits` significant digits, trailing zeros dropped, exponent form ("1e+20",
// "1.5e-07") for very large and very small magnitudes, `decimal` as the decimal separator. Not a
// number and the infinities give "".
QString ExportFormatDouble(double value, const QString& decimal, int digits = kDoubleDigits);
// The same text appended to `out`.
void ExportAppendDouble(QString& out, double value, const QString& decimal,
                        int digits = kDoubleDigits);

// The text as Windows-1252 bytes; nothing when a character cannot be held (the first such
// character's position in `bad`).
std::optional<QByteArray> ExportEncode(const QString& text, qsizetype* bad = nullptr);

// Writes the text into a new file at `path` (the caller's temporary file); false with the reason.
bool ExportWriteFile(const QString& path, const QString& text, QString& reason);

}  // namespace vdk
