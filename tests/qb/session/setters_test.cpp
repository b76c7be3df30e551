/*
 * Tests the four setter forms against a fake request field: the value form SetVal, the
 * header-mapped form SetValCommon, the full-name form SetValFN and the column form SetValFlds.
 * Each test sets the globals the setters read (gQBOE, gQBCountry, gRecNo, the
 * chkExceedsMaxLenIsErr check box) and queues the dialog answers it expects to be asked for. It
 * then runs one setter and checks the return code, what the fake recorded, the titles of the
 * questions shown and the text left in gMsg.
 */
#include <optional>
#include <vector>

#include "qb/session/setters_core.h"
#include "fixture.h"

namespace bp {
namespace {

// A request field as the setters see it: answers a maximum length per
// edition (or fails), records what was written, may refuse the write.
struct FakeField {
  // The maximum the setter sees first, 41 by default; when it is nullopt the setter has to fall
  // back to GetMaxLength.
  std::optional<long> byEdition = 41;  // nullopt: GetMaxLengthByEdition fails
  std::optional<long> plain;           // nullopt: GetMaxLength fails with 438
  std::optional<long> refuse;          // SetValue raises this error number
  // Every edition code the setter asked with, in order, so a test can check which code it derived
  // from gQBOE and gQBCountry.
  std::vector<int> editions;
  std::string value;
  // written is set by any successful write, empty only by SetEmpty, asString only by SetAsString.
  bool written = false, empty = false, asString = false;

