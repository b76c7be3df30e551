// What reaches the error log and the debug log: one line per entry whatever
// the logged values hold, no card number or login in the clear, and files
// only their owner may read.
#include "fixture.h"

#include <sys/stat.h>

#include "runtime/errlog.h"
#include "runtime/messages.h"
#include "runtime/programend.h"
#include "runtime/secrets.h"
#include "runtime/strutil.h"

namespace bp::test {
namespace {

class LogSafetyTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    AddMain();
  }
  // The runtime state of a new run, its logs still in the test's folders.
  void NewRun() {
    const std::string data = gDataFolder, prog = gProgFolder, debug = gDebugFolder, input = gInputFolder;
    ResetRuntimeState();
    gDataFolder = data;
    gProgFolder = prog;
    gDebugFolder = debug;
    gInputFolder = input;
  }
  static unsigned ModeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
  }
};

TEST(LogText, ValuesAndLinesAreEscaped) {
  struct Case {
    std::string in, value, line;
  };
  const std::vector<Case> cases{
      {"plain text", "plain text", "plain text"},
      {"a\tb", "a\\tb", "a\tb"},                          // a line keeps its field separators
      {"a\r\nb", "a\\r\\nb", "a\tb"},                     // CR LF in a line: a field break, as the message routine makes it
      {"a\nTRNS\tX", "a\\nTRNS\\tX", "a\\nTRNS\tX"},      // a lone LF never starts a line
      {"a\rb", "a\\rb", "a\\rb"},
      {std::string("a\x01\x7F", 3), "a\\x01\\x7F", "a\\x01\\x7F"},
      {"caf\xC3\xA9", "caf\xC3\xA9", "caf\xC3\xA9"},        // UTF-8 passes unchanged
      // Longer lines, read eight bytes at a time: the first byte to escape
      // at either end of a block, after TABs, or none at all.
      {"0123456\x01-tail", "0123456\\x01-tail", "0123456\\x01-tail"},
      {"01234567\x7F", "01234567\\x7F", "01234567\\x7F"},
      {"field\tfield\tfield\nnext", "field\\tfield\\tfield\\nnext", "field\tfield\tfield\\nnext"},
      {"a long plain line \xC3\xA9 of text", "a long plain line \xC3\xA9 of text", "a long plain line \xC3\xA9 of text"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(str::LogValue(c.in), c.value) << c.in;
    EXPECT_EQ(str::LogLine(c.in), c.line) << c.in;
  }
  EXPECT_EQ(str::LogLine("a\r\nb", false), "a\\r\\nb");  // the debug log's form
}

TEST(LogText, CardNumbersAreMaskedWherePassingTheLuhnCheck) {
  struct Case {
    const char* in;
    const char* out;
  };
  const std::vector<Case> cases{
      {"card 4111111111111111 ok", "card **************** ok"},
      {"4111 1111 1111 1111", "**** **** **** ****"},
      {"x4111-1111-1111-1111.", "x****-****-****-****."},
      {"amex 3782 822463 10005", "amex **** ****** *****"},
      {"4111111111111112", "4111111111111112"},        // fails the Luhn check
      {"411111111111", "411111111111"},                // 12 digits: too short
      {"41111111111111111111", "41111111111111111111"},  // 20 digits: too long
      {"80000001-1234567890", "80000001-1234567890"},  // a host id, not a card
      {"Amount 12.50 qty 3", "Amount 12.50 qty 3"},
      // Past the first eight-byte blocks without a digit.
      {"Request for the payment, card 4111111111111111", "Request for the payment, card ****************"},
      {"abcdefg4111111111111111", "abcdefg****************"},
      {"abcdefgh4111111111111111x", "abcdefgh****************x"},
      // Whatever separates the groups, however long they are.
      {"4111.1111.1111.1111", "****.****.****.****"},
      {"4111/1111/1111/1111", "****/****/****/****"},
      {"4111_1111_1111_1111", "****_****_****_****"},
      {"4111,1111,1111,1111, Rec#=3", "****,****,****,****, Rec#=3"},
      {"4111:1111:1111:1111", "****:****:****:****"},
      {"4111\\1111\\1111\\1111", "****\\****\\****\\****"},
      {"4111   1111   1111   1111", "****   ****   ****   ****"},
      {"41111 11111 11111 1", "***** ***** ***** *"},
      {"411 111 111 111 1111", "*** *** *** *** ****"},
      {"41111111 11111111", "******** ********"},  // two groups of eight
      {"card 41111111-11111111 ok", "card ********-******** ok"},
      {"42222222 22222", "******** *****"},
      {"4 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "* * * * * * * * * * * * * * * *"},
      {"4222222222222", "*************"},                // 13 digits
      {"4111111111111111110", "*******************"},    // 19 digits
      {"6011 0009 9013 9424", "**** **** **** ****"},
      // Full-width digits become full-width asterisks.
      {"\xEF\xBC\x94\xEF\xBC\x91\xEF\xBC\x91\xEF\xBC\x91\xEF\xBC\x91\xEF\xBC\x91\xEF\xBC\x91\xEF\xBC\x91"
       "\xEF\xBC\x91\xEF\xBC\x91\xEF\xBC\x91\xEF\xBC\x91\xEF\xBC\x91\xEF\xBC\x91\xEF\xBC\x91\xEF\xBC\x91",
       "\xEF\xBC\x8A\xEF\xBC\x8A\xEF\xBC\x8A\xEF\xBC\x8A\xEF\xBC\x8A\xEF\xBC\x8A\xEF\xBC\x8A\xEF\xBC\x8A"
       "\xEF\xBC\x8A\xEF\xBC\x8A\xEF\xBC\x8A\xEF\xBC\x8A\xEF\xBC\x8A\xEF\xBC\x8A\xEF\xBC\x8A\xEF\xBC\x8A"},
      // A card after other numbers of the same run, and a card beside a year.
      {"ref 12 4111 1111 1111 1111", "ref 12 **** **** **** ****"},
      {"4111 1111 1111 1111 2026", "**** **** **** **** 2026"},
      // Left alone: mixed separators (a date and a time), numbers that do
      // not start as cards do, and groups of a long id.
      {"12/15/2026 10:30:45", "12/15/2026 10:30:45"},
      {"2026-12-15 15:10:12.345", "2026-12-15 15:10:12.345"},
      {"8111 1111 1111 1111", "8111 1111 1111 1111"},
      {"40000001-1234567890", "40000001-1234567890"},
      {"Amount 1,234,567.89", "Amount 1,234,567.89"},
      // Groups of any length, and blanks, dashes and dots mixed in one number.
      {"411111111111 1111", "************ ****"},
      {"4111111111 111111", "********** ******"},
      {"4111111 111111111", "******* *********"},
      {"4111-1111 1111-1111", "****-**** ****-****"},
      {"4111 1111.1111 1111", "**** ****.**** ****"},
      {"4111 - 1111 - 1111 - 1111", "**** - **** - **** - ****"},
      {"4111111111111111 12.50", "**************** 12.50"},
      {"on 2026-03-04 4111 1111 1111 1111", "on 2026-03-04 **** **** **** ****"},
      {"ref 12/4111 1111 1111 1111", "ref 12/**** **** **** ****"},  // the year-like group begins a run of its own
      {"4111-1111 1111-1112", "4111-1111 1111-1112"},              // fails the Luhn check
      // Amounts and dates beside other numbers, whose digits together pass
      // the check: no card.
      {"250.00 300.00 109.50", "250.00 300.00 109.50"},
      {"Amt 4500.00 105.25", "Amt 4500.00 105.25"},
      {"2012-03-04 108.00", "2012-03-04 108.00"},
      {"2026-12-15 10005", "2026-12-15 10005"},
      {"25.12.2026 10004", "25.12.2026 10004"},
      // A card followed by an amount's cents: the card is masked, the cents
      // stay; the amounts and dates beside it are neither masked nor joined.
      {"4111 1111 1111 1111.00", "**** **** **** ****.00"},
      {"4012-8888-8888-1881.99 paid", "****-****-****-****.99 paid"},
      {"5555555555554444.00", "****************.00"},
      {"amex 3782 822463 10005.25", "amex **** ****** *****.25"},
      {"on 15.12.2026 4111 1111 1111 1111.00 12.50", "on 15.12.2026 **** **** **** ****.00 12.50"},
      {"250.00 4111 1111 1111 1111.00 2026-12-15", "250.00 **** **** **** ****.00 2026-12-15"},
      {"422222222222 2.50", "422222222222 2.50"},  // an amount of a few digits never ends a card
      // Groups parted by the blanks and dashes of word processors (no-break,
      // narrow no-break and figure spaces; en dash, non-breaking hyphen,
      // minus sign) or by one other mark throughout.
      {"4111\xC2\xA0" "1111\xC2\xA0" "1111\xC2\xA0" "1111", "****\xC2\xA0" "****\xC2\xA0" "****\xC2\xA0" "****"},
      {"4111\xC2\xA0" "1111\xC2\xA0" "1111\xC2\xA0" "1111.00", "****\xC2\xA0" "****\xC2\xA0" "****\xC2\xA0" "****.00"},
      {"4111\xE2\x80\xAF" "1111\xE2\x80\xAF" "1111 1111", "****\xE2\x80\xAF" "****\xE2\x80\xAF" "**** ****"},
      {"4111\xE2\x80\x87" "1111\xE2\x80\x87" "1111\xE2\x80\x87" "1111",
       "****\xE2\x80\x87" "****\xE2\x80\x87" "****\xE2\x80\x87" "****"},
      {"4111\xE2\x80\x93" "1111\xE2\x80\x93" "1111\xE2\x80\x93" "1111",
       "****\xE2\x80\x93" "****\xE2\x80\x93" "****\xE2\x80\x93" "****"},
      {"4111\xE2\x80\x91" "1111-1111\xE2\x88\x92" "1111", "****\xE2\x80\x91" "****-****\xE2\x88\x92" "****"},
      {"4111|1111|1111|1111", "****|****|****|****"},
      {"4111+1111+1111+1111", "****+****+****+****"},
      {"card#4111#1111#1111#1111", "card#****#****#****#****"},
      {"4111|1111+1111|1111", "4111|1111+1111|1111"},  // two marks of the other kind: no card
      {"1\xC2\xA0" "234.50 2026-12-15", "1\xC2\xA0" "234.50 2026-12-15"},
  };
  for (const Case& c : cases) EXPECT_EQ(MaskCardNumbers(c.in), c.out) << c.in;
}

// Long lines of digit groups that start as cards do and never pass the
// check, each line one run of many groups: read in time linear in its
// length (a scan trying every span of 50,000 groups would not end within
// the test's time), and the card after them is still found.
TEST(LogText, CardMaskingStaysLinearOnLongRunsOfGroups) {
  for (const std::string& group : {std::string("3 "), std::string("3-"), std::string("33.")}) {
    std::string line;
    for (int i = 0; i < 50000; ++i) line += group;
    const std::string masked = MaskCardNumbers(line + "x 4111 1111 1111 1111");
    EXPECT_EQ(masked.substr(0, line.size()), line) << group;
    EXPECT_EQ(masked.substr(line.size()), "x **** **** **** ****") << group;
  }
}

TEST(LogText, AddressPasswordsAreMasked) {
  struct Case {
    const char* in;
    const char* out;
  };
  const std::vector<Case> cases{
      {"txtUrl=https://user:S3cret@host.example/path", "txtUrl=https://user:********@host.example/path"},
      {"a ftp://me:pw@h/ and http://you:x%40y@h2", "a ftp://me:********@h/ and http://you:********@h2"},
      {"https://user@host/ no password", "https://user@host/ no password"},
      {"https://host/a:b@c", "https://host/a:b@c"},  // the "@" is in the path
      {"C:\\folder:x@y", "C:\\folder:x@y"},
  };
  for (const Case& c : cases) EXPECT_EQ(MaskLogSecrets(c.in), c.out) << c.in;
}

TEST(LogText, LongValuesAreCutWithTheirLength) {
  const std::string big(10000, 'x');
  const std::string head(str::kLogValueMax, 'x');
  std::string wide;  // two-byte characters: a cut never splits one
  for (int i = 0; i < 5000; ++i) wide += "\xC3\xA9";
  std::string wideHead;
  for (std::size_t i = 0; i < str::kLogValueMax; ++i) wideHead += "\xC3\xA9";
  struct Case {
    std::string in, out;
  };
  const std::vector<Case> cases{
      {"short\tvalues", "short\tvalues"},
      {"ERROR\t7\t" + big + "\tend", "ERROR\t7\t" + head + " ... (cut, 10000 characters)\tend"},
      {"<Memo>" + big + "</Memo>", "<Memo>" + head + " ... (cut, 10000 characters)</Memo>"},
      {wide, wideHead + " ... (cut, 5000 characters)"},
      // Values a little over the limit (a cut value logged again with a
      // few words before it) are left whole.
      {std::string(str::kLogValueMax + str::kLogCutSlack, 'y') + "\t" + std::string(str::kLogValueMax, 'z'),
       std::string(str::kLogValueMax + str::kLogCutSlack, 'y') + "\t" + std::string(str::kLogValueMax, 'z')},
      {"WriteErr Entered " + head + " ... (cut, 10000 characters)",
       "WriteErr Entered " + head + " ... (cut, 10000 characters)"},
  };
  for (const Case& c : cases) EXPECT_EQ(str::CutLongValues(c.in), c.out) << c.in.substr(0, 40);
}

// A file name and a field holding TAB and LF, logged: every entry stays one
// line with its own fields, so a later import of the log finds no forged record.
TEST_F(LogSafetyTest, LoggedValuesCannotForgeErrorLogLines) {
  const std::string file = "evil\tname\nTRNS\tINVOICE\t1/1/2026\tAR\tAcme\t100";
  WriteErr("INFO\tOpening file " + str::LogValue(file));
  DoErrors("bad field", 0, "ERROR\t7\t\tbad value " + std::string("x\nSPL\tINVOICE\t\r\nEND"));
  auto lines = Lines(ReadFile(gErrLogPath));
  ASSERT_EQ(lines.size(), 4u);  // the header pair and one line per entry
  for (const std::string& l : lines) {
    EXPECT_NE(l.rfind("TRNS", 0), 0u) << l;
    EXPECT_NE(l.rfind("SPL", 0), 0u) << l;
  }
  EXPECT_EQ(lines[2], "INFO\tOpening file evil\\tname\\nTRNS\\tINVOICE\\t1/1/2026\\tAR\\tAcme\\t100");
  EXPECT_EQ(lines[3], "ERROR\t7\t\tbad value x\\nSPL\tINVOICE\t\tEND");
  EXPECT_EQ(gRunCounts[0], 1);
}

TEST_F(LogSafetyTest, SecretsNeverReachALogAndLogsAreOwnerOnly) {
  gQBOEAppLogin = "oe-login-4711";
  const std::string said = "login oe-login-4711 paid with 4111 1111 1111 1111";
  FnDebug(said);
  WriteErr("INFO\t" + said);
  CloseErrLog();
  for (const std::string& path : {DebugLogPath(), gErrLogPath}) {
    const std::string text = ReadFile(path);
    EXPECT_EQ(text.find("oe-login-4711"), std::string::npos) << path;
    EXPECT_EQ(text.find("4111"), std::string::npos) << path;
    EXPECT_NE(text.find("login ******** paid with **** **** **** ****"), std::string::npos) << path;
    EXPECT_EQ(ModeOf(path), 0600u) << path;
  }
}

// The exit status: errors of the start-up survive the run's counters, a
// CRITICAL stop counts as an error, and the closing message (the program
// could not go on) gives 2 unless a status was decided before.
TEST_F(LogSafetyTest, ExitStatusCountsStartUpErrorsAndCriticalStops) {
  WriteErr("ERROR\tlist query refused at start-up");
  gRunCounts.fill(0);  // a run starts
  EXPECT_EQ(ExitStatusNow(), 1);

  NewRun();
  WriteErr("CRITICAL\t3\tfile abandoned");
  EXPECT_EQ(gRunCounts[0], 0);  // the file's summary counts as before
  EXPECT_EQ(ExitStatusNow(), 1);

  NewRun();
  EXPECT_THROW(ClosingMsg("QB Open Host err=1"), ProgramEnd);
  EXPECT_EQ(ExitStatusNow(), 2);
  gExitStatus = 1;
  EXPECT_THROW(ClosingMsg("again"), ProgramEnd);
  EXPECT_EQ(gExitStatus, 1);
}

}  // namespace
}  // namespace bp::test
