// The qbhost console: arguments, exit statuses and what each command does.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/qbhost/console.h"
#include "platform/qbhost/session.h"
#include "support/testenv.h"

namespace bp::qbhost {
namespace {

// Runs the console in-process: each Run feeds input as standard input and replaces out_ and err_
// with that call's output, so every check must follow the Run it is about.
class Console : public ::testing::Test {
 protected:
  int Run(std::vector<std::string> args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int rc = RunConsole(args, in, out, err);
    out_ = out.str();
    err_ = err.str();
    return rc;
  }
  // Builds a path under the temporary home's root without creating anything there.
  std::string File(const std::string& name) { return (home_.Root() / name).string(); }
  bp::test::TempHome home_;
  std::string out_, err_;
};

// A one-request document at version 13.0 with stopOnError. NewOpenDoAndDump rewrites its version
// to suit a UK company.
constexpr const char* kRequest =
    "<?xml version=\"1.0\"?><?qbxml version=\"13.0\"?><QBXML><QBXMLMsgsRq onError=\"stopOnError\">"
    "<CustomerAddRq><CustomerAdd><Name>Bob</Name></CustomerAdd></CustomerAddRq></QBXMLMsgsRq></QBXML>";

// The company co is created first, so the case {"new", co} reaches the existing-file check instead
// of failing for some other reason.
TEST_F(Console, BadArgumentsAndUnreadableFilesGiveStatus2) {
  const std::string co = File("co.qbw");
  ASSERT_EQ(Run({"new", co}), kExitOk);
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"new"},
      {"frob", co},
      {"new", File("x.qbw"), "--edition", "FR"},
      {"new", File("y.qbw"), "--colour", "red"},
      {"new", co},  // exists already
      {"open", File("missing.qbw")},
      {"do", File("missing.qbw")},
      {"do", co, File("missing.xml")},
      {"dump", co, "Invoice", "extra"},
      {"dump", co, "Invoices"},
      {"fault", co, "lock"},
      {"fault", co, "status", "InvoiceAdd", "abc"},
      {"fault", co, "edition", "FR"},
      {"fault", co, "autologin", "maybe"},
  };
  // Every case must end with kExitUsage and a "qbhost: " message on stderr. The first argument is
  // streamed to name a failing case.
  for (const auto& args : cases) {
    EXPECT_EQ(Run(args), kExitUsage) << (args.empty() ? "" : args[0]);
    EXPECT_NE(err_.find("qbhost: "), std::string::npos);
  }
  // A file that exists but is not a database also counts as a usage error, not as a refused
  // document.
  std::ofstream(File("junk.qbw")) << "not a database at all";
  EXPECT_EQ(Run({"dump", File("junk.qbw")}), kExitUsage);
}

TEST_F(Console, NewOpenDoAndDump) {
  const std::string co = File("co.qbw");
  ASSERT_EQ(Run({"new", co, "--edition", "UK", "--company", "Tea Ltd"}), kExitOk);
  // Masking with perms::all keeps only the permission bits, so the company file must be readable
  // and writable by its owner alone.
  EXPECT_EQ(std::filesystem::status(co).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ASSERT_EQ(Run({"open", co}), kExitOk);
  // The open command records the company as the open one, in weakly canonical form.
  EXPECT_EQ(OpenCompanyFile(), std::filesystem::weakly_canonical(co).string());
  // Replaces the four characters of the first "13.0" with "UK3.0", so the request carries a
  // version the UK company takes.
  ASSERT_EQ(Run({"do", co}, std::string(kRequest).replace(std::string(kRequest).find("13.0"), 4, "UK3.0")), kExitOk);
  EXPECT_NE(out_.find("statusCode=\"0\""), std::string::npos);
  ASSERT_EQ(Run({"dump", co, "Customer"}), kExitOk);
  EXPECT_NE(out_.find("<CustomerQueryRs"), std::string::npos);
  EXPECT_NE(out_.find("<Name>Bob</Name>"), std::string::npos);
  // A dump limited to Customer holds no account records. The dump without a type below also shows
  // records the new UK company already has, such as a VAT Standard entry.
  EXPECT_EQ(out_.find("<AccountRet>"), std::string::npos);
  ASSERT_EQ(Run({"dump", co}), kExitOk);
  EXPECT_NE(out_.find("<Name>VAT Standard</Name>"), std::string::npos);
}

TEST_F(Console, ARefusedDocumentGivesStatus1AndTheHostError) {
  const std::string co = File("co.qbw");
  ASSERT_EQ(Run({"new", co}), kExitOk);
  // A document the host cannot parse gives kExitRefused, with the host's error number on stderr
  // and nothing on stdout.
  EXPECT_EQ(Run({"do", co}, "<QBXML><truncated"), kExitRefused);
  EXPECT_NE(err_.find("0x80040400"), std::string::npos);
  EXPECT_TRUE(out_.empty());
}

TEST_F(Console, FaultsAreArmedInTheCompanyFile) {
  const std::string co = File("co.qbw");
  ASSERT_EQ(Run({"new", co}), kExitOk);
  // The fault is stored in the company file and fires once. The first do answers 3175, and the
  // second answers 0.
  ASSERT_EQ(Run({"fault", co, "lock", "CustomerAdd", "1"}), kExitOk);
  ASSERT_EQ(Run({"do", co}, kRequest), kExitOk);
  EXPECT_NE(out_.find("statusCode=\"3175\""), std::string::npos);
  ASSERT_EQ(Run({"do", co}, kRequest), kExitOk);
  EXPECT_NE(out_.find("statusCode=\"0\""), std::string::npos);
  // The hex code is stored as a number equal to hresult::kNotRunning. It is the only fault left
  // because the lock fault was used up.
  ASSERT_EQ(Run({"fault", co, "session", "BeginSession", "0x80040416"}), kExitOk);
  // This Store is opened before the later console runs, yet Faults and Profile reflect what those
  // runs write afterwards.
  Store store = Store::Open(co);
  ASSERT_EQ(store.Faults().size(), 1u);
  EXPECT_EQ(store.Faults()[0].code, hresult::kNotRunning);
  ASSERT_EQ(Run({"fault", co, "clear"}), kExitOk);
  EXPECT_TRUE(store.Faults().empty());
  // "off" is stored as the profile value "false", and the edition "oe" is stored upper-cased as
  // "OE".
  ASSERT_EQ(Run({"fault", co, "autologin", "off"}), kExitOk);
  EXPECT_EQ(store.Profile("auto_login"), "false");
  ASSERT_EQ(Run({"fault", co, "edition", "oe"}), kExitOk);
  EXPECT_EQ(store.Profile("edition"), "OE");
}

}  // namespace
}  // namespace bp::qbhost
