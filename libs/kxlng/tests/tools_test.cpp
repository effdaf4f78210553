// The two programs beside the library: the table compiler and the text printer.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <testsupport/files.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The initial -1 remains when the command could not be started, so it matches no status the tests
// expect.
struct Result {
  int status = -1;
  std::string output;  // stdout and stderr together
};

Result RunCommand(const std::string& command) {
  Result r;
  // The command goes through the shell unquoted, so blanks split it into arguments: "10020 abc"
  // arrives as a number and one argument.
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  // The loop above has read to the end of the output, so the child is not cut off while still
  // writing.
  int raw = pclose(p);
  // pclose gives a wait status, not an exit code; a program ended by a signal is reported as -1.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

std::string Bin(const char* name) {
  return std::string(VDK_BIN_DIR) + "/" + name;
}

TEST(KxlngTools, LngtextPrintsATextByNumber) {
  struct Case {
    std::string args;
    int status;
    std::string output;
  };
  // The statuses tell the failures apart: 1 for a number the table lacks, 2 for an argument that
  // is no number.
  const Case cases[] = {
      {"10012", 0, "Connecting to @2.\n"},
      {"10020 abc", 0, "Loading abc.\n"},
      {"10018 3 7", 0, "Printing page 3 of 7. Please wait ...\n"},
      {"12356", 0, "\xC2\xB0\n"},  // printed in UTF-8
      {"9999", 1, "lngtext: no text 9999\n"},
      {"ten", 2, "lngtext: ten is not a text number\nTry 'lngtext --help' for more information.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Result r = RunCommand(Bin("lngtext") + " " + c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.output, c.output);
  }
}

TEST(KxlngTools, GeneratorRefusesBadSourcesWithTheLine) {
  vdk::test::TempDir dir("kxlng-tools");
  struct Case {
    std::string source;
    std::string message;
  };
  // Some cases sit just past a limit: 2048 bytes is one more than a text may hold, and 4294967296
  // is one more than uint32_t can. The line number in a message counts comment lines too.
  const Case cases[] = {
      {"1\t\"a\"\n1\t\"b\"\n", "t.tsv:2: number 1 appears twice"},
      {"# comment\n5\t\"\xC4\x80\"\n",
       "t.tsv:2: character at byte 1 of the text has no Windows-1252"},
      {"5\t\"\xFF\"\n", "t.tsv:1: the text is not valid UTF-8"},
      {"5\t\"a\\qb\"\n", "t.tsv:1: unknown escape \\q"},
      {"5\t\"abc\n", "t.tsv:1: the closing double quote is missing"},
      {"5\t\"\"\n", "t.tsv:1: empty text"},
      {"5\t\"" + std::string(2048, 'x') + "\"\n", "t.tsv:1: text of 2048 bytes, at most 2047"},
      {"five\t\"a\"\n", "t.tsv:1: the number must be a decimal"},
      {"4294967296\t\"a\"\n", "t.tsv:1: the number must be a decimal"},
      {"5 \"a\"\n", "t.tsv:1: expected NUMBER, TAB"},
      {"5\t\"a\" b\n", "t.tsv:1: text after the closing double quote"},
      {"# only a comment\n", "t.tsv: the table holds no text"},
  };
  const fs::path source = dir.path() / "t.tsv";
  const fs::path output = dir.path() / "t.cpp";
  // All cases share both paths, and the output must be absent after each one, so a source that
  // compiles has to come after this loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    vdk::test::WriteAll(source, c.source);
    Result r = RunCommand(Bin("lngtextgen") + " " + source.string() + " " + output.string() + " T");
    EXPECT_EQ(r.status, 1);
    // The expected messages are only the beginnings of longer ones, hence a search instead of a
    // comparison.
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(output));
  }

  // A good source with CR LF line ends compiles.
  vdk::test::WriteAll(source, "# c\r\n7\t\"x\"\r\n\r\n");
  // The CR is left at the end of each line: after the closing quote it counts as a blank, and a
  // line holding nothing else is skipped.
  Result r = RunCommand(Bin("lngtextgen") + " " + source.string() + " " + output.string() + " T");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(fs::exists(output));
}

}  // namespace
