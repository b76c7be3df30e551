/*
 * Checks LineReader on in-memory text through OpenText and on files through its path constructor,
 * together with the text-file helpers WriteTextFile, ReadTextFile and ReadFileBytes.
 */
#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/os/os.h"
#include "support/testenv.h"

namespace bp::os {
namespace {

// Collects every line ReadLine yields, then expects AtEnd once ReadLine has returned false, so
// each case also checks that the reader reports its end.
std::vector<std::string> Lines(const std::string& text, LineEnds ends) {
  LineReader r;
  r.OpenText(text, ends);
  std::vector<std::string> out;
  std::string line;
  while (r.ReadLine(line)) out.push_back(line);
  EXPECT_TRUE(r.AtEnd());
  return out;
}

using V = std::vector<std::string>;

TEST(LineReading, SplitsAtTheChosenLineEnds) {
  struct Case {
    std::string text;
    LineEnds ends;
    V lines;
  } cases[] = {
      {"a\r\nb\r\n", LineEnds::kCrLfOrCr, {"a", "b"}},
      {"a\r\nb\rc\nd", LineEnds::kCrLfOrCr, {"a", "b", "c\nd"}},  // lone LF is not a line end
      {"a\r\n\r\nb", LineEnds::kCrLfOrCr, {"a", "", "b"}},
      {"a\r\r\nb", LineEnds::kCrLfOrCr, {"a", "", "b"}},
      {"a\r\nb\rc\nd", LineEnds::kLf, {"a", "b\rc", "d"}},  // one CR before LF dropped
      {"a\r\r\nb\n", LineEnds::kLf, {"a\r", "b"}},
      {"", LineEnds::kCrLfOrCr, {}},
      {"only", LineEnds::kLf, {"only"}},
  };
  // With kLf a trailing LF adds no empty line, and "a\r\r\nb\n" keeps one CR in "a\r" because only
  // the CR right before the LF is dropped.
  for (const auto& c : cases) EXPECT_EQ(Lines(c.text, c.ends), c.lines) << c.text;
}

TEST(LineReading, FilesAreDecodedBeforeSplitting) {
  test::TempHome home;
  const std::string path = JoinPath(home.Root().string(), "in.iif");
  WriteTextFile(path, "!TRNS\tNAME\r\nTRNS\tCaf\xE9 \x93" "Ann\x94\r\n");
  LineReader r(path);
  std::string line;
  ASSERT_TRUE(r.ReadLine(line));
  EXPECT_EQ(line, "!TRNS\tNAME");
  ASSERT_TRUE(r.ReadLine(line));
  EXPECT_EQ(line, "TRNS\tCaf\xC3\xA9 \xE2\x80\x9C" "Ann\xE2\x80\x9D");
  EXPECT_FALSE(r.ReadLine(line));

  WriteTextFile(path, "\xEF\xBB\xBF!ACCNT\r\n");
  EXPECT_EQ(ReadTextFile(path), "!ACCNT\r\n");
  WriteTextFile(path, "more\r\n", true);
  // ReadTextFile drops the three leading bytes of the first write, yet appending leaves them in
  // the file's raw bytes.
  EXPECT_EQ(ReadFileBytes(path), "\xEF\xBB\xBF!ACCNT\r\nmore\r\n");
  EXPECT_THROW(LineReader(JoinPath(home.Root().string(), "none.iif")), VbError);
}

}  // namespace
}  // namespace bp::os
