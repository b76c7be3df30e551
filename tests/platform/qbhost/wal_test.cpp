// The company file's write-ahead log is written one commit at a time: what a
// request set committed is in the file when its answer comes back (another
// connection sees it, a killed process loses none of it), and a set that is
// rolled back or not yet committed leaves nothing another connection reads.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "fixture.h"
#include "platform/qbhost/walvfs.h"

namespace bp::qbhost::test {
namespace {

// A connection of SQLite's own file layer: it reads only what reached the file.
class Reader {
 public:
  explicit Reader(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) ADD_FAILURE() << path;
  }
  ~Reader() { sqlite3_close(db_); }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // The first column of the first row, as text ("" when there is none or it fails).
  std::string Value(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) return "error: " + std::string(sqlite3_errmsg(db_));
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW && sqlite3_column_text(s, 0)) out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) out = "error: " + std::string(sqlite3_errmsg(db_));
    sqlite3_finalize(s);
    return out;
  }
  int Invoices() { return std::stoi("0" + Value("SELECT count(*) FROM records WHERE type = 'Invoice'")); }
  bool HasRef(const std::string& ref) {
    return Value("SELECT count(*) FROM records WHERE type = 'Invoice' AND ref_number = '" + ref + "'") == "1";
  }

 private:
  sqlite3* db_ = nullptr;
};

// The company file and its log as a process killed now would leave them
// (the shared index is not copied: the copy rebuilds it from the log, checking
// every frame), copied to `to`.
std::string KilledCopy(const std::string& path, const std::filesystem::path& to) {
  namespace fs = std::filesystem;
  const std::string copy = (to / "killed.qbw").string();
  for (const std::string suffix : {"", "-wal", "-shm"}) fs::remove(copy + suffix);
  fs::copy_file(path, copy);
  if (fs::exists(path + "-wal")) fs::copy_file(path + "-wal", copy + "-wal");
  return copy;
}

class WriteAheadLog : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    AddBobAndLabor();
    if (HasFatalFailure()) return;
  }
  static std::string Invoice(int n) { return InvoiceAdd("Bob", "R" + std::to_string(n), "2024-01-01", {{"Labor", "10"}}); }
};

TEST_F(WriteAheadLog, EverySetIsInTheFileWhenItsAnswerComesBack) {
  Reader other(path_);
  Store second = Store::Open(path_);
  for (int i = 1; i <= 40; ++i) {
    ASSERT_EQ(Code(SendOne(Invoice(i))), 0) << last_;
    ASSERT_EQ(other.Invoices(), i) << "after set " << i;
    ASSERT_TRUE(other.HasRef("R" + std::to_string(i)));
    RecordFilter f;
    f.ref_numbers = {"R" + std::to_string(i)};
    ASSERT_EQ(second.Select(f).size(), 1u) << "after set " << i;
    ASSERT_EQ(Reader(KilledCopy(path_, home_.Root())).Invoices(), i) << "after set " << i;
  }
  // A set far larger than one write of the log (hundreds of pages), then
  // small ones again after it.
  std::string body;
  for (int i = 41; i <= 400; ++i) body += Invoice(i);
  for (const xml::Element& rs : Send(body)) ASSERT_EQ(Code(rs), 0) << Message(rs);
  EXPECT_EQ(other.Invoices(), 400);
  EXPECT_EQ(Reader(KilledCopy(path_, home_.Root())).Invoices(), 400);
  ASSERT_EQ(Code(SendOne(Invoice(401))), 0) << last_;
  EXPECT_EQ(other.Invoices(), 401);
  EXPECT_EQ(other.Value("PRAGMA integrity_check"), "ok");
  // The other connection writes too, and this one sees it.
  ASSERT_EQ(Code(xml::Parse(ProcessRequestText(second, Document(Invoice(402)))).root.Find("QBXMLMsgsRs")->children.front()), 0);
  EXPECT_EQ(other.Invoices(), 402);
  ASSERT_EQ(Code(SendOne(Invoice(403))), 0) << last_;
  EXPECT_EQ(other.Invoices(), 403);
}

TEST_F(WriteAheadLog, ARolledBackSetLeavesNothingInTheFile) {
  Reader other(path_);
  ASSERT_EQ(Code(SendOne(Invoice(1))), 0) << last_;
  const std::vector<xml::Element> undone = Send(Invoice(2) + Invoice(3) + InvoiceAdd("Nobody", "R4", "2024-01-01", {{"Labor", "1"}}),
                                                "rollbackOnError");
  ASSERT_EQ(undone.size(), 3u);
  EXPECT_EQ(Code(undone[2]), 3140);
  EXPECT_EQ(other.Invoices(), 1);
  EXPECT_FALSE(other.HasRef("R2"));
  ASSERT_EQ(Code(SendOne(Invoice(5))), 0) << last_;
  EXPECT_EQ(other.Invoices(), 2);
  EXPECT_TRUE(other.HasRef("R5"));
  EXPECT_EQ(other.Value("PRAGMA integrity_check"), "ok");
}

