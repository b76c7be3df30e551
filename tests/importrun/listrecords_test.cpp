// The list-record protocol: the option gate, FUNCTION actions, the NAME
// column and when a failed import ends the file.
#include "fixture.h"

#include "importrun/mainwin.h"

namespace bp {
namespace {

class ListRecords : public test::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    Services().ListQuery = [this](const std::string& type, const std::string& name, ListEntry& found) {
      log_.push_back("query " + type + " " + name);
      if (name == "Missing") return false;
      found = {"LID", "ES", name == "Job" ? "Parent:Job" : name, 0};
      return true;
    };
    Services().ListRename = [this](const std::string& type, const ListEntry& e, const std::string& newName) {
      log_.push_back("rename " + type + " " + e.Name + " -> " + newName);
      return true;
    };
    Services().ListDelSub = [this](const std::string& id, const std::string&, int type) {
      log_.push_back("delete " + id + " " + std::to_string(type));
      return true;
    };
    Services().ListImport = [this](const std::string& type) {
      log_.push_back("import " + type);
      return importResult_;
    };
  }
  std::vector<std::string> log_;
  bool importResult_ = true;
};

TEST_F(ListRecords, TheOptionGateComesBeforeAnyAction) {
  frmMain().Check("chkDoAllLists").SetValue(0);
  frmMain().Check("chkDoAccnts").SetValue(0);
  ASSERT_TRUE(Feed({"!ACCNT\tNAME\tFunction", "ACCNT\tCash\tDELETE", "ACCNT\tBank\tADD", "ACCNT\tPetty\t"}));
  EXPECT_TRUE(log_.empty());
  frmMain().Check("chkDoAccnts").SetValue(1);
  ASSERT_TRUE(Feed({"ACCNT\tCash\tDELETE"}));
  EXPECT_EQ(log_, (std::vector<std::string>{"query ACCNT Cash", "delete LID 0"}));
}

TEST_F(ListRecords, Actions) {
  struct Case {
    std::string row;
    std::vector<std::string> log;
    const char* message;  // shown, or nullptr
  };
  const std::vector<Case> cases = {
      {"CUST\tAcme\t\t", {"import CUST"}, nullptr},
      {"CUST\tAcme\tADD\t", {"query CUST Acme", "import CUST"}, nullptr},
      {"CUST\tMissing\tADD\t", {"query CUST Missing"}, "Customer Missing not found rec#="},
      // the level check compares whole names; the new name sent is its last segment
      {"CUST\tJob\tRENAME\tParent:NewJob", {"query CUST Job", "rename CUST Parent:Job -> NewJob"}, nullptr},
      {"CUST\tJob\tRENAME\tNewJob", {"query CUST Job"}, "Names of different levels Parent:Job NewJob"},
      {"CUST\tAcme\tRENAME\t", {"query CUST Acme"}, "Names of different levels Acme "},
      {"CUST\tAcme\tDELETE\t", {"query CUST Acme", "delete LID 4"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    log_.clear();
    dialogs_->ClearRecord();
    gLineCount = 0;
    ASSERT_TRUE(Feed({"!CUST\tNAME\tFunction\tNewName", c.row}));
    EXPECT_EQ(log_, c.log);
    if (c.message) {
      EXPECT_EQ(Shown(c.message), 1);
    }
  }
}

TEST_F(ListRecords, ARecordWithoutNameIsADataError) {
  ASSERT_TRUE(Feed({"!VEND\tCOMPANYNAME", "VEND\tAcme Inc"}));
  EXPECT_TRUE(log_.empty());
  EXPECT_EQ(Shown("Vendor record has no NAME column"), 1);
  EXPECT_EQ(gRunCounts[0], 1);
}

// A delete that comes back False after a Cancel (at a question of the
// modification that makes a refused record inactive; its own retry question
// ends the program instead) ends the file; answered otherwise, the next row
// goes on.
TEST_F(ListRecords, ACancelledDeleteEndsTheFile) {
  for (int answer : {6, 2}) {
    SCOPED_TRACE(answer);
    Services().ListDelSub = [answer](const std::string&, const std::string&, int) {
      gMsgAnswer = answer;
      return false;
    };
    EXPECT_EQ(Feed({"!ACCNT\tNAME\tFunction", "ACCNT\tCash\tDELETE"}), answer != 2);
  }
}

TEST_F(ListRecords, AFailedImportEndsTheFileOnlyOnCancel) {
  importResult_ = false;
  for (const char* type : {"CUST", "EMP", "VEND"}) {
    SCOPED_TRACE(type);
    frmMain().Check("chkDoEmployees").SetValue(1);
    gMsgAnswer = 6;
    Services().ListImport = [](const std::string&) {
      gMsgAnswer = 6;
      return false;
    };
    EXPECT_TRUE(Feed({std::string("!") + type + "\tNAME", std::string(type) + "\tA"}));
    Services().ListImport = [](const std::string&) {
      gMsgAnswer = 2;
      return false;
    };
    EXPECT_FALSE(Feed({std::string(type) + "\tB"}));
  }
}

}  // namespace
}  // namespace bp
