// The older-generation conversion through the editors: the editor of the model type loads the
// file and writes the table under its own name into the folder, replaces a file there only when
// told to, says nothing about a table it refuses, and answers whether it wrote.
#include <gtest/gtest.h>

#include <QDir>

#include "modules/editors/converters.h"
#include "modules/editors/tests/editor_world.h"

namespace vdk {
namespace {

struct TableConvertTest : ::testing::Test {
  TableConvertTest() {
    out = w.t.folder + "out";
    QDir().mkpath(out);
    EgRegisterConverters(w.dispatch, {w.services, w.csv, w.lib, w.fam, w.files});
  }
  bool convert(int16_t type, const QString& file, const QByteArray& text, bool overwrite = false) {
    test::WriteFile(w.t.folder + file, text);
    return w.dispatch.EgConvertTable(type, w.t.folder + file, out, overwrite);
  }
  test::EditorWorld w;
  QString out;
};

TEST_F(TableConvertTest, EachKindIsWrittenAsItsTableFile) {
  struct Case {
    int16_t type;
    const char* file;
    const char* text;
    const char* written;
  };
  const Case cases[] = {
      {1, "a.KXL",
       "Limit Line Name,Lim\r\nX-unit,Hz\r\nX-scaling,Absolute\r\nY-unit,dBm\r\n1,1,2\r\n2,3,4\r\n",
       "Lim.abslim"},
      {6, "b.KXF", "Channel Table Name,Chan\r\nDescription,d\r\n1,UHF,21,474000000,49,8000000\r\n",
       "Chan.chntab"},
      {3, "c.KXT", "Transducer Name,Ant\r\nUnit,dBuV/m\r\n1,1000000,12.5\r\n2,2000000,13\r\n",
       "Ant.pritrd"},
      {3, "d.KXT", "Transducer Name,Att\r\nUnit,dB\r\n1,1000000,1\r\n2,2000000,2\r\n",
       "Att.sectrd"},
      {0, "e.KXC", "Cable Model Name,Cab\r\n1,200,.5\r\n2,100,.25\r\n", "Cab.cblmod"},
      {5, "f.KXT",
       "Transducer Name,Iso\r\nUnit,dBuV/m\r\nType,Isotropic\r\n1,2E6,1,2,3\r\n2,1E6,4,5,6\r\n",
       "Iso.isotrd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_TRUE(convert(c.type, c.file, c.text));
    EXPECT_TRUE(QFile::exists(out + "/" + c.written));
  }
  EXPECT_TRUE(w.shownIds().empty());
  EXPECT_FALSE(w.eg.Plx3Converting);
  EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 6);
}

TEST_F(TableConvertTest, AnExistingFileIsReplacedOnlyWhenAgreedAndNothingIsAsked) {
  const QByteArray v1 = "Cable Model Name,Cab\r\n1,100,.25\r\n";
  const QByteArray v2 = "Cable Model Name,Cab\r\n1,100,.5\r\n";
  ASSERT_TRUE(convert(0, "v1.KXC", v1));
  const QString target = out + "/Cab.cblmod";
  const QByteArray first = test::FileBytes(target);
  EXPECT_FALSE(convert(0, "v2.KXC", v2, false));
  EXPECT_EQ(test::FileBytes(target), first);
  EXPECT_TRUE(convert(0, "v2.KXC", v2, true));
  EXPECT_NE(test::FileBytes(target), first);
  EXPECT_TRUE(w.shownIds().empty());
}

TEST_F(TableConvertTest, ATableTheChecksRefuseIsNotWrittenSilently) {
  // Overlapping bands; a transducer of one point; a limit line of one point: nothing is said.
  EXPECT_FALSE(
      convert(6, "o.KXF", "Channel Table Name,O\r\n1,A,21,1E8,10,1E6\r\n2,B,25,2E8,2,1E6\r\n"));
  EXPECT_FALSE(convert(3, "p.KXT", "Transducer Name,P\r\nUnit,dB\r\n1,1000000,1\r\n"));
  // A name that cannot name a file: the reader refuses it without its message.
  EXPECT_FALSE(convert(0, "n.KXC", "Cable Model Name,a:b\r\n1,100,.25\r\n"));
  EXPECT_EQ(w.shownIds(), std::vector<int32_t>{10577});
  w.t.presenter->shown.clear();
  EXPECT_FALSE(
      convert(1, "q.KXL",
              "Limit Line Name,Q\r\nX-unit,Hz\r\nX-scaling,Absolute\r\nY-unit,dBm\r\n1,1,2\r\n"));
  EXPECT_TRUE(w.shownIds().empty());
  EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());
  // A kind without a converter, a type without an editor.
  EXPECT_FALSE(w.dispatch.EgConvertTable(20, w.t.folder + "o.KXF", out, false));
  EXPECT_FALSE(w.dispatch.EgConvertTable(14, w.t.folder + "o.KXF", out, false));
}

}  // namespace
}  // namespace vdk