// Sets of one invoice each, answered one by one through a pipe, until the
// process is killed; every answered set must be in the file afterwards.
TEST_F(WriteAheadLog, AKilledImportKeepsEveryAnsweredSet) {
  constexpr int kAnsweredBeforeKill = 150;
  store_.reset();  // the child opens the file itself
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipe_fds[0]);
    Store store = Store::Open(path_);
    for (int i = 1; i < 1000000; ++i) {
      ProcessRequestText(store, Document(Invoice(i)), "DoRequests");
      if (write(pipe_fds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
    }
    _exit(0);
  }
  close(pipe_fds[1]);
  int answered = 0;
  for (int n = 0; answered < kAnsweredBeforeKill;) {
    if (read(pipe_fds[0], &n, sizeof n) != static_cast<ssize_t>(sizeof n)) break;
    answered = n;
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(pipe_fds[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own";
  ASSERT_EQ(answered, kAnsweredBeforeKill);

  Reader other(path_);
  EXPECT_EQ(other.Value("PRAGMA integrity_check"), "ok");
  // The set under way when the kill came may have committed or not.
  const int held = other.Invoices();
  EXPECT_GE(held, answered);
  for (int i = 1; i <= answered; ++i) ASSERT_TRUE(other.HasRef("R" + std::to_string(i))) << i;
  store_ = std::make_unique<Store>(Store::Open(path_));
  EXPECT_EQ(Code(SendOne(Invoice(held + 1))), 0) << last_;
}

// The log layer itself, under a plain database with a tiny page cache: a
// transaction too big for the cache writes frames to the log before its
// commit; rolled back, those frames are written over by the next one; a
// commit that writes a page already written to the log by the same
// transaction writes the checksums of its frames again after its last frame.
TEST(CompanyVfs, EveryCommitIsWholeInTheFileAndNothingUncommittedIsRead) {
  bp::test::TempHome home;
  const std::string path = (home.Root() / "plain.db").string();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, CompanyVfsName()), SQLITE_OK);
  const auto exec = [&](const std::string& sql) {
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
  };
  exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = OFF; PRAGMA cache_size = 10;"
       "CREATE TABLE t(id INTEGER PRIMARY KEY, v TEXT); INSERT INTO t(v) VALUES('first')");
  const std::string fill = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                           "INSERT INTO t(v) SELECT hex(randomblob(250)) FROM n";
  Reader other(path);
  exec("BEGIN; " + fill);
  EXPECT_EQ(other.Value("SELECT count(*) FROM t"), "1");  // spilled frames are not committed ones
  exec("ROLLBACK");
  EXPECT_EQ(other.Value("SELECT count(*) FROM t"), "1");
  // Each commit is in the file as a killed process leaves it: one with
  // pages written twice, one of many pages, one of a single page.
  const struct {
    std::string sql, first;
  } kCommits[] = {
      {"BEGIN; " + fill + "; UPDATE t SET v = 'changed' WHERE id = 1; COMMIT", "changed"},
      {"UPDATE t SET v = 'all'", "all"},
      {"UPDATE t SET v = 'one' WHERE id = 1", "one"},
  };
  for (const auto& c : kCommits) {
    exec(c.sql);
    EXPECT_EQ(other.Value("SELECT count(*) FROM t"), "2001") << c.sql;
    EXPECT_EQ(other.Value("SELECT v FROM t WHERE id = 1"), c.first) << c.sql;
    Reader killed(KilledCopy(path, home.Root()));
    EXPECT_EQ(killed.Value("SELECT count(*) FROM t"), "2001") << c.sql;
    EXPECT_EQ(killed.Value("SELECT v FROM t WHERE id = 1"), c.first) << c.sql;
    EXPECT_EQ(killed.Value("PRAGMA integrity_check"), "ok") << c.sql;
  }
  sqlite3_close(db);
  // The last connection folds the log back into the file.
  EXPECT_EQ(other.Value("SELECT count(*) FROM t"), "2001");
}

// Two connections in one process: frames one of them wrote ahead of a
// commit and then rolled back must not land in the log after the other
// connection's commit has used the same place.
TEST(CompanyVfs, ARolledBackConnectionNeverWritesOverAnothersCommit) {
  bp::test::TempHome home;
  const std::string path = (home.Root() / "plain.db").string();
  sqlite3* first = nullptr;
  sqlite3* second = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &first, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, CompanyVfsName()), SQLITE_OK);
  const auto exec = [](sqlite3* db, const std::string& sql) {
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
  };
  exec(first, "PRAGMA journal_mode = WAL; PRAGMA synchronous = OFF; PRAGMA cache_size = 10;"
              "CREATE TABLE t(id INTEGER PRIMARY KEY, v TEXT); INSERT INTO t(v) VALUES('first')");
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &second, SQLITE_OPEN_READWRITE, CompanyVfsName()), SQLITE_OK);
  exec(second, "PRAGMA synchronous = OFF");
  // With the log emptied, the rolled-back pages come back from the file,
  // not from the log.
  exec(first, "PRAGMA wal_checkpoint(TRUNCATE)");
  exec(first, "BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
              "INSERT INTO t(v) SELECT hex(randomblob(250)) FROM n; ROLLBACK");
  exec(second, "INSERT INTO t(v) VALUES('second')");
  exec(first, "INSERT INTO t(v) VALUES('third')");
  sqlite3_close(first);
  {
    Reader killed(KilledCopy(path, home.Root()));
    EXPECT_EQ(killed.Value("SELECT count(*) || ':' || group_concat(substr(v, 1, 8), ',') FROM t"), "3:first,second,third");
    EXPECT_EQ(killed.Value("PRAGMA integrity_check"), "ok");
  }
  sqlite3_close(second);
  Reader reader(path);
  EXPECT_EQ(reader.Value("SELECT count(*) || ':' || group_concat(substr(v, 1, 8), ',') FROM t"), "3:first,second,third");
  EXPECT_EQ(reader.Value("PRAGMA integrity_check"), "ok");
}

}  // namespace
}  // namespace bp::qbhost::test
