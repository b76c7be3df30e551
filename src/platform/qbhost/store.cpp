#include "platform/qbhost/store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/qbhost/stmt.h"
#include "platform/qbhost/walvfs.h"

namespace bp::qbhost {
namespace {

using detail::Stmt;

// The name and parent indexes hold list records only (transactions have
// neither), so adding a transaction writes two index pages fewer; the
// look-ups say so in their conditions. Files made with full indexes read
// the same.
constexpr std::string_view kSchema = R"SQL(
CREATE TABLE profile(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE counters(name TEXT PRIMARY KEY, value INTEGER NOT NULL);
CREATE TABLE records(
  rowid INTEGER PRIMARY KEY,
  family TEXT NOT NULL,
  type TEXT NOT NULL,
  ident TEXT NOT NULL,
  full_name TEXT NOT NULL DEFAULT '',
  name_key TEXT NOT NULL DEFAULT '',
  name_space TEXT NOT NULL DEFAULT '',
  ref_number TEXT NOT NULL DEFAULT '',
  ref_key TEXT NOT NULL DEFAULT '',
  entity_id TEXT NOT NULL DEFAULT '',
  account_id TEXT NOT NULL DEFAULT '',
  parent_id TEXT NOT NULL DEFAULT '',
  txn_date TEXT NOT NULL DEFAULT '',
  modified TEXT NOT NULL DEFAULT '',
  edit_seq TEXT NOT NULL DEFAULT '',
  is_active INTEGER NOT NULL DEFAULT 1,
  open_cents INTEGER NOT NULL DEFAULT 0,
  ret TEXT NOT NULL);
CREATE UNIQUE INDEX records_ident ON records(ident);
CREATE INDEX records_type ON records(type);
CREATE INDEX records_name ON records(name_space, name_key) WHERE family = 'L';
CREATE INDEX records_ref ON records(ref_key);
CREATE INDEX records_entity ON records(entity_id);
CREATE INDEX records_parent ON records(parent_id) WHERE parent_id <> '';
CREATE TABLE dataext(owner TEXT NOT NULL, name TEXT NOT NULL, target TEXT NOT NULL,
  line TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY(owner, name, target, line));
CREATE INDEX dataext_target ON dataext(target);
CREATE TABLE iterators(id TEXT PRIMARY KEY, rowids TEXT NOT NULL);
CREATE TABLE faults(id INTEGER PRIMARY KEY, kind TEXT NOT NULL, target TEXT NOT NULL,
  code INTEGER NOT NULL, remaining INTEGER NOT NULL);
)SQL";

constexpr std::string_view kRecordColumns =
    "rowid, family, type, ident, full_name, name_space, ref_number, entity_id, account_id, "
    "parent_id, txn_date, modified, edit_seq, is_active, open_cents, ret";

Record ReadRecord(const Stmt& s) {
  Record r;
  r.rowid = s.ColInt(0);
  const std::string fam = s.Col(1);
  r.family = fam.empty() ? 'L' : fam[0];
  r.type = s.Col(2);
  r.ident = s.Col(3);
  r.full_name = s.Col(4);
  r.name_space = s.Col(5);
  r.ref_number = s.Col(6);
  r.entity_id = s.Col(7);
  r.account_id = s.Col(8);
  r.parent_id = s.Col(9);
  r.txn_date = s.Col(10);
  r.modified = s.Col(11);
  r.edit_seq = s.Col(12);
  r.active = s.ColInt(13) != 0;
  r.open_cents = s.ColInt(14);
  r.ret = s.Col(15);
  return r;
}

// Binds the record's columns from index 1 on, in kRecordColumns order minus rowid.
void BindRecord(Stmt& s, const Record& r) {
  s.Text(1, std::string(1, r.family)).Text(2, r.type).Text(3, r.ident).Text(4, r.full_name)
      .Text(5, NameKey(r.full_name)).Text(6, r.name_space).Text(7, r.ref_number)
      .Text(8, NameKey(r.ref_number)).Text(9, r.entity_id).Text(10, r.account_id)
      .Text(11, r.parent_id).Text(12, r.txn_date).Text(13, r.modified).Text(14, r.edit_seq)
      .Int(15, r.active ? 1 : 0).Int(16, r.open_cents).Text(17, r.ret);
}

sqlite3* OpenDb(const std::string& path, int flags) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, flags, CompanyVfsName()) != SQLITE_OK) {
    std::string msg = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw StoreError("cannot open company file " + path + ": " + msg);
  }
  sqlite3_busy_timeout(db, 5000);
  return db;
}

