// SQLite writes each frame of the write-ahead log as two writes (its 24-byte
// header, then its page), so a commit of nine pages costs eighteen system
// calls. This layer keeps the writes of a commit in memory and hands them to
// the file as one write as soon as the page of the commit frame is written.
// SQLite writes every frame of a commit before it publishes them in the
// shared index, so when the commit returns all of its frames are in the
// file, and no other connection can find a frame that is not.
//
// The buffer only delays writes, in their order; it is written out before
// anything that could observe the file (a read, its size, a truncation, a
// sync, a lock, a close), so the file looks as if every write had gone
// straight through, and before any lock of the shared index changes (see
// DbFile). Journals and temporary files are the platform layer's own files
// and never pass through here.
#include "platform/qbhost/walvfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <string>

namespace bp::qbhost {
namespace {

constexpr int kFrameHeaderSize = 24;
constexpr sqlite3_int64 kWalHeaderSize = 32;
// A request set larger than this writes its earlier frames as it goes
// (frames not yet committed, which no one reads).
constexpr std::size_t kMaxPending = 4u << 20;
// The platform layer hands a write to the system in one call only below
// 128 KiB (it takes the size modulo 128 KiB), so the buffer goes out in
// pieces under that.
constexpr std::size_t kMaxWrite = (128u << 10) - 4096;

sqlite3_vfs* gPlatformVfs = nullptr;  // the layer everything is handed to
sqlite3_vfs gCompanyVfs;               // this layer

struct DbFile;

// An open write-ahead log: the platform's file follows this header in the
// memory SQLite gives for the file.
struct WalFile {
  sqlite3_file base{};
  sqlite3_file* real = nullptr;
  std::string pending;           // bytes not yet written, from pending_at on
  sqlite3_int64 pending_at = 0;
  sqlite3_int64 commit_page_at = -1;  // where the page of the commit frame just begun goes
  DbFile* db = nullptr;               // the company file of the same connection
};

// An open company file, the same way. Its connection's log writes its
// buffer out before every change of the locks in the shared index: a
// transaction that wrote frames ahead of its commit and was then rolled
// back has them in the file before its write lock goes, as SQLite itself
// would, so they can never land after another connection's commit.
struct DbFile {
  sqlite3_file base{};
  sqlite3_file* real = nullptr;
  WalFile* wal = nullptr;
};

constexpr std::size_t kRealOffset = (std::max(sizeof(WalFile), sizeof(DbFile)) + 7) & ~std::size_t{7};

sqlite3_file* RealOf(sqlite3_file* f) { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + kRealOffset); }
WalFile* Wal(sqlite3_file* f) { return reinterpret_cast<WalFile*>(f); }
const sqlite3_io_methods& Real(WalFile* w) { return *w->real->pMethods; }

int Flush(WalFile* w) {
  int rc = SQLITE_OK;
  for (std::size_t done = 0; done < w->pending.size() && rc == SQLITE_OK; done += kMaxWrite) {
    const std::size_t n = std::min(kMaxWrite, w->pending.size() - done);
    rc = Real(w).xWrite(w->real, w->pending.data() + done, static_cast<int>(n),
                        w->pending_at + static_cast<sqlite3_int64>(done));
  }
  w->pending.clear();
  return rc;
}

// The "database size after commit" field of a frame header: non-zero only
// in the last frame of a commit.
bool IsCommitHeader(const void* data, int amount, sqlite3_int64 offset) {
  if (amount != kFrameHeaderSize || offset < kWalHeaderSize) return false;
  const auto* b = static_cast<const unsigned char*>(data);
  return (b[4] | b[5] | b[6] | b[7]) != 0;
}

int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  WalFile* w = Wal(f);
  const sqlite3_int64 end = w->pending_at + static_cast<sqlite3_int64>(w->pending.size());
  // A write that does not continue or overwrite the buffered range sends
  // the buffer first, so the writes reach the file in their order.
  if (!w->pending.empty() && (offset < w->pending_at || offset > end)) {
    if (const int rc = Flush(w); rc != SQLITE_OK) return rc;
  }
  const bool ends_commit = offset == w->commit_page_at;
  const bool commit_header = IsCommitHeader(data, amount, offset);
  w->commit_page_at = commit_header ? offset + kFrameHeaderSize : -1;
  // A commit header that follows no buffered frames goes straight out: the
  // commit of a single page, or (after a commit that wrote some page twice)
  // the header written again with its corrected checksum, which no page
  // write follows.
  if (commit_header && w->pending.empty()) return Real(w).xWrite(w->real, data, amount, offset);
  if (w->pending.empty()) w->pending_at = offset;
  const auto at = static_cast<std::size_t>(offset - w->pending_at);
  const auto n = static_cast<std::size_t>(amount);
  if (at == w->pending.size()) {  // the usual case: the next frame, appended
    w->pending.append(static_cast<const char*>(data), n);
  } else {  // a page written again
    if (at + n > w->pending.size()) w->pending.resize(at + n);
    std::memcpy(w->pending.data() + at, data, n);
  }
  if (ends_commit || w->pending.size() >= kMaxPending) return Flush(w);
  return SQLITE_OK;
}

