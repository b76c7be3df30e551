// A CR LF file read a window at a time gives the lines a read of the whole
// file gives: the encoding decided at the first non-ASCII byte (wherever it
// lies), CR LF pairs and characters cut by a window's edge, lines longer than
// a window, whether or not passed lines are let go; and the dispatcher sees
// the same records and look-ahead.
#include <gtest/gtest.h>

#include <fstream>

#include "fixture.h"
#include "forms/methods.h"
#include "importrun/mainwin.h"
#include "importrun/reader.h"
#include "importrun/state.h"
#include "platform/os/os.h"
#include "platform/os/text.h"
#include "platform/toolkit/controls.h"
#include "qb/session/state.h"

namespace bp {
namespace {

class ReadWindow : public test::RunFixture {};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST_F(ReadWindow, SameLinesAsTheWholeFile) {
  const std::string ascii40 = std::string(40, 'a') + "\r\n";
  std::string aligned;  // a three-byte character at every offset of a window
  for (int k = 0; k < 20; ++k) aligned += std::string(static_cast<size_t>(k), 'x') + "\xE2\x82\xAC\r\n";
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"CR LF cut by the edge", "ABCDEFGHIJKLMNO\r\nP\r\nQRSTUVWXYZABCDE\r\n\r\nlast"},
      {"line longer than the window", std::string(100, 'L') + "\r\nshort\r\n" + std::string(70, 'M')},
      {"UTF-8 beyond the first window", ascii40 + "Caf\xC3\xA9\r\n" + ascii40 + aligned},
      {"1252 beyond the first window", ascii40 + "Caf\xC3\xA9\r\n" + ascii40 + aligned + "na\xEFve\r\n"},
      {"1252 at the very end", aligned + "\x80"},
      {"1252 past whole 64-byte steps", Repeat(ascii40, 3) + "nai\xEFve\r\n" + ascii40},
      {"UTF-8 BOM", "\xEF\xBB\xBF" + ascii40 + aligned},
      {"BOM of a 1252 file", "\xEF\xBB\xBF" + ascii40 + "\xE9t\xE9\r\n"},
      {"lone LF first, CR LF later", "A\nB" + ascii40 + "C\rD\r\nE\r"},
      {"UTF-16", std::string("\xFF\xFE" "A\0\r\0\n\0\xE9\0", 8)},
      {"LF only", Repeat("line\n", 10)},
      {"no line end", std::string(50, 'n')},
      {"empty", ""},
  };
  const std::string file = gDataFolder + "in.iif", copy = gDataFolder + "~in.iif";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    os::WriteTextFile(file, c.bytes);
    const std::string text = text::DecodeInput(c.bytes);
    const std::vector<std::string> whole = SplitIntoLines(text, LineSeparatorOf(text)).Strings();
    for (size_t window : {size_t{16}, size_t{17}, size_t{23}, size_t{64}, kReadWindow}) {
      SCOPED_TRACE(window);
      std::string path = file;
      EXPECT_EQ(ReadInputLines(path, copy, window).Strings(), whole);
      EXPECT_EQ(path, LineSeparatorOf(text) == "\r\n" ? file : copy);
      // The same lines when each is let go once passed (the text still held
      // moved to the front before each further piece).
      std::string again = file;
      FileLines passed = ReadInputLines(again, copy, window);
      std::vector<std::string> seen;
      for (size_t i = 0; passed.Load(i); ++i) {
        seen.emplace_back(passed[i]);
        passed.Release(i);
      }
      EXPECT_EQ(seen, whole);
    }
  }
  // The decision covers the whole file: a valid UTF-8 character before a
  // Windows-1252 byte further on is read as two Windows-1252 characters.
  os::WriteTextFile(file, ascii40 + "Caf\xC3\xA9\r\n" + ascii40 + "na\xEFve\r\n");
  std::string path = file;
  FileLines lines = ReadInputLines(path, copy, 16);
  EXPECT_EQ(lines.Strings()[1], "Caf\xC3\x83\xC2\xA9");
  EXPECT_EQ(lines.Strings()[3], "na\xC3\xAFve");
}

// Lines let go as they are passed: a line asked for again after the window
// moved on is no longer held, and the window stays near its size.
TEST_F(ReadWindow, PassedLinesAreLetGo) {
  const std::string file = gDataFolder + "big.iif";
  os::WriteTextFile(file, Repeat("TRNS\tINVOICE\tCustomer\r\n", 200));
  std::string path = file;
  FileLines lines = ReadInputLines(path, path + "~", 64);
  size_t n = 0;
  for (; lines.Load(n); ++n) {
    lines.Release(n);
    EXPECT_EQ(lines[n], "TRNS\tINVOICE\tCustomer");
  }
  EXPECT_EQ(n, 200u);
  EXPECT_FALSE(lines.Holds(0));
  EXPECT_FALSE(lines.Load(0));
  EXPECT_TRUE(lines.Holds(199));
}

// A run through the reader with a tiny window: every handler sees the same
// record, record number, next record and end-of-file flag as with the
// normal window.
TEST_F(ReadWindow, DispatchesAsTheWholeFile) {
  std::string file =
      "!TRNS\tTRNSTYPE\tNAME\r\n!SPL\tTRNSTYPE\tNAME\r\n!ENDTRNS\r\n";
  for (int i = 0; i < 6; ++i)
    file += "TRNS\tINVOICE\tCustomer " + std::to_string(i) + " with a name longer than a window\r\n\r\n" +
            "ab\r\nSPL\tINVOICE\tWidget\xC3\xA9\r\nENDTRNS\r\n";
  file += "TRNS\tINVOICE\tLast";
  gCurFile = "w.iif";
  frmMain().Check("chkFileMappingEnabled").SetValue(1);  // keeps the (absent) session
  gQBIsOpen = true;
  std::vector<std::string> seen;
  auto note = [&seen](const char* who) {
    seen.push_back(std::string(who) + "|" + std::to_string(gRecNo) + "|" + gRecFields[2] + "|" +
                   (gNextRecFields.empty() ? "" : gNextRecFields[0]) + "|" + (InputAtEnd ? "end" : ""));
    return true;
  };
  frmMainMethods().TrnsAddSub.Bind([&] { return note("TRNS"); });
  frmMainMethods().SPLAddSub.Bind([&] { return note("SPL"); });
  frmMainMethods().EndTrnsAddSub.Bind([&](bool) { return note("END"); });
  std::vector<std::string> runs[2];
  for (size_t window : {kReadWindow, size_t{16}}) {
    std::ofstream(gInputFolder + gCurFile, std::ios::binary) << file;
    gReadWindow = window;
    seen.clear();
    EXPECT_TRUE(DoIt());
    runs[window == 16] = seen;
  }
  gQBIsOpen = false;
  ASSERT_EQ(runs[0].size(), 6u * 3 + 2);  // the last TRNS, then its block closed at the end
  EXPECT_EQ(runs[0][0], "TRNS|4|Customer 0 with a name longer than a window|SPL|");
  EXPECT_EQ(runs[0][1], "SPL|7|Widget\xC3\xA9|ENDTRNS|");
  EXPECT_EQ(runs[0][18], "TRNS|34|Last||end");
  EXPECT_EQ(runs[1], runs[0]);
}

}  // namespace
}  // namespace bp