// "a IN (?,?,?)" for n values bound from `first` on.
std::string InList(std::string_view column, std::size_t n) {
  std::string out(column);
  out += " IN (";
  for (std::size_t i = 0; i < n; ++i) out += i ? ",?" : "?";
  out += ")";
  return out;
}

}  // namespace

std::string NameKey(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

Store::Store(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}

void Store::Configure() {
  // Statement journals of the per-request savepoints stay in memory. The
  // write-ahead log keeps the file whole when a set is interrupted (a killed
  // import leaves no half of a set: a set without its commit frame is
  // ignored), and a set costs one append to it instead of a rollback journal
  // created, filled and deleted; the company file layer (walvfs.cpp) makes
  // that append one write. The last connection to close folds the log
  // back into the company file and removes it, so a closed company is one
  // file again. The writes are not forced to the disk at every set: an
  // import sends one set per record, and waiting for the disk three times a
  // record made list imports run at tens of records a second. What the
  // stand-in does not promise is the file surviving a power cut of the
  // machine mid-set.
  Exec("PRAGMA temp_store = MEMORY");
  Exec("PRAGMA journal_mode = WAL");
  Exec("PRAGMA synchronous = OFF");
  // Pages read lately stay in memory between sets; a request set larger
  // than the cache spills its pages into the write-ahead log, where they
  // count only once its commit is written.
  Exec("PRAGMA cache_size = -16384");
}

Store::Store(Store&& other) noexcept
    : db_(other.db_),
      // The look-up caches start empty in the new object.
      path_(std::move(other.path_)),
      cache_(std::move(other.cache_)),
      counters_(std::move(other.counters_)),
      dirty_(std::move(other.dirty_)),
      profile_(std::move(other.profile_)) {
  other.db_ = nullptr;
  other.cache_.clear();
}

Store::~Store() {
  for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
  if (db_) sqlite3_close(db_);
}

Store Store::Create(const std::string& path) {
  if (std::filesystem::exists(path)) throw StoreError("company file already exists: " + path);
  Store store(OpenDb(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), path);
  // A company file holds the company's records and its Online Edition
  // ticket: only its owner may read it (SQLite gives its journal files the
  // same permissions).
  std::error_code ec;
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace, ec);
  store.Configure();
  store.Exec("BEGIN");
  try {
    store.CreateSchema();
    store.Exec("COMMIT");
  } catch (...) {
    store.Exec("ROLLBACK");
    throw;
  }
  return store;
}

std::string SharedFileProblem(const std::string& path) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0 || st.st_nlink <= 1) return {};
  return "company file " + path + " has " + std::to_string(st.st_nlink) +
         " names (hard links) and is not opened: programs opening it by different names at once would damage "
         "it, as each keeps its own write-ahead log by name. Copy it to a file of its own and open the copy";
}

Store Store::Open(const std::string& path) {
  if (!std::filesystem::is_regular_file(path)) throw StoreError("company file not found: " + path);
  if (const std::string problem = SharedFileProblem(path); !problem.empty()) throw StoreError(problem);
  Store store(OpenDb(path, SQLITE_OPEN_READWRITE), path);
  try {
    store.Configure();
    store.Prepare("SELECT value FROM profile WHERE key = ?");
  } catch (const StoreError&) {
    throw StoreError("not a company file: " + path);
  }
  return store;
}

void Store::CreateSchema() { Exec(kSchema); }

sqlite3_stmt* Store::Prepare(std::string_view sql) const {
  auto it = cache_.find(sql);
  if (it != cache_.end()) return it->second;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
    throw StoreError(std::string("company file error: ") + sqlite3_errmsg(db_));
  }
  cache_.emplace(std::string(sql), stmt);
  return stmt;
}

void Store::Exec(std::string_view sql) {
  char* err = nullptr;
  if (sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    std::string msg = err ? err : "unknown";
    sqlite3_free(err);
    throw StoreError("company file error: " + msg);
  }
}

void Store::Step(std::string_view sql) { Stmt(Prepare(sql)).Step(); }

void Store::Refresh() {
  ForgetLists();
  profile_.clear();
}

void Store::Forget() {
  Refresh();
  counters_.clear();
  dirty_.clear();
}

// The transaction statements are prepared once (every request set runs them).
// What earlier sets read (list records, profile values, counters) is kept
// while no other connection has committed since: an import sends one set
// per record and every set reads the same customer, items and settings.
// The data version is read under the set's lock, so a commit by another
// process between two sets is always seen.
void Store::Begin() {
  Step("BEGIN IMMEDIATE");
  dirty_.clear();
  Stmt s(Prepare("PRAGMA data_version"));
  const std::int64_t version = s.Step() ? s.ColInt(0) : -1;
  if (version == data_version_ && version != -1) return;
  data_version_ = version;
  Forget();
}
void Store::Commit() {
  try {
    FlushCounters();
    Step("COMMIT");
  } catch (...) {
    data_version_ = -1;  // what the set wrote may not have landed
    throw;
  }
}
void Store::Rollback() {
  Forget();
  if (!sqlite3_get_autocommit(db_)) Step("ROLLBACK");
}