int Close(sqlite3_file* f) {
  WalFile* w = Wal(f);
  const int flushed = Flush(w);
  if (w->db) w->db->wal = nullptr;
  const int closed = Real(w).xClose(w->real);
  w->~WalFile();
  return flushed != SQLITE_OK ? flushed : closed;
}

// Every other call writes the buffer out first and then goes to the
// platform's file.
template <auto Member, typename... Args>
int FlushThen(sqlite3_file* f, Args... args) {
  WalFile* w = Wal(f);
  if (const int rc = Flush(w); rc != SQLITE_OK) return rc;
  return (Real(w).*Member)(w->real, args...);
}

int SectorSize(sqlite3_file* f) { return Real(Wal(f)).xSectorSize(Wal(f)->real); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(Wal(f)).xDeviceCharacteristics(Wal(f)->real); }
void ShmBarrier(sqlite3_file* f) {
  WalFile* w = Wal(f);
  Flush(w);
  Real(w).xShmBarrier(w->real);
}

// The log's methods: version 3, as the platform's own files; the shared
// memory and mapping calls are there for completeness (SQLite makes none on
// a log).
const sqlite3_io_methods kWalMethods = {
    3,
    Close,
    FlushThen<&sqlite3_io_methods::xRead, void*, int, sqlite3_int64>,
    Write,
    FlushThen<&sqlite3_io_methods::xTruncate, sqlite3_int64>,
    FlushThen<&sqlite3_io_methods::xSync, int>,
    FlushThen<&sqlite3_io_methods::xFileSize, sqlite3_int64*>,
    FlushThen<&sqlite3_io_methods::xLock, int>,
    FlushThen<&sqlite3_io_methods::xUnlock, int>,
    FlushThen<&sqlite3_io_methods::xCheckReservedLock, int*>,
    FlushThen<&sqlite3_io_methods::xFileControl, int, void*>,
    SectorSize,
    DeviceCharacteristics,
    FlushThen<&sqlite3_io_methods::xShmMap, int, int, int, void volatile**>,
    FlushThen<&sqlite3_io_methods::xShmLock, int, int, int>,
    ShmBarrier,
    FlushThen<&sqlite3_io_methods::xShmUnmap, int>,
    FlushThen<&sqlite3_io_methods::xFetch, sqlite3_int64, int, void**>,
    FlushThen<&sqlite3_io_methods::xUnfetch, sqlite3_int64, void*>,
};

DbFile* Db(sqlite3_file* f) { return reinterpret_cast<DbFile*>(f); }

template <auto Member, typename... Args>
auto DbCall(sqlite3_file* f, Args... args) {
  DbFile* d = Db(f);
  return (d->real->pMethods->*Member)(d->real, args...);
}

int DbClose(sqlite3_file* f) {
  DbFile* d = Db(f);
  if (d->wal) d->wal->db = nullptr;
  const int rc = d->real->pMethods->xClose(d->real);
  d->~DbFile();
  return rc;
}

