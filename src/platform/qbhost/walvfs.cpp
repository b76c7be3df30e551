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
// straight through. Files other than write-ahead logs are opened by the
// platform's layer itself and never pass through here.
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

// An open write-ahead log: the platform's file follows this header in the
// memory SQLite gives for the file.
struct WalFile {
  sqlite3_file base{};
  sqlite3_file* real = nullptr;
  std::string pending;           // bytes not yet written, from pending_at on
  sqlite3_int64 pending_at = 0;
  sqlite3_int64 commit_page_at = -1;  // where the page of the commit frame just begun goes
};

constexpr std::size_t kRealOffset = (sizeof(WalFile) + 7) & ~std::size_t{7};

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
  if (at + static_cast<std::size_t>(amount) > w->pending.size()) w->pending.resize(at + static_cast<std::size_t>(amount));
  std::memcpy(w->pending.data() + at, data, static_cast<std::size_t>(amount));
  if (ends_commit || w->pending.size() >= kMaxPending) return Flush(w);
  return SQLITE_OK;
}

int Close(sqlite3_file* f) {
  WalFile* w = Wal(f);
  const int flushed = Flush(w);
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

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out_flags) {
  // The company file, its journals and temporary files: the platform's own
  // file, in place.
  if (!(flags & SQLITE_OPEN_WAL)) return gPlatformVfs->xOpen(gPlatformVfs, name, f, flags, out_flags);
  WalFile* w = new (f) WalFile();
  w->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + kRealOffset);
  w->real->pMethods = nullptr;
  const int rc = gPlatformVfs->xOpen(gPlatformVfs, name, w->real, flags, out_flags);
  if (!w->real->pMethods || w->real->pMethods->iVersion < 3) {
    if (w->real->pMethods) w->real->pMethods->xClose(w->real);
    w->~WalFile();
    f->pMethods = nullptr;
    return rc == SQLITE_OK ? SQLITE_CANTOPEN : rc;
  }
  w->base.pMethods = &kWalMethods;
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