void Store::FlushCounters() {
  for (const auto& [name, d] : dirty_) {
    Stmt s(Prepare("INSERT INTO counters(name, value) VALUES(?, ?) "
                   "ON CONFLICT(name) DO UPDATE SET value = excluded.value"));
    s.Text(1, name).Int(2, counters_[name]).Step();
  }
  dirty_.clear();
}

void Store::Savepoint() { Step("SAVEPOINT rq"); }
void Store::Release() { Step("RELEASE rq"); }
void Store::RollbackToSavepoint() {
  Step("ROLLBACK TO rq");
  Step("RELEASE rq");
  Refresh();
}

std::string Store::Profile(std::string_view key) const {
  if (auto it = profile_.find(key); it != profile_.end()) return it->second;
  Stmt s(Prepare("SELECT value FROM profile WHERE key = ?"));
  s.Text(1, key);
  std::string value = s.Step() ? s.Col(0) : std::string();
  profile_.emplace(std::string(key), value);
  return value;
}

void Store::SetProfile(std::string_view key, std::string_view value) {
  profile_.erase(std::string(key));
  Stmt s(Prepare("INSERT INTO profile(key, value) VALUES(?, ?) "
                 "ON CONFLICT(key) DO UPDATE SET value = excluded.value"));
  s.Text(1, key).Text(2, value).Step();
}

std::int64_t Store::NextCounter(std::string_view name) {
  if (!sqlite3_get_autocommit(db_)) {
    // Inside a transaction the counter is kept in memory until the commit.
    auto it = counters_.find(name);
    if (it == counters_.end()) {
      Stmt q(Prepare("SELECT value FROM counters WHERE name = ?"));
      q.Text(1, name);
      it = counters_.emplace(std::string(name), q.Step() ? q.ColInt(0) : 0).first;
    }
    dirty_[it->first] = true;
    return ++it->second;
  }
  counters_.erase(std::string(name));  // written past the kept value
  {
    Stmt s(Prepare("INSERT INTO counters(name, value) VALUES(?, 1) "
                   "ON CONFLICT(name) DO UPDATE SET value = value + 1"));
    s.Text(1, name).Step();
  }
  Stmt q(Prepare("SELECT value FROM counters WHERE name = ?"));
  q.Text(1, name);
  q.Step();
  return q.ColInt(0);
}

void Store::Remember(const Record& r) const {
  if (r.family != 'L') return;
  list_by_name_[r.name_space + '\x1f' + NameKey(r.full_name)] = r.ident;
  list_by_id_[r.ident] = r;
}

void Store::Insert(Record& r) {
  if (r.family == 'L') ForgetLists();
  Stmt s(Prepare("INSERT INTO records(family, type, ident, full_name, name_key, name_space, "
                 "ref_number, ref_key, entity_id, account_id, parent_id, txn_date, modified, "
                 "edit_seq, is_active, open_cents, ret) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"));
  BindRecord(s, r);
  s.Step();
  r.rowid = sqlite3_last_insert_rowid(db_);
}

void Store::Update(const Record& r) {
  if (r.family == 'L') ForgetLists();
  Stmt s(Prepare("UPDATE records SET family=?, type=?, ident=?, full_name=?, name_key=?, "
                 "name_space=?, ref_number=?, ref_key=?, entity_id=?, account_id=?, parent_id=?, "
                 "txn_date=?, modified=?, edit_seq=?, is_active=?, open_cents=?, ret=? "
                 "WHERE rowid=?"));
  BindRecord(s, r);
  s.Int(18, r.rowid).Step();
}

void Store::Delete(std::int64_t rowid) {
  ForgetLists();
  Stmt s(Prepare("DELETE FROM records WHERE rowid = ?"));
  s.Int(1, rowid).Step();
}

std::optional<Record> Store::ById(std::string_view ident) const {
  if (auto it = list_by_id_.find(ident); it != list_by_id_.end()) return it->second;
  Stmt s(Prepare("SELECT " + std::string(kRecordColumns) + " FROM records WHERE ident = ?"));
  s.Text(1, ident);
  if (!s.Step()) return std::nullopt;
  Record r = ReadRecord(s);
  Remember(r);
  return r;
}

