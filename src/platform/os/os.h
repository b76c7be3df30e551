// The operating-system layer: known folders, environment, files and folders,
// file times, wildcard listing, text reading and writing, processes (argument
// vectors, never a shell), the desktop's default handler, a single-instance
// lock, sleep and the local clock.
//
// Failures raise bp::VbError with the runtime's file error numbers (53 file
// not found, 76 path not found, 70 permission denied, 75 path/file access
// error, 58 file already exists, 61 disk full) and its description texts.
//
// Regional settings (country name, short-date form and order) are read from
// the registry stand-in: see platform/registry/registry.h.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bp::os {

// File error numbers this layer raises beyond those in platform/error.h.
inline constexpr long kErrFileAlreadyExists = 58;
inline constexpr long kErrDiskFull = 61;
inline constexpr long kErrPathFileAccess = 75;
inline constexpr long kErrBadFileName = 52;

// ---- known folders (no trailing "/") ---------------------------------------

std::string HomeFolder();        // $HOME, else the password database
std::string DataHome();          // $XDG_DATA_HOME, else ~/.local/share
std::string ConfigHome();        // $XDG_CONFIG_HOME, else ~/.config
std::string TempFolder();        // $TMPDIR, else /tmp
std::string ExePath();           // the running executable's full path
std::string ExeFolder();         // the folder of ExePath()
std::string UserName();          // login name ($USER, else the password database)
std::string UserFullName();      // the full name of the user's account, else UserName()
std::string CurrentFolder();

// ---- environment -----------------------------------------------------------

// The value of a variable; empty when it is not set.
std::string GetEnv(const std::string& name);
bool HasEnv(const std::string& name);
void SetEnv(const std::string& name, const std::string& value);
void UnsetEnv(const std::string& name);
// Entry `index` (1-based) of the environment block as "NAME=value"; empty past
// the end.
std::string EnvironEntry(int index);
// The whole block in its order, one "NAME=value" per entry.
std::vector<std::string> EnvironBlock();

// ---- paths -----------------------------------------------------------------

// a + "/" + b, without doubling a separator; an empty part gives the other.
std::string JoinPath(std::string_view a, std::string_view b);
std::string ParentFolder(std::string_view path);  // "" when there is none
std::string FileNameOf(std::string_view path);    // the last piece

// ---- files and folders -----------------------------------------------------

bool FileExists(const std::string& path);    // a regular file (after links)
bool FolderExists(const std::string& path);  // a folder (after links)
bool PathExists(const std::string& path);    // anything at all
// What a path names (after links), from one look-up: a caller asking both
// FileExists and FolderExists of a path needs the file system once.
enum class PathKind { kNone, kFile, kFolder, kOther };
PathKind KindOf(const std::string& path);
// True when both paths name one existing folder (after links, whatever the
// spelling: "a/b", "a/./b/", a link to it).
bool SameFolder(const std::string& a, const std::string& b);

// The file or folder itself, whatever path reaches it ("a/b", "a//b",
// "a/./b", a link, another hard link): its device and inode.
struct FileId {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  auto operator<=>(const FileId&) const = default;
};
// What the path names (after links); nothing when nothing is there.
std::optional<FileId> IdOf(const std::string& path);

// A regular file as it is now: the file itself, its length and its time of
// last change. Equal stamps: the same file, unchanged.
struct FileStamp {
  FileId id;
  std::int64_t size = -1;
  std::int64_t changedNs = 0;  // modification time, nanoseconds since the epoch
  bool operator==(const FileStamp&) const = default;
};
// Nothing when the path names no regular file.
std::optional<FileStamp> StampOf(const std::string& path);

// The path with every link, "." and ".." resolved (realpath); the path as
// given when it names nothing.
std::string RealPath(const std::string& path);

// Creates the folder and any missing parents; an existing folder is fine.
// `mode` applies to the folders created.
void CreateFolder(const std::string& path, unsigned mode = 0777);
// Deletes an empty folder, or with `recursive` the folder and its contents.
void DeleteFolder(const std::string& path, bool recursive = false);

// Copies a file. An existing target is replaced when `overwrite`, else 58.
void CopyFile(const std::string& from, const std::string& to, bool overwrite = true);
// Moves a file or folder, across file systems too. An existing target gives 58.
void MoveFile(const std::string& from, const std::string& to);
// Renames a file or folder (the runtime's Name ... As); the same work as
// MoveFile. An existing target gives 58.
void RenameFile(const std::string& from, const std::string& to);
// Deletes a file; a missing file gives 53.
void DeleteFile(const std::string& path);

std::int64_t FileLength(const std::string& path);

// True when this process may open the file for reading. Otherwise false,
// with the system's reason ("Permission denied", ...) in `reason`. A file
// refused for its permissions is not locked: asking to retry will not help.
bool CanReadFile(const std::string& path, std::string* reason = nullptr);

// Opens a file as std::fopen does ("wb", "ab", "wbx" and their "+" forms),
// but a file it creates gets mode 0600 (owner only). nullptr with errno set
// on failure, as std::fopen.
std::FILE* OpenPrivateFile(const std::string& path, const char* mode);

// ---- file times ------------------------------------------------------------

