// The pickers and the Online Edition delete commands as the program wires
// them: a double click on the move-to folder box or on a company row's IIF
// folder opens the main window's open dialog; the delete button and menu
// entry ask their questions.
#include <filesystem>
#include <fstream>

#include "wired_fixture.h"

#include "iif/utils.h"
#include "platform/registry/registry.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/controls_ext.h"
#include "qb/session/state.h"
#include "qb/session/tickets.h"

namespace bp::test {
namespace {

// A fixture and tests for the folder pickers and the Online Edition delete commands on the main
// and company windows. Folders are made under the private home with one file each. Results are
// queued on dialogs_ before each click, and the tests then read back the recorded requests and
// messages. Answers are used in the order they were queued.
class Pickers : public WiredTest {
 protected:
  void SetUp() override {
    WiredTest::SetUp();
    LoadMainWindowWithoutStartUp();
  }
  // A folder of the private home holding one IIF file; its path ends in "/".
  std::string FolderWithFile(const std::string& name, const std::string& file) {
    const std::filesystem::path dir = home_.Root() / name;
    std::filesystem::create_directories(dir);
    // An empty file is enough: the picked path needs a real file in the folder.
    std::ofstream(dir / file) << "";
    return dir.string() + "/";
  }
};

TEST_F(Pickers, MoveToFolderDoubleClickPicksTheInputFolder) {
  Form& f = frmMain();
  const std::string start = FolderWithFile("start", "a.iif");
  const std::string other = FolderWithFile("other", "b.iif");
  f.Lbl("labIIFFolder").SetCaption(start);
  f.Text("txtDispMoveToFolder").SetText("/somewhere/else/");

  // A cancelled pick still records a request, which is why the count is 1, but it changes no
  // caption.
  dialogs_->QueueFileCancel();
  f.Text("txtDispMoveToFolder").RaiseDblClick();
  ASSERT_EQ(dialogs_->Files().size(), 1u);
  EXPECT_EQ(f.Lbl("labIIFFolder").Caption(), start);  // cancelled: nothing changes

  dialogs_->QueueFile(other + "b.iif");
  f.Text("txtDispMoveToFolder").RaiseDblClick();
  ASSERT_EQ(dialogs_->Files().size(), 2u);
  const FileDialogRequest& asked = dialogs_->Files()[1].request;
  // The dialog opens in labIIFFolder's folder with an "*.iif" name, not in the move-to folder's
  // text.
  EXPECT_EQ(asked.file_name, start + "*.iif");
  EXPECT_EQ(asked.filter, "All xls (*.xls)|*.xls|All csv (*.csv)|*.csv|All files (*.*)|*.*");
  EXPECT_EQ(f.Lbl("labIIFFolder").Caption(), other);
  EXPECT_EQ(AddBackSlash(f.FileList("filText").Path()), other);
  EXPECT_EQ(f.Text("txtPattern").Text(), "*.iif");
  EXPECT_EQ(f.Text("txtDispMoveToFolder").Text(), "/somewhere/else/");  // never written by the pick
}

TEST_F(Pickers, CompanyRowIIFFolderDoubleClickPicksItsFolder) {
  Form& q = frmQBFiles();
  const std::string other = FolderWithFile("company2", "x.iif");
  gInputFolder = FolderWithFile("input", "y.iif");
  Label& row = q.LblArr("lblQBIIFdir")[2];
  row.SetCaption("");

  dialogs_->QueueFile(other + "x.iif");
  row.RaiseDblClick();
  ASSERT_EQ(dialogs_->Files().size(), 1u);
  const FileDialogRequest& asked = dialogs_->Files()[0].request;
  EXPECT_EQ(asked.file_name, gInputFolder + "*.iif");
  EXPECT_EQ(asked.filter, "All IIF files (*.IIF)|*.IIF|All files (*.*)|*.*");
  EXPECT_EQ(row.Caption(), other);
  // The neighbouring row keeps its caption, so only the clicked row at index 2 is written.
  EXPECT_EQ(q.LblArr("lblQBIIFdir")[1].Caption(), "---- Never Set ----- Folder for IIF files");
}

TEST_F(Pickers, OnlineEditionDeleteCommandsAsk) {
  Form& f = frmMain();
  ComboBox& box = f.Combo("cboCompanyCurr");
  box.AddItem("");
  box.AddItem("Alpha");
  box.SetText("Alpha");
  gQBAppName = "BrindleposteOE";
  reg::SetValue(reg::Hive::kUser, QBOEAppKey(), "ConnTktAlpha", reg::Value::Sz("0A 01 "));

  dialogs_->QueueAnswer(7);  // No: the company stays
  f.Button("cmdDeleteCompany").RaiseClick();
  ASSERT_EQ(dialogs_->Messages().size(), 1u);
  EXPECT_EQ(dialogs_->Messages()[0].text,
            "Are your sure you want to remove Alpha from the company list? It doesn't delete your QB data.");
  EXPECT_EQ(box.ListCount(), 2);

  // The answer 6 removes the current item, taking the list from 2 to 1 entries.
  dialogs_->QueueAnswer(6);
  f.Button("cmdDeleteCompany").RaiseClick();
  EXPECT_EQ(box.ListCount(), 1);
  EXPECT_EQ(ReadUserValueText(QBOEAppKey(), "ConnTktAlpha"), "");

  // Clears the record, so the menu's questions are read from index 0.
  dialogs_->ClearRecord();
  dialogs_->QueueAnswer(2);
  dialogs_->QueueAnswer(7);
  f.Mnu("mnuQBOERegDelete").RaiseClick();
  ASSERT_EQ(dialogs_->Messages().size(), 2u);
  EXPECT_EQ(dialogs_->Messages()[0].text, "Are you sure you want to delete ALL the QBOE registry entries?");
  EXPECT_EQ(dialogs_->Messages()[1].text, "Do you just want to delete the current QBOE registry entry?");
}

}  // namespace
}  // namespace bp::test
