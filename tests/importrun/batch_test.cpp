// The companies file as read into the table: lines and tab columns, quotes,
// comments, bare folder names, and the rows reported as blank or not found.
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
      {"\"@\"\"q\"\t@/co.qbw\r\n@\t\r\n@\t@/none.qbw\r\n@\t\r\n", false, false,
       {"@\"q", "@", "@", "@", ""}, {"@/co.qbw", "", "@/none.qbw", "", ""}, {"", "", "", "", ""}, 5,
       "The following QB Full File Name is blank for File Patterns\r\n Rec#=2\r\n Rec#=4\r\n"},
      {"@/gone\t@/co.qbw\r\nbare\t@/none.qbw\r\n@/gone\t@/co.qbw\r\n", false, false,
       {"@/gone", "^bare", "@/gone", ""}, {"@/co.qbw", "@/none.qbw", "@/co.qbw", ""}, {"", "", "", ""}, 4,
       "The following folders and/or QB Full File Names were NOT FOUND\r\n@/gone Rec#=1\r\n^bare Rec#=2\r\n"
       "@/none.qbw Rec#=2\r\n@/gone Rec#=3\r\n"},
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

}  // namespace
}  // namespace bp
