// Input files still being written when a run starts: every run kind (/FILE,
// the Go button's road through IMPORT=, the companies batch, /IMPORT_ALL)
// watches them until they hold still and then imports the whole file; a
// file still changing after the wait is left where it is, named in a
// WARNING, and the status is not 0. The files of one run are watched
// together, in one wait.
//
// "Still being written" is a writer thread of the test: it holds the file
// open and appends one check block after another until the run's debug log
// says the file is watched (or, for a file that never holds still, until
// the run has ended). Nothing here waits on the clock.
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "e2e/harness.h"

namespace bp::e2e {
namespace {

constexpr const char* kWatching = "Watching ";

// One check block; `n` is its number.
std::string CheckBlock(int n) {
  return "TRNS\tCHECK\t7/16/2026\tChecking\tVendor\t-" + std::to_string(n) + "\t" + std::to_string(500 + n) +
         "\r\nSPL\tCHECK\t7/16/2026\tExpense Account\t\t" + std::to_string(n) + "\r\nENDTRNS\r\n";
}
const std::string kHeader =
    Iif({"!TRNS|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT|DOCNUM", "!SPL|TRNSTYPE|DATE|ACCNT|NAME|AMOUNT", "!ENDTRNS"});

// A complete file of `checks` blocks, dated an hour ahead of the clock (as
// files copied from a machine whose clock runs ahead).
void WriteAhead(const fs::path& file, int checks) {
  std::string text = kHeader;
  for (int n = 1; n <= checks; ++n) text += CheckBlock(n);
  WriteAll(file, text);
  fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::hours(1));
}

class WritingMends : public E2E {
 public:
  using E2E::DataFolder;
  using E2E::DebugLogs;
  using E2E::HostDo;
  using E2E::In;
  fs::path company_;

  // A copy program writing `file`: the first block at once, the others one
  // by one until `done` says so. The file is dated ahead after the first
  // block, so that it counts as just written however late the run starts.
  void StartWriter(const fs::path& file, std::function<bool(WritingMends&)> done) {
    fs::create_directories(file.parent_path());
    std::promise<void> begun;
    std::future<void> first = begun.get_future();
    writer_ = std::thread([this, file, done, begun = std::move(begun)]() mutable {
      std::ofstream out(file, std::ios::binary | std::ios::app);
      out << kHeader << CheckBlock(++written_) << std::flush;
      fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::hours(1));
      begun.set_value();
      while (!ended_ && !done(*this)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the writer's own pace
        if (ended_ || done(*this)) break;
        out << CheckBlock(++written_) << std::flush;
      }
    });
    first.wait();  // the run starts once the file is there
  }
  // The run has ended: the writer stops.
  void EndWriter() {
    ended_ = true;
    if (writer_.joinable()) writer_.join();
  }
  int Written() const { return written_; }
  // A companies file sending each folder (under the input folder) to the company.
  void CompaniesFile(const std::vector<std::string>& folders) {
    std::string text;
    for (const std::string& f : folders) text += (In() / f).string() + "\t" + company_.string() + "\r\n";
    WriteAll(DataFolder() / "Companies.tdt", text);
  }

 protected:
  void TearDown() override { EndWriter(); }

 private:
  std::thread writer_;
  std::atomic<int> written_ = 0;
  std::atomic<bool> ended_ = false;
};

bool Watched(WritingMends& t) { return Has(t.DebugLogs(), kWatching); }
bool Never(WritingMends&) { return false; }

struct Row {
  const char* name;
  // Writes the input (and starts a writer); returns the run's arguments.
  std::function<std::vector<std::string>(WritingMends&)> arrange;
  int status;
  int landed;  // checks in the books; -1: every check the writer wrote
  std::vector<std::string> logHas;
  std::vector<std::string> logLacks;
  std::vector<std::string> debugHas;
  std::vector<std::string> filesAfter;  // under the input folder
};

const std::string kLeft = "WARNING\t\t\tFile @/a.iif was not imported: it was still changing after 10 seconds of "
                          "waiting; import it once it is complete";

