// The companies file as read into the table: lines and tab columns, quotes,
// comments, bare folder names, and the rows reported as blank or not found.
#include <filesystem>
#include <fstream>

#include "fixture.h"

#include "importrun/batch.h"
#include "importrun/mainwin.h"
#include "qb/session/state.h"

namespace bp {
namespace {

class CompaniesFile : public test::RunFixture {
 protected:
  // Writes the companies file; "@" in the text stands for the test's folder
  // (without its trailing "/"), which holds the company file "co.qbw".
  bool Load(std::string text, bool online) {
    root_ = home_.Root().string();
    std::ofstream(root_ + "/co.qbw") << "x";
    for (size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, root_);
    std::ofstream(CompaniesFilePath(), std::ios::binary) << text;
    gQBOE = online;
    return FileMapLoad();
  }
  std::string root_;
};

TEST_F(CompaniesFile, RowsAndReports) {
  struct Case {
    const char* text;
    bool online;
    bool ok;
    std::vector<std::string> folder, file, code;  // "@" the test's folder, "^" the input folder's parent
    long rows;
    const char* msg;  // "@" as above
  } cases[] = {
      {"", false, true, {""}, {""}, {""}, 0, ""},
      {"@\t@/co.qbw\r\n@\t@/co.qbw\tC1\tmore\r\n", false, true,
       {"@", "@", ""}, {"@/co.qbw", "@/co.qbw", ""}, {"", "C1", ""}, 3, ""},
      // Comments, lines without a tab, rows without a folder are dropped.
      {";c\t@/co.qbw\r\nno tab\r\n\t@/co.qbw\r\n\"@\"\t\"@/co.qbw\"", false, true,
       {"@", ""}, {"@/co.qbw", ""}, {"", ""}, 4, ""},
      // Rows that cannot be used are reported and left out; the good ones stay.
      {"\"@\"\"q\"\t@/co.qbw\r\n@\t\r\n@\t@/none.qbw\r\n@\t\r\n@\t@/co.qbw\r\n", false, false,
       {"@", ""}, {"@/co.qbw", ""}, {"", ""}, 6,
       "The following QB Full File Name is blank for File Patterns\r\n Rec#=2\r\n Rec#=4\r\n"
       "The following folders and/or QB Full File Names were NOT FOUND\r\n@\"q Rec#=1\r\n@/none.qbw Rec#=3\r\n"},
      {"@/gone\t@/co.qbw\r\nbare\t@/none.qbw\r\n@/gone\t@/co.qbw\r\n", false, false,
       {""}, {""}, {""}, 4,
       "The following folders and/or QB Full File Names were NOT FOUND\r\n@/gone Rec#=1\r\n^bare Rec#=2\r\n"
       "@/none.qbw Rec#=2\r\n@/gone Rec#=3\r\n"},
      // LF and CR line ends are read like CR LF ones.
      {"@\t@/co.qbw\n;c\tx\n@\t@/co.qbw\tC1\r@\t@/co.qbw", false, true,
       {"@", "@", "@", ""}, {"@/co.qbw", "@/co.qbw", "@/co.qbw", ""}, {"", "C1", "", ""}, 4, ""},
      // Online Edition: nothing is looked up; a code alone keeps the row.
      {"\tAcme Ltd\tAC\r\n\tNo code\r\nx\t\r\n", true, true,
       {"", "x", ""}, {"Acme Ltd", "", ""}, {"AC", "", ""}, 4, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    gMsg.clear();
    const bool ok = Load(c.text, c.online);
    std::string parent = root_.substr(0, root_.rfind('/') + 1);
    auto expand = [&](std::string s) {
      for (size_t at; (at = s.find_first_of("@^")) != std::string::npos;)
        s.replace(at, 1, s[at] == '@' ? root_ : parent);
      return s;
    };
    auto expandAll = [&](std::vector<std::string> v) {
      for (auto& s : v) s = expand(s);
      return v;
    };
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(gFileMap.Folder, expandAll(c.folder));
    EXPECT_EQ(gFileMap.QBFile, expandAll(c.file));
    EXPECT_EQ(gFileMap.Code, c.code);
    EXPECT_EQ(gFileMap.Count, static_cast<int32_t>(c.folder.size() - 1));
    EXPECT_EQ(gRowNo, c.rows);
    if (!c.ok) {
      EXPECT_EQ(gMsg, expand(c.msg));
    }
  }
}

// Rows a system call would misread: a NUL (the path would end before it), a
// name of absurd length, a folder that is a loop of links. Each is named and
// left out; a batch reports them as errors.
TEST_F(CompaniesFile, UnusableRowsAreLeftOut) {
  root_ = home_.Root().string();
  std::filesystem::create_symlink(root_ + "/loop", root_ + "/loop");
  const std::string good = "@\t@/co.qbw\r\n";
  std::string text = good + std::string("@\0/x\t@/co.qbw\r\n", 15) + "@/" + std::string(5000, 'n') +
                     "\t@/co.qbw\r\n" + "@/loop\t@/co.qbw\r\n" + good;
  for (bool batch : {false, true}) {
    SCOPED_TRACE(batch);
    ResetErrLogNaming();
    gRunCounts.fill(0);
    std::ofstream(root_ + "/co.qbw") << "x";
    std::string expanded = text;
    for (size_t at; (at = expanded.find('@')) != std::string::npos;) expanded.replace(at, 1, root_);
    std::ofstream(CompaniesFilePath(), std::ios::binary) << expanded;
    gQBOE = false;
    EXPECT_FALSE(FileMapLoad(batch));
    EXPECT_EQ(gFileMap.Count, 2);
    EXPECT_EQ(gFileMap.Folder, (std::vector<std::string>{root_, root_, ""}));
    EXPECT_NE(gMsg.find(root_ + "\\x00/x holds a NUL character Rec#=2"), std::string::npos) << gMsg;
    EXPECT_NE(gMsg.find(" is " + std::to_string(root_.size() + 5001) + " characters long Rec#=3"), std::string::npos)
        << gMsg;
    EXPECT_NE(gMsg.find(root_ + "/loop Rec#=4"), std::string::npos) << gMsg;
    EXPECT_EQ(gRunCounts[0], batch ? 1 : 0);
    EXPECT_EQ(gRunCounts[1], batch ? 0 : 1);
  }
}

}  // namespace
}  // namespace bp