int DbShmLock(sqlite3_file* f, int offset, int n, int flags) {
  DbFile* d = Db(f);
  if (d->wal) {
    if (const int rc = Flush(d->wal); rc != SQLITE_OK) return rc;
  }
  return d->real->pMethods->xShmLock(d->real, offset, n, flags);
}

const sqlite3_io_methods kDbMethods = {
    3,
    DbClose,
    DbCall<&sqlite3_io_methods::xRead, void*, int, sqlite3_int64>,
    DbCall<&sqlite3_io_methods::xWrite, const void*, int, sqlite3_int64>,
    DbCall<&sqlite3_io_methods::xTruncate, sqlite3_int64>,
    DbCall<&sqlite3_io_methods::xSync, int>,
    DbCall<&sqlite3_io_methods::xFileSize, sqlite3_int64*>,
    DbCall<&sqlite3_io_methods::xLock, int>,
    DbCall<&sqlite3_io_methods::xUnlock, int>,
    DbCall<&sqlite3_io_methods::xCheckReservedLock, int*>,
    DbCall<&sqlite3_io_methods::xFileControl, int, void*>,
    DbCall<&sqlite3_io_methods::xSectorSize>,
    DbCall<&sqlite3_io_methods::xDeviceCharacteristics>,
    DbCall<&sqlite3_io_methods::xShmMap, int, int, int, void volatile**>,
    DbShmLock,
    DbCall<&sqlite3_io_methods::xShmBarrier>,
    DbCall<&sqlite3_io_methods::xShmUnmap, int>,
    DbCall<&sqlite3_io_methods::xFetch, sqlite3_int64, int, void**>,
    DbCall<&sqlite3_io_methods::xUnfetch, sqlite3_int64, void*>,
};

// Opens the platform's file behind `head` (the part of `f` before it);
// false when it did not open.
template <typename Head>
bool OpenBehind(Head* head, const char* name, int flags, int* out_flags, int* rc) {
  head->real = RealOf(&head->base);
  head->real->pMethods = nullptr;
  *rc = gPlatformVfs->xOpen(gPlatformVfs, name, head->real, flags, out_flags);
  if (head->real->pMethods && head->real->pMethods->iVersion >= 3) return true;
  if (head->real->pMethods) head->real->pMethods->xClose(head->real);
  if (*rc == SQLITE_OK) *rc = SQLITE_CANTOPEN;
  return false;
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out_flags) {
  int rc = SQLITE_OK;
  if (flags & SQLITE_OPEN_MAIN_DB) {
    DbFile* d = new (f) DbFile();
    if (!OpenBehind(d, name, flags, out_flags, &rc)) {
      d->~DbFile();
      f->pMethods = nullptr;
      return rc;
    }
    d->base.pMethods = &kDbMethods;
    return rc;
  }
  // Journals and temporary files: the platform's own file, in place.
  if (!(flags & SQLITE_OPEN_WAL)) return gPlatformVfs->xOpen(gPlatformVfs, name, f, flags, out_flags);
  WalFile* w = new (f) WalFile();
  if (!OpenBehind(w, name, flags, out_flags, &rc)) {
    w->~WalFile();
    f->pMethods = nullptr;
    return rc;
  }
  w->base.pMethods = &kWalMethods;
  sqlite3_file* db = sqlite3_database_file_object(name);
  if (db && db->pMethods == &kDbMethods) {
    w->db = Db(db);
    w->db->wal = w;
  }
  return rc;
}

}  // namespace

const char* CompanyVfsName() {
  static const char* const name = [] {
    sqlite3_initialize();
    gPlatformVfs = sqlite3_vfs_find(nullptr);
    // Everything but opening a file is the platform layer's own function,
    // called with a copy of its settings (path length, its private data).
    gCompanyVfs = *gPlatformVfs;
    gCompanyVfs.pNext = nullptr;
    gCompanyVfs.zName = "brindlepost-company";
    gCompanyVfs.szOsFile = static_cast<int>(kRealOffset) + gPlatformVfs->szOsFile;
    gCompanyVfs.xOpen = Open;
    sqlite3_vfs_register(&gCompanyVfs, 0);
    return gCompanyVfs.zName;
  }();
  return name;
}

}  // namespace bp::qbhost
