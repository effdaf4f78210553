/*
 * Turns a settings group into text, one line per setting, and works on that text to predict what a
 * write stores and what a read restores. DumpSettings builds the id paths with their suffixes, and
 * the string helpers later parse those suffixes back, so the code that writes a step and the code
 * that reads it have to agree. WrittenPaths derives the stored ids from a dump while StoredPaths
 * takes them from real container bytes, which lets a test compare the two. MoveEverySetting
 * changes a group, and ExpectedAfterRead merges the dumps taken before and after such a move.
 * Nothing is kept between calls.
 */
#include "setup_dump.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "Dump.h"
#include "Json.h"
#include "Serialization/Stream.h"
#include "Settings/Settings.h"
#include "setups/EnumDoubleSetting.h"
#include "setups/EnumVectorSetting.h"
#include "tables/LimitLineSetting.h"
#include "tables/TableSettings.h"
#include "values/EnumSetting.h"

namespace setup_test {

using namespace Kdl::Common;
using Kdl::SA::MemberId;
using Kdl::SA::SettingsGroup;
using Kdl::SA::Stored;

// The exponent of the shortest scientific form picks the notation: 3000000 gives "3e+06", exponent
// 6, so plain decimals; 0.000001 gives exponent -6 and stays "1e-06". NaN and the infinities must
// leave first, because their text has no 'e' to split at and stoi would throw.
std::string Number(double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  char text[64];
  const auto sci = std::to_chars(text, text + sizeof text, v, std::chars_format::scientific);
  const std::string scientific(text, sci.ptr);
  const int exponent = std::stoi(scientific.substr(scientific.find('e') + 1));
  if (exponent < -5 || exponent > 15) return scientific;
  // With the exponent held to -5..15 the plain form is short, so the 64-character buffer cannot
  // overflow here; 1e300 would need 301 digits.
  const auto fixed = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed);
  return std::string(text, fixed.ptr);
}