const std::vector<Row> kRows = {
    {"FileOptionWaitsForTheWholeFile",
     [](WritingMends& t) {
       t.StartWriter(t.In() / "a.iif", Watched);
       return std::vector<std::string>{"/FILE=" + (t.In() / "a.iif").string(), "/CLOSE"};
     },
     0, -1, {"Complete File =a.iif", "INFO\tRenaming @/a.iif to @/a.DONE"}, {"WARNING", "ERROR"},
     {"Watching 1 file(s) until they hold still: @/a.iif"}, {"a.DONE"}},
    {"GoRoadWaitsForTheWholeFile",
     [](WritingMends& t) {
       t.StartWriter(t.In() / "a.iif", Watched);
       return std::vector<std::string>{"IMPORT=" + (t.In() / "*.iif").string()};
     },
     0, -1, {"Complete File =a.iif"}, {"WARNING", "ERROR"}, {"Watching 1 file(s) until they hold still: @/a.iif"},
     {"a.DONE"}},
    {"CompaniesBatchWaitsForTheWholeFile",
     [](WritingMends& t) {
       t.CompaniesFile({"co"});
       t.StartWriter(t.In() / "co/a.iif", Watched);
       return std::vector<std::string>{"/COMPANIESFILE", "/CLOSE"};
     },
     0, -1, {"Complete File =a.iif"}, {"WARNING", "ERROR"}, {"Watching 1 file(s) until they hold still: @/co/a.iif"},
     {"co/a.DONE"}},
    {"FileThatNeverHoldsStillIsLeftAndSaid",
     [](WritingMends& t) {
       t.StartWriter(t.In() / "a.iif", Never);
       return std::vector<std::string>{"/FILE=" + (t.In() / "a.iif").string(), "/CLOSE"};
     },
     1, 0, {kLeft}, {"Complete File =", "Renaming"}, {"Still changing after the wait: @/a.iif"}, {"a.iif"}},
    {"ImportAllWatchesSixFilesDatedAheadTogether",
     [](WritingMends& t) {
       for (const char* name : {"a", "b", "c", "d", "e", "f"}) WriteAhead(t.In() / (std::string(name) + ".iif"), 1);
       return std::vector<std::string>{"/IMPORT_ALL", "/CLOSE"};
     },
     0, 6, {"Complete File =a.iif", "Complete File =f.iif"}, {"WARNING", "ERROR"},
     {"Watching 6 file(s) until they hold still: @/a.iif, @/b.iif, @/c.iif, @/d.iif, @/e.iif, @/f.iif",
      "The files watched hold still"},
     {"a.DONE", "f.DONE"}},
    {"CompaniesBatchWatchesTheFilesOfEveryFolderTogether",
     [](WritingMends& t) {
       t.CompaniesFile({"co1", "co2"});
       for (const char* name : {"co1/a.iif", "co1/b.iif", "co2/c.iif"}) WriteAhead(t.In() / name, 1);
       return std::vector<std::string>{"/COMPANIESFILE", "/CLOSE"};
     },
     0, 3, {"Complete File =a.iif", "Complete File =c.iif"}, {"WARNING", "ERROR"},
     {"Watching 3 file(s) until they hold still: @/co1/a.iif, @/co1/b.iif, @/co2/c.iif"},
     {"co1/a.DONE", "co1/b.DONE", "co2/c.DONE"}},
};

void PrintTo(const Row& r, std::ostream* out) { *out << r.name; }

class EachRow : public WritingMends, public ::testing::WithParamInterface<Row> {};

TEST_P(EachRow, FilesBeingWrittenAreWaitedFor) {
  const Row& c = GetParam();
  company_ = Company("Acme Supply");
  // The checks' vendor, and the zero-tax item the settings name (the batch checks it).
  HostDo(company_, "<VendorAddRq><VendorAdd><Name>Vendor</Name></VendorAdd></VendorAddRq><ItemSalesTaxAddRq>"
                   "<ItemSalesTaxAdd><Name>Out of State</Name><TaxRate>0</TaxRate></ItemSalesTaxAdd>"
                   "</ItemSalesTaxAddRq>");
  Settings({{"optDispRenameFileDone", "True"}});
  const std::vector<std::string> args = c.arrange(*this);
  const RunResult r = Brindlepost(args);
  EndWriter();
  auto spelled = [this](std::string s) {
    for (size_t at; (at = s.find('@')) != std::string::npos;) s.replace(at, 1, In().string());
    return s;
  };
  const std::string log = ErrLogs(), debug = DebugLogs();
  EXPECT_EQ(r.status, c.status) << r.err << log;
  EXPECT_EQ(CountOf(Dump(company_), "<CheckRet>"), c.landed < 0 ? Written() : c.landed) << log;
  for (const std::string& has : c.logHas) EXPECT_TRUE(Has(log, spelled(has))) << spelled(has) << "\n" << log;
  for (const std::string& lacks : c.logLacks) EXPECT_FALSE(Has(log, spelled(lacks))) << lacks << "\n" << log;
  for (const std::string& has : c.debugHas) EXPECT_TRUE(Has(debug, spelled(has))) << spelled(has);
  for (const std::string& file : c.filesAfter) EXPECT_TRUE(fs::exists(In() / file)) << file;
}

INSTANTIATE_TEST_SUITE_P(WritingMends, EachRow, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bp::e2e
