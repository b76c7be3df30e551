/*
 * Tests the Online Edition tickets stored under QBOEAppKey(): loading the company table, finding a
 * ticket's company, swapping the active "ConnTkt" entry with a company's entry, exporting to and
 * importing from QBOEReg.dat in gCtlFolder, and the machine-hive entries and deletes. Tickets are
 * stored as raw bytes and read back by ReadUserValueText as hex groups with a trailing blank.
 */
#include "qb/session/tickets.h"

#include <sys/stat.h>

#include "fixture.h"
#include "platform/os/os.h"
#include "qb/session/ticket_text.h"

namespace bp {
namespace {

using TicketStoreTest = test::SessionTest;

// value() ends the test if the ticket text is malformed.
void PutTicket(const std::string& name, const std::string& ticket) {
  auto bytes = ParseTicketHex(ticket).value();
  reg::SetValue(reg::Hive::kUser, QBOEAppKey(), name, reg::Value::Binary(std::string(bytes.begin(), bytes.end())));
}

class TicketStore : public TicketStoreTest {
 protected:
  void SetUp() override {
    TicketStoreTest::SetUp();
    gQBAppName = "BrindleposteOE";
  }
};

// With no entries the load still succeeds, with count 0 and one empty row; FindConnTktInReg then
// returns -3 and leaves company as it was.
TEST_F(TicketStore, CompanyTableFromStoredTickets) {
  int count = -1;
  EXPECT_TRUE(LoadQBOECompanies("ConnTkt", QBOEAppKey(), count));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(gQBOECompTable.size(), 1u);  // one empty row
  std::string company = "keep";
  bool active = true;
  EXPECT_EQ(FindConnTktInReg("41 ", company, active), -3);
  EXPECT_EQ(company, "keep");

  // The active "ConnTkt" entry and the "InstallationID" entries are not companies, so two names
  // load, and row 1 holds Beta Ltd's ticket trimmed to "0A 0B".
  PutTicket("ConnTkt", "0A 0B 00 ");
  PutTicket("ConnTktAcme", "01 02 ");
  PutTicket("ConnTktBeta Ltd", "0A 0B ");
  reg::SetValue(reg::Hive::kUser, QBOEAppKey(), "InstallationIDAcme", reg::Value::Sz("inst-1"));
  EXPECT_TRUE(LoadQBOECompanies("ConnTkt", QBOEAppKey(), count));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(gQBOECompNames, (std::vector<std::string>{"Acme", "Beta Ltd"}));
  EXPECT_EQ(gQBOECompTable[1].Ticket, "0A 0B");

  // The active ticket with a trailing zero byte still belongs to Beta Ltd.
  EXPECT_EQ(FindConnTktInReg(ReadUserValueText(QBOEAppKey(), "ConnTkt"), company, active), 1);
  EXPECT_EQ(company, "Beta Ltd");
  EXPECT_TRUE(active);

  // Names and tickets match regardless of case; an empty name and ticket give -333 and an unknown
  // name gives -222.
  struct Case { const char* name; const char* ticket; int row; };
  const Case cases[] = {{"", "", -333}, {"acme", "", 0}, {"BETA LTD", "", 1}, {"", "0a 0b", 1},
                        {"Gamma", "", -222}};
  for (const Case& c : cases) EXPECT_EQ(GetQBOECompNdx(c.name, c.ticket), c.row) << c.name << c.ticket;
}

// All 230 stored companies are counted.
TEST_F(TicketStore, ListingHasNoFixedLimit) {
  for (int i = 0; i < 230; ++i) PutTicket("ConnTktCo" + std::to_string(i), "01 ");
  int count = 0;
  EXPECT_TRUE(LoadQBOECompanies("ConnTkt", QBOEAppKey(), count));
  EXPECT_EQ(count, 230);
}

// Swapping from "" to Acme copies Acme's ticket into "ConnTkt" and its installation id into
// "InstallationID", stored with type 1.
TEST_F(TicketStore, SwapCopiesTicketAndInstallationId) {
  PutTicket("ConnTkt", "AA ");
  PutTicket("ConnTktAcme", "01 02 ");
  reg::SetValue(reg::Hive::kUser, QBOEAppKey(), "InstallationIDAcme", reg::Value::Sz("inst-acme"));
  EXPECT_TRUE(SwapQBOERegEntries("", "Acme", true));
  EXPECT_EQ(ReadUserValueText(QBOEAppKey(), "ConnTkt"), "01 02 ");
  long type = 0;
  EXPECT_EQ(ReadUserValueText(QBOEAppKey(), "InstallationID", &type), "inst-acme");
  EXPECT_EQ(type, 1);

  // Equal tickets: nothing written, not even the installation id.
  reg::SetValue(reg::Hive::kUser, QBOEAppKey(), "InstallationIDAcme", reg::Value::Sz("changed"));
  // Equal tickets make the swap write nothing, so the changed installation id is not copied.
  EXPECT_TRUE(SwapQBOERegEntries("", "Acme", false));
  EXPECT_EQ(ReadUserValueText(QBOEAppKey(), "InstallationID"), "inst-acme");

  // A source without a ticket leaves the active one.
  EXPECT_TRUE(SwapQBOERegEntries("", "Nobody", false));
  EXPECT_EQ(ReadUserValueText(QBOEAppKey(), "ConnTkt"), "01 02 ");

  // Saving the active entry under the open company lists it once in the box.
  gQBIsOpen = true;
  gCompanyName = "Gamma";
  EXPECT_TRUE(SwapQBOERegEntries("Gamma", "", true));
  EXPECT_TRUE(SwapQBOERegEntries("Gamma", "", true));
  EXPECT_EQ(ReadUserValueText(QBOEAppKey(), "ConnTktGamma"), "01 02 ");
  ComboBox& box = main_->Combo("cboCompanyCurr");
  EXPECT_EQ(box.ListCount(), 1);
  EXPECT_EQ(box.Text(), "Gamma");
}

// The export writes every entry as name, TAB, ticket, CRLF, includes a line mentioning
// credentials, leaves out the installation ids and makes the file readable only by its owner. The
// import restores company tickets byte for byte but not the active entry.
TEST_F(TicketStore, ExportImportRoundTrip) {
  PutTicket("ConnTkt", "FF ");
  PutTicket("ConnTktAcme", "01 02 0A ");
  PutTicket("ConnTktBeta", "00 7F ");
  reg::SetValue(reg::Hive::kUser, QBOEAppKey(), "InstallationIDAcme", reg::Value::Sz("secret-inst"));
  std::string msg;
  ASSERT_TRUE(DoQBOEExportReg(msg));
  const std::string path = gCtlFolder + "QBOEReg.dat";
  const std::string content = os::ReadFileBytes(path);
  EXPECT_NE(content.find("ConnTkt\tFF \r\n"), std::string::npos);
  EXPECT_NE(content.find("ConnTktAcme\t01 02 0A \r\n"), std::string::npos);
  EXPECT_NE(content.find("credentials"), std::string::npos);
  EXPECT_EQ(content.find("secret-inst"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // Another machine: only the company tickets come back, byte for byte.
  reg::DeleteKeyTree(reg::Hive::kUser, QBOEAppKey());
  ASSERT_TRUE(DoQBOEImportReg());
  EXPECT_EQ(ReadUserValueText(QBOEAppKey(), "ConnTktAcme"), "01 02 0A ");
  EXPECT_EQ(ReadUserValueText(QBOEAppKey(), "ConnTktBeta"), "00 7F ");
  EXPECT_EQ(ReadUserValueText(QBOEAppKey(), "ConnTkt"), "");
  EXPECT_TRUE(Titles().empty());

  // A second export keeps the first as the backup.
  PutTicket("ConnTktGamma", "05 ");
  ASSERT_TRUE(DoQBOEExportReg(msg));
  EXPECT_EQ(os::ReadFileBytes(path + ".BAK"), content);
}

// With nothing to export it returns false with the message, leaves the old file as it was and
// makes no backup.
TEST_F(TicketStore, EmptyExportKeepsThePreviousFile) {
  const std::string path = gCtlFolder + "QBOEReg.dat";
  os::WriteTextFile(path, "ConnTktOld\t01 \r\n");
  std::string msg;
  EXPECT_FALSE(DoQBOEExportReg(msg));
  EXPECT_EQ(msg, "No registry entries to export ");
  EXPECT_EQ(os::ReadFileBytes(path), "ConnTktOld\t01 \r\n");
  EXPECT_FALSE(os::FileExists(path + ".BAK"));
}

// Accepted groups are rewritten as two-digit groups; the bad line is skipped and reported in one
// message naming its line number and bad group, while the active and junk lines are passed over. A
// missing file gives false and a CRITICAL question.
TEST_F(TicketStore, ImportReadsGroupFormsAndReportsMalformedOnes) {
  os::WriteTextFile(gCtlFolder + "QBOEReg.dat",
                    "ConnTktAcme\t0A 0FF 5 0\r\n"
                    "ConnTktBad\t41 4G \r\n"
                    "ConnTkt\t99 \r\n"
                    "junk line\r\n");
  dialogs_->QueueAnswer(6);
  EXPECT_TRUE(DoQBOEImportReg());
  EXPECT_EQ(ReadUserValueText(QBOEAppKey(), "ConnTktAcme"), "0A FF 05 00 ");
  EXPECT_EQ(ReadUserValueText(QBOEAppKey(), "ConnTktBad"), "");
  ASSERT_EQ(dialogs_->Messages().size(), 1u);
  EXPECT_NE(dialogs_->Messages()[0].text.find("line 2"), std::string::npos);
  EXPECT_NE(dialogs_->Messages()[0].text.find("'4G'"), std::string::npos);

  dialogs_->ClearRecord();
  std::filesystem::remove(gCtlFolder + "QBOEReg.dat");
  dialogs_->QueueAnswer(6);
  EXPECT_FALSE(DoQBOEImportReg());
  EXPECT_EQ(Titles(), std::vector<std::string>{"Brindlepost CRITICAL"});
  EXPECT_EQ(gMsg.rfind("Do QBOE ImportReg Err=", 0), 0u);
}

// The app id and login round-trip through AddQBOERegEntries and GetQBOERegEntries, and the ticket
// comes from the machine hive. Deleting an entry that is already gone shows one "Registry Key
// Delete" message, while DeleteQBOERegEntries removes the key from both hives without a message.
TEST_F(TicketStore, MachineEntriesAndDeletes) {
  gQBOEAppID = "12345678";
  gQBOEAppLogin = "MorvilIIF";
  gDebugLevel = 9;
  ASSERT_TRUE(AddQBOERegEntries());
  reg::SetValue(reg::Hive::kMachine, QBOEAppKey(), "ConnTkt", reg::Value::Sz("machine-ticket"));
  gQBOEAppID.clear();
  gQBOEAppLogin.clear();
  GetQBOERegEntries(gQBAppName);
  EXPECT_EQ(gQBOEAppID, "12345678");
  EXPECT_EQ(gQBOEAppLogin, "MorvilIIF");
  EXPECT_EQ(gQBOEConnTkt, "machine-ticket");
  const std::string log = DebugLogPath();
  ResetDebugLog();
  ASSERT_FALSE(log.empty());
  const std::string logText = os::ReadFileBytes(log);
  // The exit line is written, with the login masked like every secret.
  EXPECT_NE(logText.find("Get qbOE Registry Exit "), std::string::npos);
  EXPECT_EQ(logText.find("MorvilIIF"), std::string::npos);
  EXPECT_EQ(logText.find("machine-ticket"), std::string::npos);

  PutTicket("ConnTktAcme", "01 ");
  DeleteThisQBOERegEntry(gQBAppName, "ConnTktAcme");
  EXPECT_EQ(ReadUserValueText(QBOEAppKey(), "ConnTktAcme"), "");
  EXPECT_TRUE(dialogs_->Messages().empty());
  DeleteThisQBOERegEntry(gQBAppName, "ConnTktAcme");  // already gone
  ASSERT_EQ(dialogs_->Messages().size(), 1u);
  EXPECT_EQ(dialogs_->Messages()[0].title, "Registry Key Delete");

  dialogs_->ClearRecord();
  PutTicket("ConnTkt", "01 ");
  DeleteQBOERegEntries(gQBAppName);
  EXPECT_FALSE(reg::KeyExists(reg::Hive::kUser, QBOEAppKey()));
  EXPECT_FALSE(reg::KeyExists(reg::Hive::kMachine, QBOEAppKey()));
  EXPECT_TRUE(dialogs_->Messages().empty());
}

}  // namespace
}  // namespace bp
