// Every real IIF file of the shared samples is read, split and mapped as the
// import run does it, without a failure, and chosen fields come out right.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "fixture.h"
#include "iif/dict.h"
#include "iif/values.h"
#include "platform/os/os.h"

namespace bp::test {
namespace {

using namespace gColIds;
namespace fs = std::filesystem;

// Imports the shared sample files line by line and runs checks at chosen record numbers.
class Samples : public IifTest {
 protected:
  // Checks run after the line with that record number was fed.
  using Check = std::function<void()>;

  // Reads a file as the import run does: decoded text, any line end, short
  // lines skipped, the delimiter decided from the first line.
  int Import(const fs::path& path, const std::map<int, Check>& checks = {}) {
    ResetIifFileState();
    firstLine = true;
    gRecNo = 0;
    std::string text = os::ReadTextFile(path.string());
    std::vector<std::string> lines;
    size_t start = 0;
    // Running i up to text.size() flushes the last line when the file has no final line end.
    for (size_t i = 0; i <= text.size(); ++i) {
      if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
        // For "a\r\nb\n" this gives "a" and "b": the CRLF pair counts as one end, and nothing is
        // added after the final end; a blank line inside the text is kept and later skipped as
        // short.
        if (i < text.size() || i > start) lines.push_back(text.substr(start, i - start));
        if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
        start = i + 1;
      }
    }
    std::string delim;
    int data = 0;
    for (const std::string& line : lines) {
      // Lines under 4 bytes or starting with four delimiters are skipped, but still counted, so
      // check record numbers follow file lines.
      if (line.size() < 4 || line.rfind("\t\t\t\t", 0) == 0 || line.rfind(",,,,", 0) == 0) {
        ++gRecNo;
        continue;
      }
      // The delimiter is decided once, from the first line not skipped.
      if (delim.empty()) delim = line.find('\t') != std::string::npos ? "\t" : ",";
      Feed(line, delim);
      // Dictionary records are handled after the line is split and mapped.
      if (gRecFields[0] == "CUSTITEMDICT") DoIIFCustomFldsItems();
      if (gRecFields[0] == "CUSTNAMEDICT") DoIIFxxDICTCustomFldsOther();
      // Counts only lines that are not headers.
      if (!gRecFields[0].empty() && gRecFields[0][0] != '!') ++data;
      // Looks up checks by gRecNo as it stands after Feed.
      auto it = checks.find(gRecNo);
      if (it != checks.end()) it->second();
    }
    return data;
  }

  // No failure of the record services was reported (unknown headings are
  // warnings the files really deserve).
  void ExpectNoFailures(const std::string& file) {
    // Unknown-heading warnings are allowed; only these failure markers count.
    for (const auto& m : Shown()) {
      EXPECT_EQ(m.find("err="), std::string::npos) << file << ": " << m;
      EXPECT_EQ(m.find("Err="), std::string::npos) << file << ": " << m;
      EXPECT_EQ(m.find("Headers Missing"), std::string::npos) << file << ": " << m;
      EXPECT_EQ(m.find("Invalid formated"), std::string::npos) << file << ": " << m;
    }
  }

  static double Amount(int id) {
    std::string v;
    GetFld(v, id);
    // FixAmtVal turns text such as "9,600.25" into 9600.25 and "5.00%" into 5.0.
    return FixAmtVal(v);
  }
};

TEST_F(Samples, EveryFileIsReadSplitAndMapped) {
  fs::path shared = SharedDir();
  // A missing sample folder fails the test in CI and only skips it elsewhere.
  if (!fs::exists(shared / "samples")) {
    if (InCI()) FAIL() << "shared samples missing";
    GTEST_SKIP() << "shared samples not available";
  }
  int files = 0;
  for (const char* folder : {"vendor-kit", "quirks"}) {
    for (const auto& entry : fs::directory_iterator(shared / "samples" / folder)) {
      if (entry.path().extension() != ".iif") continue;
      ++files;
      // Clears the recorded dialogs so each file's messages are judged alone.
      dialogs->ClearRecord();
      EXPECT_GT(Import(entry.path()), 0) << entry.path();
      ExpectNoFailures(entry.path().filename().string());
    }
  }
  // Guards against a folder that quietly lost most of its files.
  EXPECT_GE(files, 40);
}

TEST_F(Samples, ChosenFieldsComeOutRight) {
  fs::path s = SharedDir() / "samples";
  if (!fs::exists(s)) GTEST_SKIP() << "shared samples not available";
  Import(s / "vendor-kit/Import_First_-_List_Declarations_Not_Version_Specific.iif",
         {{2, [] {
             EXPECT_EQ(Fld(NAME), "Checking");
             EXPECT_EQ(Fld(OBAMOUNT), "9,600.25");
             EXPECT_DOUBLE_EQ(Amount(OBAMOUNT), 9600.25);
           }},
          {28, [] {
             EXPECT_EQ(Fld(NAME), "Sales Tax");
             EXPECT_DOUBLE_EQ(Amount(PRICE), 5.0);  // "5.00%"
             EXPECT_EQ(Fld(QNTYVAL), "0");           // the second QNTY column
           }}});
  // Dictionary state left by the CUSTITEMDICT and CUSTNAMEDICT records of this file.
  EXPECT_FALSE(gCFDict.ItemInUse[0]);
  EXPECT_EQ(gCFDict.NameOwners[6], "NNN");

  Import(s / "quirks/windows-1252.iif",
         {{22, [] {
             // The windows-1252 bytes come back as Unicode curly quotes.
             EXPECT_EQ(Fld(MEMO), "1 Ticket for \u201CACME \u2018School\u2019 Beans\" Symposium |");
             EXPECT_EQ(Fld(NAME), "Linda Doe");
             EXPECT_DOUBLE_EQ(Amount(AMOUNT), -35);
           }}});

  Import(s / "quirks/quoted-amounts.iif", {{6, [] { EXPECT_DOUBLE_EQ(Amount(AMOUNT), 15302.68); }}});
  Import(s / "quirks/header-quotes.iif", {{4, [] {
                                            EXPECT_EQ(Fld(TRNSTYPE), "GENERAL JOURNAL");
                                            EXPECT_DOUBLE_EQ(Amount(AMOUNT), -302923.44);
                                            // A heading with no value in that line reads as empty.
                                            EXPECT_EQ(Fld(TRNSID), "");
                                          }}});
  Import(s / "quirks/comma-delim.iif", {{2, [] { EXPECT_EQ(Fld(FIRSTNAME), "Kate"); }},
                                        {6, [] {
                                           EXPECT_EQ(Fld(NAME), "Kate Spraug");
                                           EXPECT_EQ(Fld(MEMO), "Payment");
                                           EXPECT_EQ(Fld(PAYMETH), "Check");
                                         }}});
  Import(s / "quirks/tab-delim-all-quoted.iif", {{4, [] {
                                                   EXPECT_EQ(Fld(DATE), "1/12/2015");
                                                   EXPECT_EQ(Fld(CLASS), "Website Payment");
                                                   EXPECT_DOUBLE_EQ(Amount(AMOUNT), 3999.5);
                                                 }}});
}

}  // namespace
}  // namespace bp::test
