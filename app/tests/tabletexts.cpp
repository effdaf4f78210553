/*
 * Parses the tab-separated text table into a map at construction, so that lookups by id need no
 * further file access.
 */
#include "fakes.h"

namespace vdk::test {

TableTexts::TableTexts() {
  const QByteArray table = FileBytes(QStringLiteral(VDK_SOURCE_DIR "/libs/kxlng/texts/enu.tsv"));
  for (const QString& line : QString::fromUtf8(table).split('\n')) {
    if (line.isEmpty() || line.startsWith('#')) continue;
    const qsizetype tab = line.indexOf('\t');
    if (tab < 0) continue;
    QString quoted = line.mid(tab + 1).trimmed();
    // A lone quote would pass both quote tests, hence the length check.
    if (quoted.size() < 2 || !quoted.startsWith('"') || !quoted.endsWith('"')) continue;
    quoted = quoted.mid(1, quoted.size() - 2);
    QString text;
    for (qsizetype i = 0; i < quoted.size(); ++i) {
      QChar c = quoted[i];
      if (c == '\\' && i + 1 < quoted.size()) {
        // Consumes the escaped character too, so \\n gives a backslash and an n, not a line break.
        const QChar e = quoted[++i];
        c = e == 'n' ? QChar('\n') : e == 't' ? QChar('\t') : e == 'r' ? QChar('\r') : e;
      }
      text += c;
    }
    // A repeated id keeps its last text.
    texts[line.left(tab).toInt()] = text;
  }
}

QString TableTexts::getText(int32_t id) const {
  const auto it = texts.find(id);
  return it == texts.end() ? QString() : it->second;
}

}  // namespace vdk::test
