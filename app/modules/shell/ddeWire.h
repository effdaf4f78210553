// The remote-control socket as the program and its command-line client share it: where it lives
// and what one request may hold. Qt Core only (the client links no GUI).
#pragma once

#include <QByteArray>
#include <QString>

namespace vdk::ddewire {

// The longest request line, without its LF.
inline constexpr qsizetype kMaxLine = 4096;
inline constexpr char kSocketName[] = "KXViewLink";

// The socket: the override when set, else the user's runtime folder; empty when neither is
// known (the caller then picks a private folder of its own).
inline QString SocketPath(const QString& override, const QString& runtimeDir) {
  if (!override.isEmpty()) return override;
  if (runtimeDir.isEmpty()) return {};
  return runtimeDir + (runtimeDir.endsWith('/') ? "" : "/") + QLatin1String(kSocketName);
}

// One request line (without its LF).
struct Request {
  enum Kind { Execute, Get, Bad } kind = Bad;
  QString text;  // the command, the item, or the reason of a bad line
};

inline Request ParseRequest(const QByteArray& line) {
  if (line.size() > kMaxLine) return {Request::Bad, QStringLiteral("line too long")};
  static const QByteArray execute("EXECUTE "), request("REQUEST ");
  if (line.startsWith(execute))
    return {Request::Execute, QString::fromUtf8(line.mid(execute.size()))};
  if (line.startsWith(request)) {
    const QByteArray item = line.mid(request.size());
    if (item == "DDEStatus" || item == "DDESettings")
      return {Request::Get, QString::fromLatin1(item)};
    return {Request::Bad, QStringLiteral("unknown item")};
  }
  return {Request::Bad, QStringLiteral("unknown request")};
}

// An answer carrying a text: "DATA <n>" and LF, then the text's n bytes in UTF-8.
inline QByteArray DataAnswer(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return "DATA " + QByteArray::number(bytes.size()) + '\n' + bytes;
}

inline QByteArray ErrorAnswer(const QString& reason) {
  QByteArray r = reason.toUtf8();
  r.replace('\n', ' ');
  return "ERROR " + r + '\n';
}

}  // namespace vdk::ddewire