  // The code is recorded before the lookup can throw, so it is still visible when the lookup
  // fails.
  long GetMaxLengthByEdition(int code) {
    editions.push_back(code);
    if (!byEdition) throw VbError(err::kElementNotSupported, "not in this version");
    return *byEdition;
  }
  long GetMaxLength() {
    if (!plain) throw VbError(err::kObjectDoesntSupport, "Object doesn't support this property or method");
    return *plain;
  }
  // The refusal is thrown before any state changes, so a refused write leaves value and written
  // untouched.
  void SetValue(const std::string& v) {
    if (refuse) throw VbError(*refuse, *refuse == err::kValueTooLong ? "too long" : "bad value");
    value = v;
    written = true;
  }
  // Goes through SetValue so refusals apply here too, and asString is set only after the write
  // succeeded.
  void SetAsString(const std::string& v) {
    SetValue(v);
    asString = true;
  }
  // Leaves value as it was, which lets the table test expect an empty writtenValue for an empty
  // write.
  void SetEmpty() { written = empty = true; }
};

using test::SessionTest;
using SetterTest = SessionTest;

TEST_F(SetterTest, ValueFormEdgeCases) {
  const std::string s41(41, 'a'), s42(42, 'b'), s60(60, 'c'), s120(120, 'd');
  struct Case {
    const char* what;
    std::optional<std::string> value;
    bool allowEmpty, online, exceedsIsErr, treatAsError;
    std::optional<long> byEdition;
    std::optional<long> plain;
    int answer;  // 0: no question expected
    long result;
    bool written;
    std::string writtenValue;
    const char* title;  // title of the question, "" when none
  };
  // Worked row "online 120 to 100": 120 characters against 41 with gQBOE on count against 100, so
  // the fake receives the first 100 characters, one WARNING question is answered and kSetValCut
  // comes back. In "no maximum at all" both lookups fail, the text is written whole and the 438
  // from GetMaxLength is returned.
  const Case cases[] = {
      {"missing value", std::nullopt, false, false, true, false, 41, 0, 0, 0, false, "", ""},
      {"empty skipped", "", false, false, true, false, 41, 0, 0, 0, false, "", ""},
      {"empty allowed", "", true, false, true, false, 41, 0, 0, 0, true, "", ""},
      {"blanks are text", "   ", false, false, true, false, 41, 0, 0, 0, true, "   ", ""},
      {"exactly max", s41, false, false, true, false, 41, 0, 0, 0, true, s41, ""},
      {"one over, option on", s42, false, false, true, false, 41, 0, 6, kSetValCut, true, s42.substr(0, 41),
       "Brindlepost ERROR"},
      {"one over, warning", s42, false, false, false, false, 41, 0, 6, kSetValCut, true, s42.substr(0, 41),
       "Brindlepost WARNING"},
      {"caller asks error", s42, false, false, false, true, 41, 0, 6, kSetValCut, true, s42.substr(0, 41),
       "Brindlepost ERROR"},
      {"desktop 60 > 41", s60, false, false, false, false, 41, 0, 6, kSetValCut, true, s60.substr(0, 41),
       "Brindlepost WARNING"},
      {"online 60 whole", s60, false, true, false, false, 41, 0, 0, 0, true, s60, ""},
      {"online 120 to 100", s120, false, true, false, false, 41, 0, 6, kSetValCut, true, s120.substr(0, 100),
       "Brindlepost WARNING"},
      {"plain maximum", s42, false, false, false, false, std::nullopt, 10, 6, kSetValCut, true, s42.substr(0, 10),
       "Brindlepost WARNING"},
      {"no maximum at all", s120, false, false, false, false, std::nullopt, std::nullopt, 0, 438, true, s120, ""},
      {"zero maximum", s120, false, false, false, false, 0, 0, 0, 0, true, s120, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs_->ClearRecord();
    gQBOE = c.online;
    gQBCountry = "US";
    // The check box is read on every call; on, or with treatAsError, it turns the question's title
    // from WARNING to ERROR.
    main_->Check("chkExceedsMaxLenIsErr").SetValue(c.exceedsIsErr ? 1 : 0);
    // An answer is queued only when a question is expected, so the check at the end of the loop
    // fails if that question was never asked.
    if (c.answer) dialogs_->QueueAnswer(c.answer);
    FakeField f;
    f.byEdition = c.byEdition;
    f.plain = c.plain;
    EXPECT_EQ(setval::SetVal(f, c.value, c.allowEmpty, c.treatAsError, false, false, false), c.result);
    EXPECT_EQ(f.written, c.written);
    EXPECT_EQ(f.value, c.writtenValue);
    // An allowed empty value must go through SetEmpty rather than SetValue.
    if (c.value && c.value->empty() && c.allowEmpty) {
      EXPECT_TRUE(f.empty);
    }
    const std::vector<std::string> titles = Titles();
    if (*c.title) {
      ASSERT_EQ(titles.size(), 1u);
      EXPECT_EQ(titles[0], c.title);
    } else {
      EXPECT_TRUE(titles.empty());
    }
    EXPECT_EQ(dialogs_->PendingAnswers(), 0u);
  }
}

// The 41 limit counts as 100 for the Online Edition, so the message names 100 as the maximum and
// takes the record number from gRecNo; the single lookup used edition code 1.
TEST_F(SetterTest, CutMessageNamesOldNewAndMaximum) {
  gQBOE = true;
  gRecNo = 17;
  dialogs_->QueueAnswer(6);
  FakeField f;
  const std::string text(120, 'x');
  setval::SetVal(f, text, false, false, false, false, false);
  EXPECT_EQ(gMsg, "Field Truncation of '" + text + "' to '" + std::string(100, 'x') + "', Max Len=100, rec#=17");
  EXPECT_EQ(f.editions, std::vector<int>{1});
  ASSERT_EQ(dialogs_->Messages().size(), 1u);
  EXPECT_NE(dialogs_->Messages()[0].text.find("Hit YES to continue, NO to terminate, Cancel to STOP Import"),
            std::string::npos);
}

// 50 characters exceed the default 41; the answer 2 cancels, so nothing is written, 0 comes back,
// gMsgAnswer keeps the 2 and the status line quotes gMsg.
TEST_F(SetterTest, CancelLeavesFieldUnwrittenAndStopsTheImport) {
  dialogs_->QueueAnswer(2);
  FakeField f;
  EXPECT_EQ(setval::SetVal(f, std::string(50, 'q'), false, false, false, false, false), 0);
  EXPECT_FALSE(f.written);
  EXPECT_EQ(gMsgAnswer, 2);
  EXPECT_EQ(Status(), "Cancelled (QBSV002236) " + gMsg);
}

// The pattern is applied before the length test: "1" becomes "1.00", exactly 4 characters against
// a maximum of 4, so there is no cut and no question.
TEST_F(SetterTest, NumberPatternsApplyBeforeTheLengthTest) {
  FakeField f;
  setval::SetVal(f, std::string("12.5"), false, false, false, false, true);
  EXPECT_EQ(f.value, "12.50");
  setval::SetVal(f, std::string("12.5"), false, false, true, true, true);
  EXPECT_EQ(f.value, "12.50000");
  EXPECT_TRUE(f.asString);
  f.byEdition = 4;  // "1.00" fits exactly
  setval::SetVal(f, std::string("1"), false, false, false, false, true);
  EXPECT_EQ(f.value, "1.00");
  EXPECT_TRUE(Titles().empty());
}

// A kValueTooLong refusal gives a WARNING question and kSetValRefused; any other error number
// first shows a general error message and then an ERROR question, and the two queued answers are
// used in that order.
TEST_F(SetterTest, RefusalsAndFailuresOfTheValueForm) {
  FakeField tooLong;
  tooLong.refuse = err::kValueTooLong;
  dialogs_->QueueAnswer(6);
  EXPECT_EQ(setval::SetVal(tooLong, std::string("abc"), false, false, false, false, false), kSetValRefused);
  EXPECT_NE(gMsg.find(" TRUNCATING"), std::string::npos);
  EXPECT_EQ(Titles(), std::vector<std::string>{"Brindlepost WARNING"});

  dialogs_->ClearRecord();
  FakeField broken;
  broken.refuse = 5;
  dialogs_->QueueAnswer(1);
  dialogs_->QueueAnswer(6);
  EXPECT_EQ(setval::SetVal(broken, std::string("abc"), false, false, false, false, false), 0);
  ASSERT_EQ(dialogs_->Messages().size(), 2u);
  EXPECT_NE(dialogs_->Messages()[0].text.find("An error has occurred setting a value in a QB object"),
            std::string::npos);
  EXPECT_EQ(dialogs_->Messages()[1].title, "Brindlepost ERROR");
  EXPECT_EQ(gMsg, "QB SET VAL Err=5 bad value, rec#=0, data=abc");
}

// map[id] picks the record column; map[0] is negative, so id 0 writes nothing, and id 9 lies past
// the map's five entries. Id 2 reads 45 characters and cuts them to 41.
TEST_F(SetterTest, FieldFormsReadTheRecordThroughTheMap) {
  const std::vector<std::string> rec = {"TRNS", "Short", std::string(45, 'n'), ""};
  const std::vector<int16_t> map = {-3120, 1, 2, 3, -3120};
  struct Case { int id; bool allowEmpty; int answer; long result; bool written; std::size_t len; };
  const Case cases[] = {
      {0, false, 0, 0, false, 0},          // heading absent from the header
      {1, false, 0, 0, true, 5},           // written as found
      {2, false, 6, kSetValCut, true, 41}, // cut with a Yes/No question
      {3, false, 0, 0, false, 0},          // empty skipped
      {3, true, 0, 0, true, 0},            // empty written as an empty text
      {9, false, 0, 0, false, 0},          // id beyond the map
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    dialogs_->ClearRecord();
    if (c.answer) dialogs_->QueueAnswer(c.answer);
    FakeField f;
    EXPECT_EQ(setval::SetValCommon(f, c.id, map, rec, c.allowEmpty, false, false, false), c.result);
    EXPECT_EQ(f.written, c.written);
    EXPECT_EQ(f.value.size(), c.len);
    EXPECT_TRUE(f.empty == false);  // the field forms never call SetEmpty
  }
  // The id 2 cut is the only cut in the loop, and its message carries this form's "Fld3" prefix.
  EXPECT_EQ(gMsg.rfind("Fld3 Truncation of '", 0), 0u);
  EXPECT_EQ(dialogs_->Messages().size(), 0u);  // last case asked nothing
}

// A failed write in the common form asks a question instead of stopping, and the answer is kept in
// gMsgAnswer. A kValueTooLong refusal in SetValFN is titled ERROR, not WARNING as in the value
// form.
TEST_F(SetterTest, FieldFormFailureAsksInsteadOfEndingTheProgram) {
  const std::vector<std::string> rec = {"SPL", "value"};
  const std::vector<int16_t> map = {-1, 1};
  FakeField broken;
  broken.refuse = 5;
  dialogs_->QueueAnswer(2);  // Cancel: stop the import
  EXPECT_EQ(setval::SetValCommon(broken, 1, map, rec, false, false, false, false), 0);
  ASSERT_EQ(Titles(), std::vector<std::string>{"Brindlepost ERROR"});
  EXPECT_EQ(gMsgAnswer, 2);
  EXPECT_EQ(gMsg, "QB SET VAL common err=5 bad value, rec#=0, data=value");

  dialogs_->ClearRecord();
  FakeField tooLong;
  tooLong.refuse = err::kValueTooLong;
  dialogs_->QueueAnswer(6);
  std::string name = "Acme";
  EXPECT_EQ(setval::SetValFN(tooLong, name, false, false), kSetValRefused);
  EXPECT_EQ(Titles(), std::vector<std::string>{"Brindlepost ERROR"});
}

// SetValFN writes the cut text back into the caller's string: 13 characters against a maximum of 5
// leave "Custo". Unlike the value form, the message has no Max Len part.
TEST_F(SetterTest, FullNameCutGoesBackToTheCaller) {
  gQBCountry = "FR";  // an unknown country asks with edition code 0 in the field forms
  FakeField f;
  f.byEdition = 5;
  std::string name = "Customer Name";
  dialogs_->QueueAnswer(6);
  EXPECT_EQ(setval::SetValFN(f, name, false, true), kSetValCut);
  EXPECT_EQ(name, "Custo");
  EXPECT_EQ(f.value, "Custo");
  EXPECT_EQ(f.editions, std::vector<int>{0});
  EXPECT_EQ(gMsg, "Fld2 Truncation of 'Customer Name' to 'Custo', rec#=0");
}

// The column form quotes the column text exactly as read, and a negative column returns 0. A
// failed write here is titled CRITICAL, while the other forms use ERROR.
TEST_F(SetterTest, ColumnFormNamesTheTextAsRead) {
  const std::vector<std::string> rec = {"SPL", "123.456789"};
  FakeField f;
  f.byEdition = 5;
  dialogs_->QueueAnswer(6);
  EXPECT_EQ(setval::SetValFlds(f, 1, false, rec, false, false, true), kSetValCut);
  EXPECT_EQ(f.value, "123.4");
  EXPECT_EQ(gMsg, "Msg1-Field Truncation of '123.456789' to '123.4', rec#=0");
  EXPECT_EQ(setval::SetValFlds(f, -1, false, rec, false, false, false), 0);

  FakeField broken;
  broken.refuse = 5;
  dialogs_->ClearRecord();
  dialogs_->QueueAnswer(6);
  EXPECT_EQ(setval::SetValFlds(broken, 1, false, rec, false, false, false), 0);
  EXPECT_EQ(Titles(), std::vector<std::string>{"Brindlepost CRITICAL"});
}

}  // namespace
}  // namespace bp