using TimePoint = std::chrono::system_clock::time_point;

// Birth time where the file system records it, else the modification time.
TimePoint FileCreated(const std::string& path);
TimePoint FileModified(const std::string& path);
void SetFileModified(const std::string& path, TimePoint when);

// Tests may replace the creation time of files (a birth time cannot be set):
// the override answers for the paths it knows and returns false for others.
using CreationOverride = std::function<bool(const std::string& path, TimePoint& out)>;
void SetCreationOverride(CreationOverride override);  // nullptr removes it

// ---- wildcard listing ------------------------------------------------------

// Case-insensitive match of a file name against a pattern of "*" (any run)
// and "?" (one character). As on the original platform a trailing ".*" also
// matches a name without an extension ("*.*" matches every name).
bool WildcardMatch(std::string_view pattern, std::string_view name);

// The same match with the pattern prepared once, for matching many names
// (a long pattern is not upper-cased again for every name).
class WildcardPattern {
 public:
  explicit WildcardPattern(std::string_view pattern);
  bool Matches(std::string_view name) const;

 private:
  std::u32string full_;    // upper-cased code points of the pattern
  std::u32string noExt_;   // the pattern without a trailing ".*"
  bool hasStarExt_ = false;  // the pattern ends with ".*"
};

// Plain files of a folder whose names match, sorted case-insensitively.
// Hidden (dot) files are left out unless the pattern itself begins with ".".
std::vector<std::string> ListFiles(const std::string& folder, std::string_view pattern = "*");
// Sub-folders of a folder whose names match, sorted the same way.
std::vector<std::string> ListFolders(const std::string& folder, std::string_view pattern = "*");

// ---- reading and writing ---------------------------------------------------

// The file's bytes as they are.
std::string ReadFileBytes(const std::string& path);
// The file's text, decoded by text::DecodeInput (UTF-8, else Windows-1252).
std::string ReadTextFile(const std::string& path);

// Where a line ends when a file is read line by line.
enum class LineEnds {
  kCrLfOrCr,  // at CR LF or at a lone CR (the runtime's Line Input)
  kLf,        // at LF, one CR before it dropped (a text stream's ReadLine)
};

// Reads a decoded text file line by line.
class LineReader {
 public:
  LineReader() = default;
  explicit LineReader(const std::string& path, LineEnds ends = LineEnds::kCrLfOrCr);
  void Open(const std::string& path, LineEnds ends = LineEnds::kCrLfOrCr);
  // Reads from text already in memory (decoded the same way).
  void OpenText(std::string text, LineEnds ends = LineEnds::kCrLfOrCr);
  // The next line without its end; false at the end of the text.
  bool ReadLine(std::string& line);
  bool AtEnd() const { return pos_ >= text_.size(); }
  void Close();

 private:
  std::string text_;
  std::size_t pos_ = 0;
  LineEnds ends_ = LineEnds::kCrLfOrCr;
};

// Writes (or appends) text as UTF-8 bytes exactly as given.
void WriteTextFile(const std::string& path, std::string_view text, bool append = false);
// Writes a file through a temporary file in the same folder and a rename, so
// a reader sees the old or the new content, never half of it. With
// `ownerOnly` the file gets mode 0600.
void WriteFileAtomic(const std::string& path, std::string_view bytes, bool ownerOnly = false);

// ---- processes -------------------------------------------------------------

// Starts argv[0] (searched in PATH when it holds no "/") with the arguments
// as given; no shell is involved. With `wait` it returns the exit status
// (128 + signal for a killed child); without, the process id. A program that
// cannot be started gives 53.
int StartProcess(const std::vector<std::string>& argv, bool wait,
                 const std::string& workFolder = "");

// Opens a document, folder or web address with the desktop's default handler
// (xdg-open, started by argument vector). Returns a result above 32 on
// success, as the original shell did; 31 when no handler is installed and 2
// when a local target does not exist, with the reason in `failure`.
int ShellOpen(const std::string& target, const std::string& workFolder = "",
              std::string* failure = nullptr);

// Full path of a program found in PATH; empty when there is none.
std::string FindProgram(const std::string& name);

// ---- single instance -------------------------------------------------------

// True when another process holds the instance lock of `product` (a lock
// file "<product>.lock" under DataHome()/Morvil/<product>/). Otherwise this
// process takes the lock and keeps it for its lifetime, and the answer is false.
bool AnotherInstanceRunning(const std::string& product);
// Gives the lock up again (tests).
void ReleaseInstanceLock();

// ---- time ------------------------------------------------------------------

void SleepMs(int milliseconds);

// Local date and time broken into parts.
struct LocalDateTime {
  int year = 0, month = 0, day = 0;        // month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0;
  int millisecond = 0;
  int weekday = 0;                         // 1 = Sunday .. 7 = Saturday
};

TimePoint Now();
LocalDateTime NowLocal();
LocalDateTime ToLocal(TimePoint when);
// Seconds since local midnight, with the milliseconds (the runtime's Timer).
double SecondsSinceMidnight();

// Tests may replace the clock; nullptr restores the system clock.
void SetClock(std::function<TimePoint()> clock);

}  // namespace bp::os