std::optional<Record> Store::ByName(std::string_view name_space, std::string_view full_name) const {
  const std::string key = std::string(name_space) + '\x1f' + NameKey(full_name);
  if (auto it = list_by_name_.find(key); it != list_by_name_.end()) return ById(it->second);
  Stmt s(Prepare("SELECT " + std::string(kRecordColumns) +
                 " FROM records WHERE name_space = ? AND name_key = ? AND family = 'L'"));
  s.Text(1, name_space).Text(2, NameKey(full_name));
  if (!s.Step()) return std::nullopt;
  Record r = ReadRecord(s);
  Remember(r);
  return r;
}

std::vector<Record> Store::Select(const RecordFilter& f) const {
  std::string sql = "SELECT " + std::string(kRecordColumns) + " FROM records WHERE 1";
  std::vector<std::string> args;
  auto in = [&](std::string_view col, const std::vector<std::string>& values, bool upper) {
    if (values.empty()) return;
    sql += " AND " + InList(col, values.size());
    for (const std::string& v : values) args.push_back(upper ? NameKey(v) : v);
  };
  auto cmp = [&](std::string_view col, std::string_view op, const std::string& value, bool upper) {
    if (value.empty()) return;
    sql += " AND " + std::string(col) + " " + std::string(op) + " ?";
    args.push_back(upper ? NameKey(value) : value);
  };
  in("type", f.types, false);
  in("ident", f.idents, false);
  in("name_key", f.name_keys, true);
  in("ref_key", f.ref_numbers, true);
  in("entity_id", f.entity_ids, false);
  in("account_id", f.account_ids, false);
  if (!f.name_like.empty()) {
    sql += " AND name_key LIKE ? ESCAPE '\\'";
    args.push_back(NameKey(f.name_like));
  }
  cmp("name_key", ">=", f.name_from, true);
  cmp("name_key", "<=", f.name_to + (f.name_to.empty() ? "" : "\xF4\x8F\xBF\xBF"), true);
  if (!f.ref_like.empty()) {
    sql += " AND ref_key LIKE ? ESCAPE '\\'";
    args.push_back(NameKey(f.ref_like));
  }
  cmp("ref_key", ">=", f.ref_from, true);
  cmp("ref_key", "<=", f.ref_to, true);
  cmp("txn_date", ">=", f.date_from, false);
  cmp("txn_date", "<=", f.date_to, false);
  cmp("modified", ">=", f.modified_from, false);
  cmp("modified", "<=", f.modified_to, false);
  if (f.active == 1) sql += " AND is_active = 1";
  if (f.active == 2) sql += " AND is_active = 0";
  if (f.paid == 1) sql += " AND open_cents = 0";
  if (f.paid == 2) sql += " AND open_cents <> 0";
  sql += " ORDER BY rowid";
  if (f.limit >= 0) sql += " LIMIT " + std::to_string(f.limit);
  Stmt s(Prepare(sql));
  for (std::size_t i = 0; i < args.size(); ++i) s.Text(static_cast<int>(i + 1), args[i]);
  std::vector<Record> out;
  while (s.Step()) out.push_back(ReadRecord(s));
  return out;
}

std::vector<Record> Store::ByRowids(const std::vector<std::int64_t>& rowids) const {
  std::vector<Record> out;
  Stmt s(Prepare("SELECT " + std::string(kRecordColumns) + " FROM records WHERE rowid = ?"));
  for (std::int64_t id : rowids) {
    s.Reset();
    s.Int(1, id);
    if (s.Step()) out.push_back(ReadRecord(s));
  }
  return out;
}

std::vector<Record> Store::Children(std::string_view parent_id) const {
  Stmt s(Prepare("SELECT " + std::string(kRecordColumns) +
                 " FROM records WHERE parent_id = ? AND parent_id <> '' ORDER BY rowid"));
  s.Text(1, parent_id);
  std::vector<Record> out;
  while (s.Step()) out.push_back(ReadRecord(s));
  return out;
}

bool Store::UsedByListRecords(std::string_view ident) const {
  Stmt s(Prepare("SELECT 1 FROM records WHERE family = 'L' AND ident <> ? AND instr(ret, ?) > 0 LIMIT 1"));
  const std::string tagged = "<ListID>" + std::string(ident) + "</ListID>";
  s.Text(1, ident).Text(2, tagged);
  return s.Step();
}

bool Store::UsedByTransactions(std::string_view ident) const {
  Stmt s(Prepare("SELECT 1 FROM records WHERE family = 'T' AND (entity_id = ? OR account_id = ? "
                 "OR instr(ret, ?) > 0) LIMIT 1"));
  const std::string tagged = "<ListID>" + std::string(ident) + "</ListID>";
  s.Text(1, ident).Text(2, ident).Text(3, tagged);
  return s.Step();
}

}  // namespace bp::qbhost
