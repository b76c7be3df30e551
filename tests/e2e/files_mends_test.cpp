// Input files told by the files themselves, not by how their paths are
// spelled: a file whose disposition failed is not imported again through
// another spelling of its folder or name (nor when its name holds a line
// feed, nor from a list stored in the older form), a companies file naming
// one folder and company twice in two spellings imports their files once,
// and a file dated ahead of the clock that holds still is imported.
#include <chrono>
#include <functional>

#include "e2e/harness.h"

namespace bp::e2e {
namespace {

class FilesMends : public E2E {
 public:
  using E2E::Brindlepost;
  using E2E::WriteSettled;
  using E2E::ClearLogs;
  using E2E::DataFolder;
  using E2E::ErrLogs;
  using E2E::HostDo;
  using E2E::In;
  fs::path company_;
  std::map<std::string, std::string> options_;

  fs::path Root() const { return home_.Root(); }
  fs::path ControlFile() const { return DataFolder() / "CTL" / "DispositionFailed.txt"; }
  // "@" in a text stands for the input folder, "~" for the private home.
  std::string Spelled(std::string s) const {
    for (size_t at; (at = s.find('@')) != std::string::npos;) s.replace(at, 1, In().string());
    for (size_t at; (at = s.find('~')) != std::string::npos;) s.replace(at, 1, Root().string());
    return s;
  }
  // How many records the company holds that the dump shows with `record`.
  int Landed(const std::string& record) { return CountOf(Dump(company_), record); }
  // The settings with the monitored folder spelled as given.
  void Watch(const std::string& folder) {
    std::map<std::string, std::string> main = options_;
    main["filText"] = folder;
    Settings(main);
  }
  // One earlier run with its status checked.
  void RunBefore(const std::vector<std::string>& args, int status) {
    const RunResult r = Brindlepost(args);
    EXPECT_EQ(r.status, status) << r.err << ErrLogs();
  }
};

struct Mend {
  const char* name;
  std::map<std::string, std::string> options;
  // Writes the input and runs the earlier runs; returns the last run's arguments.
  std::function<std::vector<std::string>(FilesMends&)> arrange;
  int status;
  std::vector<std::string> logHas;  // of the last run
  std::vector<std::string> logLacks;
  std::string record;  // a record the input adds, as the dump shows it
  int landed;          // how many of it the company holds after all runs
  int listed;         // entries of the failed-disposition control file
};

// Renamed with a date and time, the name is too long: the rename fails.
const std::string kLong = std::string(241, 'L') + ".iif";
// The same, with a line feed in the name.
const std::string kLongLf = std::string(120, 'L') + "\n" + std::string(120, 'L') + ".iif";

// One check: imported twice, the company holds two.
const std::string kCheck = Iif({"!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM", "!SPL|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT",
                                 "!ENDTRNS", "TRNS|CHECK|7/16/2026|Checking|Vendor|-30|501",
                                 "SPL|CHECK|7/16/2026|Expense Account||30", "ENDTRNS"});

const std::string kRefused = " was not imported: it was imported before and could not then be moved, renamed or deleted";
const std::string kTwice = "WARNING\t\t\tThe companies file names the folder ";
const std::string kOnce = " more than once: their files are imported once";

// A companies file whose second row names the first row's folder and
// company, spelled as `folder` and `company` give them (see Spelled).
std::function<std::vector<std::string>(FilesMends&)> NamedTwice(std::string folder, std::string company) {
  return [folder, company](FilesMends& t) {
    // The zero-tax item the settings name (the batch keeps it for the
    // company) and the check's vendor.
    t.HostDo(t.company_, "<ItemSalesTaxAddRq><ItemSalesTaxAdd><Name>Out of State</Name><TaxRate>0</TaxRate>"
                         "</ItemSalesTaxAdd></ItemSalesTaxAddRq><VendorAddRq><VendorAdd><Name>Vendor</Name>"
                         "</VendorAdd></VendorAddRq>");
    fs::create_directories(t.In() / "a/sub");
    fs::create_directory_symlink(t.In() / "a", t.Root() / "link-a");
    t.WriteSettled("a/check.iif", kCheck);
    WriteAll(t.DataFolder() / "Companies.tdt",
             (t.In() / "a").string() + "\t" + t.company_.string() + "\r\n" + t.Spelled(folder) + "\t" +
                 (company.empty() ? t.company_.string() : company) + "\r\n");
    return std::vector<std::string>{"/COMPANIESFILE", "/CLOSE"};
  };
}

const std::vector<Mend> kMends = {
    {"FailedDispositionThroughOtherSpellingsOfTheFolder",
     {{"optDispRenameFile", "True"}},
     [](FilesMends& t) {
       t.WriteSettled(kLong, ShipMethods({"Long Barge"}));
       fs::create_directory_symlink(t.In(), t.Root() / "link-in");
       t.Watch(t.In().string() + "/");
       t.RunBefore({"/IMPORT_ALL", "/CLOSE"}, 1);
       t.Watch(t.In().string() + "//");
       t.RunBefore({"/IMPORT_ALL", "/CLOSE"}, 1);
       t.ClearLogs();
       t.Watch((t.Root() / "link-in").string() + "/");
       return std::vector<std::string>{"/IMPORT_ALL", "/CLOSE"};
     },
     1,
     {"ERROR\t\t\tFile ~/link-in/" + kLong + kRefused},
     {"Opening file"},
     "<Name>Long Barge</Name>",
     1,
     1},
    {"FailedDispositionThroughADotInTheFileName",
     {{"optDispRenameFile", "True"}},
     [](FilesMends& t) {
       t.WriteSettled(kLong, ShipMethods({"Dot Barge"}));
       t.RunBefore({"/FILE=" + (t.In() / kLong).string(), "/CLOSE"}, 1);
       t.ClearLogs();
       return std::vector<std::string>{"/FILE=" + (t.In() / "." / kLong).string(), "/CLOSE"};
     },
     1,
     {"ERROR\t\t\tFile @/./" + kLong + kRefused},
     {"Opening file"},
     "<Name>Dot Barge</Name>",
     1,
     1},
    {"FailedDispositionOfANameWithALineFeedOutlivesTheProgramRun",
     {{"optDispRenameFile", "True"}},
     [](FilesMends& t) {
       t.WriteSettled(kLongLf, ShipMethods({"Feed Barge"}));
       t.RunBefore({"/IMPORT_ALL", "/CLOSE"}, 1);
       t.ClearLogs();
       return std::vector<std::string>{"/IMPORT_ALL", "/CLOSE"};
     },
     1,
     {kRefused},
     {"Opening file"},
     "<Name>Feed Barge</Name>",
     1,
     1},
    {"FailedDispositionListOfTheOlderFormIsRead",
     {{"optDispRenameFile", "True"}},
     [](FilesMends& t) {
       t.WriteSettled(kLong, ShipMethods({"Old Barge"}));
       const fs::path file = t.In() / kLong;
       const auto changed = std::chrono::duration_cast<std::chrono::nanoseconds>(
           std::chrono::file_clock::to_sys(fs::last_write_time(file)).time_since_epoch());
       WriteAll(t.ControlFile(), file.string() + "\t" + std::to_string(fs::file_size(file)) + "\t" +
                                     std::to_string(changed.count()) + "\r\n");
       return std::vector<std::string>{"/IMPORT_ALL", "/CLOSE"};
     },
     1,
     {"ERROR\t\t\tFile @/" + kLong + kRefused},
     {"Opening file"},
     "<Name>Old Barge</Name>",
     0,
     1},
    {"CompaniesFolderWithADotAtTheEnd", {}, NamedTwice("@/a/.", ""), 0, {kTwice + "@/a/.", kOnce}, {},
     "<CheckRet>", 1, 0},
    {"CompaniesFolderWithADoubleSlash", {}, NamedTwice("/@/a", ""), 0, {kTwice + "/@/a", kOnce}, {},
     "<CheckRet>", 1, 0},
    {"CompaniesFolderThroughASubfolderAndBack", {}, NamedTwice("@/a/sub/..", ""), 0, {kTwice + "@/a/sub/..", kOnce},
     {}, "<CheckRet>", 1, 0},
    {"CompaniesFolderThroughALink", {}, NamedTwice("~/link-a", ""), 0, {kTwice + "~/link-a", kOnce}, {},
     "<CheckRet>", 1, 0},
    {"CompaniesFileSpelledFromTheCurrentFolder", {}, NamedTwice("@/a", "./Acme Supply.qbw"), 0,
     {kTwice + "@/a and the company ./Acme Supply.qbw" + kOnce}, {}, "<CheckRet>", 1, 0},
    {"FileDatedAheadOfTheClockIsImported",
     {{"optDispRenameFileDone", "True"}},
     [](FilesMends& t) {
       WriteAll(t.In() / "ahead.iif", ShipMethods({"Ahead Barge"}));
       fs::last_write_time(t.In() / "ahead.iif", fs::file_time_type::clock::now() + std::chrono::hours(1));
       return std::vector<std::string>{"/IMPORT_ALL", "/CLOSE"};
     },
     0,
     {"Complete File =ahead.iif", "INFO\tRenaming @/ahead.iif to @/ahead.DONE"},
     {"still changing", "WARNING", "ERROR"},
     "<Name>Ahead Barge</Name>",
     1,
     0},
};

void PrintTo(const Mend& m, std::ostream* out) { *out << m.name; }

class EachMend : public FilesMends, public ::testing::WithParamInterface<Mend> {};

TEST_P(EachMend, FilesAreToldByThemselves) {
  const Mend& c = GetParam();
  company_ = Company("Acme Supply");
  options_ = c.options;
  Settings(options_);
  const std::vector<std::string> args = c.arrange(*this);
  const RunResult r = Brindlepost(args);
  std::string log = ErrLogs();
  EXPECT_EQ(r.status, c.status) << r.err << log;
  for (const std::string& has : c.logHas) EXPECT_NE(log.find(Spelled(has)), std::string::npos) << Spelled(has) << "\n" << log;
  for (const std::string& lacks : c.logLacks) EXPECT_EQ(log.find(Spelled(lacks)), std::string::npos) << lacks << "\n" << log;
  EXPECT_EQ(Landed(c.record), c.landed) << log;
  const std::string listed = fs::exists(ControlFile()) ? ReadAll(ControlFile()) : "";
  EXPECT_EQ(CountOf(listed, "\n"), c.listed) << listed;
}

INSTANTIATE_TEST_SUITE_P(FilesMends, EachMend, ::testing::ValuesIn(kMends),
                         [](const ::testing::TestParamInfo<Mend>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bp::e2e