namespace {

// Counts k down so that the highest item comes first: mask 1 with 2 digits gives "0b01". The test
// for k < 32 comes before the shift because shifting a 32-bit value by 32 or more is undefined;
// such digits print as 0.
std::string Binary(uint32_t mask, uint32_t digits) {
  std::string text = "0b";
  for (uint32_t k = digits; k-- > 0;) text += (k < 32 && (mask >> k) & 1u) ? '1' : '0';
  return text;
}

// The 'c' is added only to members stored both ways, so a step carries at most one suffix and the
// checks below can look at its last character alone.
std::string Step(const MemberId& id) {
  if (id.stored == Stored::Never) return "-";
  std::string text = std::to_string(id.id);
  if (id.stored == Stored::ReadOnly) text += 'r';
  if (id.stored == Stored::WriteOnly) text += 'w';
  if (id.stored == Stored::Both && id.writeIf) text += 'c';
  return text;
}

// Ids 10 and 0 become "10.0"; an empty path gives an empty text.
std::string Path(const std::vector<MemberId>& path) {
  std::string text;
  for (const MemberId& id : path) text += (text.empty() ? "" : ".") + Step(id);
  return text;
}

// Wide text as bytes, units above 0x7F as \u escapes.
std::string Narrow(const std::u16string& text) {
  std::string narrow;
  for (char16_t c : text) {
    if (c < 0x80) {
      narrow += static_cast<char>(c);
    } else {
      // Backslash, u, four hex digits and the terminator take 7 of the 8 bytes. A char16_t never
      // needs more than four digits; a character outside the 16-bit range comes out as two
      // escapes, one per surrogate.
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
      narrow += escape;
    }
  }
  return narrow;
}

// The first cast that succeeds decides the kind, so a class derived from another listed kind has
// to be tested before its base. A kind without a branch prints "other", which has no '=' and hides
// any change of its value.
std::string Fields(const Setting& s) {
  std::ostringstream out;
  if (auto* b = dynamic_cast<const BoolSetting*>(&s)) {
    out << "bool value=" << (b->getValue() ? 1 : 0);
  } else if (auto* e = dynamic_cast<const EnumSettingBase*>(&s)) {
    out << "enum item=" << e->getItem() << " count=" << e->getItemCount()
        << " mask=" << Binary(e->getEnabledMask(), e->getItemCount()) << " wrap=" << e->wrap;
  } else if (auto* r = dynamic_cast<const EnumDoubleSettingBase*>(&s)) {
    out << "enumdouble value=" << Number(r->getValue()) << " min=" << Number(r->getMinimum())
        << " max=" << Number(r->getMaximum()) << " unit=" << r->getUnit();
  } else if (auto* d = dynamic_cast<const DoubleSetting*>(&s)) {
    out << "double value=" << Number(d->getValue()) << " min=" << Number(d->getMinimum())
        << " max=" << Number(d->getMaximum()) << " unit=" << d->getUnit();
  } else if (auto* u = dynamic_cast<const UnsignedIntegerSetting*>(&s)) {
    out << "unsigned value=" << u->getValue() << " min=" << u->getMinimum()
        << " max=" << u->getMaximum();
  } else if (auto* i = dynamic_cast<const IntegerSetting*>(&s)) {
    out << "integer value=" << i->getValue() << " min=" << i->getMinimum()
        << " max=" << i->getMaximum();
  } else if (auto* v = dynamic_cast<const EnumVectorSettingBase*>(&s)) {
    out << "enumvector items=";
    for (uint32_t k = 0; k < v->heldSize(); ++k) out << (k ? "," : "") << v->getItemNumber(k);
    out << " count=" << v->itemCount << " mask=" << Binary(v->enabledMask, v->itemCount)
        << " wrap=" << v->wrap;
  } else if (auto* dv = dynamic_cast<const DoubleVectorSetting*>(&s)) {
    auto list = [](const std::vector<double>& values) {
      std::string text;
      for (size_t k = 0; k < values.size(); ++k) text += (k ? "," : "") + Number(values[k]);
      return text;
    };
    out << "doublevector values=" << list(dv->values) << " min=" << list(dv->minimums)
        << " max=" << list(dv->maximums) << " unit=" << dv->unit;
  } else if (auto* w = dynamic_cast<const WstringSetting*>(&s)) {
    out << "wstring value=\"" << Narrow(w->getValue()) << "\"";
  } else if (auto* ct = dynamic_cast<const Kdl::SA::ChannelTableSetting*>(&s)) {
    out << "channeltable name=\"" << ct->getTableName()
        << "\" bands=" << ct->getChannelTable().getNumberOfBands();
  } else if (auto* cm = dynamic_cast<const Kdl::SA::CableModelSetting*>(&s)) {
    out << "cablemodel used=" << cm->isUsed() << " name=" << cm->getCableModelName();
  } else if (auto* l = dynamic_cast<const Kdl::SA::LimitLineSetting*>(&s)) {
    out << "limitline enabled=" << l->isEnabled()
        << " points=" << l->getLimitLine().getNumberOfPoints();
  } else if (auto* st = dynamic_cast<const Kdl::SA::StandardSetting*>(&s)) {
    out << "standard type=" << st->getStandard().getTypeName() << " name=\""
        << Narrow(st->getStandard().getName()) << "\" description=\""
        << Narrow(st->getStandard().getDescription()) << "\" valid=" << st->isValid();
  } else if (auto* t = dynamic_cast<const Kdl::SA::TransducerSetting*>(&s)) {
    out << "transducer enabled=" << t->getEnabled()
        << " directions=" << t->getTransducer().getNrOfDirections();
  } else {
    out << "other";
  }
  return out.str();
}

// Blank lines are dropped, so the final newline of a dump adds no entry and two dumps of the same
// group can be paired by index.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// Without a space find returns npos and the whole line is the word.
std::string FirstWord(const std::string& line) {
  return line.substr(0, line.find(' '));
}

// Every step of the path is stored and written with parameter 0.
bool Written(const std::string& path) {
  // Splits at the dots, since one unwritten step is enough to keep the setting out: "10.1r" is
  // false, "10.2w" and "3c" are true.
  std::istringstream steps(path);
  for (std::string step; std::getline(steps, step, '.');)
    if (step == "-" || step.back() == 'r') return false;
  return true;
}

// Both ways: every step plain or conditional (read always, written with parameter 0).
bool TravelsBothWays(const std::string& path) {
  // Stricter than Written by the 'w' suffix: "2w" is stored, but nothing reads it back, so it
  // fails here.
  std::istringstream steps(path);
  for (std::string step; std::getline(steps, step, '.');)
    if (step == "-" || step.back() == 'r' || step.back() == 'w') return false;
  return true;
}

// Gives the form in which stored ids appear: "3c.1w" becomes "3.1". Paths otherwise hold digits,
// dots and dashes, so removing the letters wherever they stand loses nothing else.
std::string Bare(const std::string& path) {
  std::string bare;
  for (char c : path)
    if (c != 'r' && c != 'w' && c != 'c') bare += c;
  return bare;
}

// Recurses through the parsed container. With "10.0" expected, composite 10 is a prefix and is
// entered, and composite 0 inside it is recorded as found. The members of a found setting, such as
// its value and unit, are not looked at unless its path is also a prefix of another expected path.
void Collect(const kxcdump::Json& members, const std::string& prefix,
             const std::set<std::string>& expected, const std::set<std::string>& prefixes,
             std::set<std::string>& found) {
  for (const kxcdump::Json& member : members.items) {
    const std::string path = (prefix.empty() ? "" : prefix + ".") + member.find("id")->text;
    const bool composite = member.find("type")->text == "17";
    if (composite && expected.count(path)) found.insert(path);
    // Being on the way to an expected path comes before being expected, so a composite that is
    // both is recorded above and still entered. Whatever is neither gets the "?" and makes a set
    // comparison fail.
    if (composite && prefixes.count(path))
      Collect(*member.find("value"), path, expected, prefixes, found);
    else if (!(composite && expected.count(path)))
      found.insert("?" + path);
  }
}

}  // namespace

