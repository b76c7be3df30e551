// The company file: one SQLite database per company. It holds the host
// profile (key/value), every list and transaction record as the text of its
// Ret element together with the columns that queries filter on, custom-field
// values, query iterators and armed faults. Every statement is prepared and
// bound; nothing from a request is ever pasted into SQL text.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace bp::qbhost {

// A company file that cannot be created, opened or written.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One stored record. `family` is 'L' (list) or 'T' (transaction).
struct Record {
  std::int64_t rowid = 0;
  char family = 'L';
  std::string type;        // list or transaction kind: "Customer", "ItemService", "Invoice" ...
  std::string ident;       // ListID or TxnID
  std::string full_name;   // list records: FullName (or Name)
  std::string name_space;  // where names must be unique ("entity", "item", "account", or the type)
  std::string ref_number;  // transactions
  std::string entity_id;   // transactions: ListID of the customer, vendor or payee
  std::string account_id;  // transactions: ListID of the AR/AP/bank account
  std::string parent_id;   // list records: ListID of the parent
  std::string txn_date;    // yyyy-mm-dd
  std::string modified;    // TimeModified
  std::string edit_seq;
  bool active = true;
  std::int64_t open_cents = 0;  // transactions: open balance in cents
  std::string ret;              // the Ret element as XML text
};

// What a query asks of the stored records; empty members do not filter.
struct RecordFilter {
  std::vector<std::string> types;
  std::vector<std::string> idents;
  std::vector<std::string> name_keys;   // exact full names (upper case)
  std::vector<std::string> ref_numbers;
  std::vector<std::string> entity_ids;
  std::vector<std::string> account_ids;
  std::string name_like;                // LIKE pattern on the upper-cased full name
  std::string name_from, name_to;       // range on the upper-cased full name
  std::string ref_like;
  std::string ref_from, ref_to;
  std::string date_from, date_to;
  std::string modified_from, modified_to;
  int active = 0;                       // 0 any, 1 active only, 2 inactive only
  int paid = 0;                         // 0 either, 1 paid only, 2 not paid only
  std::int64_t limit = -1;
};

class Store {
 public:
  // Creates a new, empty company file; fails when the file exists.
  static Store Create(const std::string& path);
  // Opens an existing company file; fails when it is missing, not one, or
  // has more than one name (SharedFileProblem).
  static Store Open(const std::string& path);

  Store(Store&& other) noexcept;
  Store& operator=(Store&&) = delete;
  Store(const Store&) = delete;
  ~Store();

  const std::string& Path() const { return path_; }

  // Forgets what was read before: another process may have changed the file.
  void Refresh();
  void Begin();
  void Commit();
  void Rollback();
  // One request inside the set: undone alone when it is refused.
  void Savepoint();
  void Release();
  void RollbackToSavepoint();

  std::string Profile(std::string_view key) const;
  void SetProfile(std::string_view key, std::string_view value);

  // Next value of a named counter (ids, transaction numbers), starting at 1.
  std::int64_t NextCounter(std::string_view name);

  void Insert(Record& record);  // sets rowid
  void Update(const Record& record);
  void Delete(std::int64_t rowid);
  std::optional<Record> ById(std::string_view ident) const;
  std::optional<Record> ByName(std::string_view name_space, std::string_view full_name) const;
  std::vector<Record> Select(const RecordFilter& filter) const;
  std::vector<Record> ByRowids(const std::vector<std::int64_t>& rowids) const;
  std::vector<Record> Children(std::string_view parent_id) const;
  // True when a transaction mentions the id (a list record in use).
  bool UsedByTransactions(std::string_view ident) const;
  // True when another list record names the id (an item's account, a
  // customer's terms, a job's parent, an item's preferred vendor ...).
  bool UsedByListRecords(std::string_view ident) const;

  // Custom-field values: owner id, name, target id, line id.
  std::optional<std::string> DataExt(std::string_view owner, std::string_view name,
                                     std::string_view target, std::string_view line) const;
  void SetDataExt(std::string_view owner, std::string_view name, std::string_view target,
                  std::string_view line, std::string_view value);
  bool DeleteDataExt(std::string_view owner, std::string_view name, std::string_view target,
                     std::string_view line);
  struct DataExtValue {
    std::string owner, name, line, value;
  };
  std::vector<DataExtValue> DataExtsOf(std::string_view target) const;

  // Iterators: the rowids still to return.
  void SaveIterator(std::string_view id, const std::vector<std::int64_t>& rowids);
  std::optional<std::vector<std::int64_t>> LoadIterator(std::string_view id) const;
  void DropIterator(std::string_view id);

  // Faults: kind ("lock", "status", "session"), target (request or call name, "*" for any),
  // code and how many more times it fires.
  // A status fault may carry the severity its answer gives ("Error", "Warn",
  // "Info"); empty means the code's own.
  struct Fault {
    std::int64_t id;
    std::string kind, target;
    long code;
    int remaining;
    std::string severity;
  };
  void ArmFault(std::string_view kind, std::string_view target, long code, int count,
                std::string_view severity = {});
  std::vector<Fault> Faults() const;
  void SetFaultRemaining(std::int64_t id, int remaining);
  void ClearFaults();

 private:
  Store(sqlite3* db, std::string path);
  sqlite3_stmt* Prepare(std::string_view sql) const;
  void Exec(std::string_view sql);
  void CreateSchema();

  sqlite3* db_ = nullptr;
  std::string path_;
  void Configure();
  void FlushCounters();
  void Step(std::string_view sql);

  mutable std::map<std::string, sqlite3_stmt*, std::less<>> cache_;
  // Counters handed out inside the open transaction, written at commit;
  // kept after it as the stored values.
  std::map<std::string, std::int64_t, std::less<>> counters_;
  // The connection's data version when the caches were last known good
  // (-1: never); another connection's commit changes it.
  std::int64_t data_version_ = -1;
  std::map<std::string, bool, std::less<>> dirty_;
  mutable std::map<std::string, std::string, std::less<>> profile_;
  // List records looked up, by ListID and by name space and name; dropped
  // whenever a list record changes, a set is rolled back or another
  // connection commits.
  mutable std::map<std::string, Record, std::less<>> list_by_id_;
  mutable std::map<std::string, std::string, std::less<>> list_by_name_;
  // Drops everything kept from earlier reads, the counters included.
  void Forget();
  void ForgetLists() const {
    list_by_id_.clear();
    list_by_name_.clear();
  }
  void Remember(const Record& r) const;
};

// Why the company file at `path` must not be opened, or "" when it may: a
// file with more than one name (hard link) is refused, since SQLite keeps
// the write-ahead log and its index by name, and two connections reaching
// one file by two names would each write the file as if alone.
std::string SharedFileProblem(const std::string& path);

// Upper-cases ASCII letters; the host compares names without regard to case.
std::string NameKey(std::string_view name);

}  // namespace bp::qbhost