std::string DumpSettings(const SettingsGroup& group) {
  std::string text;
  group.walk([&](const SettingsGroup::WalkItem& item) {
    // The walk also yields items without a setting; they add no line of their own. A setting
    // without a name leaves an empty field between two spaces.
    if (!item.setting) return;
    text += Path(item.path) + " " + (item.setting->name ? item.setting->name : "") + " " +
            Fields(*item.setting) + "\n";
  });
  return text;
}

std::string Golden(const std::string& name) {
  return SourceFile("libs/medax/tests/golden/setups/" + name);
}

std::string SourceFile(const std::string& path) {
  const std::string file = std::string(VDK_SOURCE_DIR) + "/" + path;
  // Binary mode keeps line ends untranslated, so the text can be compared byte for byte with a
  // dump, which ends its lines with a bare newline.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("no file " + file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Returns bare paths, so a read-only and write-only pair under one id leaves a single entry, from
// the written one.
std::set<std::string> WrittenPaths(const std::string& dump) {
  std::set<std::string> paths;
  for (const std::string& line : Lines(dump)) {
    const std::string path = FirstWord(line);
    if (Written(path)) {
      paths.insert(Bare(path));
      continue;
    }
    // A stored group around a never-stored setting is written, if only as an empty composite.
    const size_t never = path.find(".-");
    // For "10.-" the part before the first never-stored step is "10", which is written. "10r.-" is
    // left out, and so is a path that starts with "-", as it has no group in front of the dash.
    if (never != std::string::npos && Written(path.substr(0, never)))
      paths.insert(Bare(path.substr(0, never)));
  }
  return paths;
}

std::set<std::string> StoredPaths(const std::string& containerBytes,
                                  const std::set<std::string>& expected) {
  std::set<std::string> prefixes;
  // Collects each proper prefix of the expected paths: "10.20.1" adds "10" and "10.20". Collect
  // needs the full set before it starts, or it would report the outer groups as unknown.
  for (const std::string& path : expected)
    for (size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', dot + 1))
      prefixes.insert(path.substr(0, dot));
  std::istringstream in(containerBytes);
  Sys::Serialization::StreamSource<Sys::Serialization::Binary, Sys::Serialization::Versioned>
      source(in, 0);
  const kxcdump::Json dump = kxcdump::ParseJson(kxcdump::DumpContainer(source));
  std::set<std::string> found;
  Collect(*dump.find("root"), "", expected, prefixes, found);
  return found;
}

// The new values are meant to differ from the old ones, not to be valid: some land outside the
// range or on a disabled item.
void MoveEverySetting(const SettingsGroup& group) {
  group.walk([](const SettingsGroup::WalkItem& item) {
    if (!item.setting) return;
    // The group is the test's own, modifiable object; the walk only hands out read access.
    auto& s = const_cast<Setting&>(*item.setting);
    if (auto* b = dynamic_cast<BoolSetting*>(&s)) {
      b->set(!b->getValue());
    } else if (auto* e = dynamic_cast<EnumSettingBase*>(&s)) {
      // Steps to the next item and wraps, so with 2 items 1 goes to 0. The enabled mask is not
      // consulted. The count must be at least 1 for the remainder and at least 2 for a change.
      e->assign((e->getItem() + 1) % e->getItemCount());
    } else if (auto* r = dynamic_cast<EnumDoubleSettingBase*>(&s)) {
      r->set(r->getValue() == r->getMinimum() ? r->getMaximum() : r->getMinimum());
    } else if (auto* d = dynamic_cast<DoubleSetting*>(&s)) {
      // Takes the first finite bound that differs from the value: 3000000 in 100..3000000 becomes
      // 100. When both bounds are infinite or equal to the value, as for a pinned setting, 12345.5
      // is used although it may lie out of range.
      double next = 12345.5;
      for (double candidate : {d->getMinimum(), d->getMaximum(), next})
        if (std::isfinite(candidate) && candidate != d->getValue()) {
          next = candidate;
          break;
        }
      d->set(next);
      // The unit moves as well, 16 to 17 and 27 round to 0, so a read that restores only the
      // number shows in the dump.
      d->setUnit(static_cast<Sys::Unit::Type>((d->getUnit() + 1) % 28));
    } else if (auto* u = dynamic_cast<UnsignedIntegerSetting*>(&s)) {
      // In 0..9 the value 3 becomes 9 and 9 becomes 1. A range of the single value n gives n + 1,
      // which still differs from n.
      u->set(u->getValue() != u->getMaximum() ? u->getMaximum() : u->getMinimum() + 1);
    } else if (auto* v = dynamic_cast<EnumVectorSettingBase*>(&s)) {
      // Only entries 0, 2, 4 and so on move; the others keep their item, so moved and unmoved
      // entries travel side by side.
      for (uint32_t k = 0; k < v->size; k += 2)
        v->setItemNumber((v->getItemNumber(k) + 1) % v->itemCount, k);
    } else if (auto* dv = dynamic_cast<DoubleVectorSetting*>(&s)) {
      // Entry k grows by 1 + k, so entries that started equal end up different and a read that
      // mixes up their order is noticed.
      for (uint32_t k = 0; k < dv->count; ++k) dv->set(dv->getValue(k) + 1 + k, k);
    } else if (auto* i = dynamic_cast<IntegerSetting*>(&s)) {
      i->assign(i->getValue() != i->getMaximum() ? i->getMaximum() : i->getMinimum() + 1);
    } else if (auto* w = dynamic_cast<WstringSetting*>(&s)) {
      w->assign(w->getValue() + u"moved");
    } else if (auto* l = dynamic_cast<Kdl::SA::LimitLineSetting*>(&s)) {
      l->setEnabled(!l->isEnabled());
    } else if (auto* st = dynamic_cast<Kdl::SA::StandardSetting*>(&s)) {
      st->getStandard().setDescription(st->getStandard().getDescription() + u"moved");
    } else if (auto* t = dynamic_cast<Kdl::SA::TransducerSetting*>(&s)) {
      t->setEnabled(!t->getEnabled());
    } else if (auto* ct = dynamic_cast<Kdl::SA::ChannelTableSetting*>(&s)) {
      // A table in use: named, one band of channels 5 to 9 from 100 MHz, 1 MHz apart.
      Kdl::SA::ChannelTable& table = ct->getChannelTable();
      Kdl::SA::FrequencyBand band;
      band.setName("B");
      band.setFirstChannel(5);
      band.setNumberOfChannels(5);
      band.setFirstCenterFrequency(1e8);
      band.setSpacing(1e6);
      table.insertBand(band);
      // Name and band count are the two fields that the dump shows for a table, and both change
      // here.
      table.setName(table.getName() + "Moved");
    } else if (auto* cm = dynamic_cast<Kdl::SA::CableModelSetting*>(&s)) {
      cm->markUsed();
    }
  });
}

// Line k of both dumps has to describe the same setting; only the number of lines is checked.
std::string ExpectedAfterRead(const std::string& freshDump, const std::string& movedDump) {
  const std::vector<std::string> fresh = Lines(freshDump), moved = Lines(movedDump);
  if (fresh.size() != moved.size()) throw std::logic_error("dumps of different groups");
  // A member read into one setting and written from its twin under the same id: the read sets
  // both to what the twin wrote.
  std::map<std::string, std::string> writtenTwins;
  std::set<std::string> readTwins;
  for (const std::string& line : moved) {
    const std::string path = FirstWord(line);
    if (!path.empty() && path.back() == 'w') writtenTwins[path.substr(0, path.size() - 1)] = line;
    if (!path.empty() && path.back() == 'r') readTwins.insert(path.substr(0, path.size() - 1));
  }
  // "<path> <name> <kind> " and the fields after it (names may hold spaces; fields start at the
  // word holding the first '=').
  auto split = [](const std::string& line) { return line.rfind(' ', line.find('=')) + 1; };
  // In "10.1 Value[0] double value=3000000" the first '=' leads back to the space before "value=",
  // and the fields start after it. Without any '=' the search runs from the end and yields the
  // last word.
  std::string text;
  for (size_t k = 0; k < fresh.size(); ++k) {
    const std::string path = FirstWord(fresh[k]);
    const char last = path.empty() ? ' ' : path.back();
    const std::string key = path.substr(0, path.size() - 1);
    const auto twin = writtenTwins.find(key);
    // Needs both halves of the pair. With "4r A unsigned value=1" and a moved "4w B unsigned
    // value=9", the line of A keeps its own path, name and kind and takes the fields of B,
    // value=9. For the written line the twin is itself, so it shows its own moved fields.
    if ((last == 'r' || last == 'w') && twin != writtenTwins.end() && readTwins.count(key)) {
      const std::string& line = fresh[k];
      text += line.substr(0, split(line)) + twin->second.substr(split(twin->second)) + "\n";
      continue;
    }
    text += (TravelsBothWays(path) ? moved[k] : fresh[k]) + "\n";
  }
  return text;
}

}  // namespace setup_test
