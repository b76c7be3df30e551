#include "importrun/failedfiles.h"

#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "importrun/state.h"
#include "platform/error.h"
#include "platform/os/os.h"
#include "runtime/debuglog.h"
#include "runtime/errlog.h"
#include "runtime/state.h"
#include "runtime/strutil.h"

namespace bp {

namespace {

// A file on the list: the file as it was when its disposition failed, and
// the path it lay at then, with every link resolved.
struct Entry {
  os::FileStamp stamp;
  std::string path;
};
using List = std::map<os::FileId, Entry>;

// The head of a line of the list's form: "FILE", device, inode, size, time
// and the path, TAB-separated. A line of the older form, "path TAB size TAB
// time", is told by its three fields.
constexpr std::string_view kHead = "FILE";

std::string ListPath() { return gCtlFolder.empty() ? "" : gCtlFolder + kDispositionFailedFile; }

// A path on one field of one line: "%", TAB, CR, LF and every other control
// character written as "%" and two hexadecimal digits.
std::string Escaped(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(path.size());
  for (const unsigned char c : path) {
    if (c < 0x20 || c == 0x7F || c == '%') {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string Unescaped(std::string_view field) {
  auto digit = [](char c) { return c <= '9' ? c - '0' : (c & ~0x20) - 'A' + 10; };
  std::string out;
  out.reserve(field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '%' && i + 2 < field.size() && std::isxdigit(static_cast<unsigned char>(field[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(field[i + 2]))) {
      out += static_cast<char>(digit(field[i + 1]) * 16 + digit(field[i + 2]));
      i += 2;
    } else {
      out += field[i];
    }
  }
  return out;
}

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> out;
  for (size_t from = 0;;) {
    const size_t tab = line.find('\t', from);
    out.push_back(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
    if (tab == std::string_view::npos) return out;
    from = tab + 1;
  }
}

std::int64_t Number(std::string_view field) { return std::stoll(std::string(field)); }

// One line of the list as the file it names; nothing for a line that names
// none (damaged), and for a line of the older form whose file changed since
// or is gone.
std::optional<Entry> Parse(std::string_view line) {
  const std::vector<std::string_view> f = Fields(line);
  try {
    if (f.size() == 6 && f[0] == kHead) {
      return Entry{os::FileStamp{os::FileId{static_cast<std::uint64_t>(Number(f[1])),
                                            static_cast<std::uint64_t>(Number(f[2]))},
                                 Number(f[3]), Number(f[4])},
                   Unescaped(f[5])};
    }
    if (f.size() == 3) {
      const std::string path(f[0]);
      const std::optional<os::FileStamp> now = os::StampOf(path);
      if (now && now->size == Number(f[1]) && now->changedNs == Number(f[2])) return Entry{*now, os::RealPath(path)};
    }
  } catch (const std::exception&) {
    // a damaged line names no file
  }
  return std::nullopt;
}

// The list, each file on it still where it was and unchanged; `dropped`
// tells whether a line was left out (the file changed, or went).
List Load(bool& dropped) {
  List out;
  dropped = false;
  const std::string file = ListPath();
  if (file.empty() || !os::FileExists(file)) return out;
  try {
    const std::string text = os::ReadFileBytes(file);
    for (size_t from = 0; from < text.size();) {
      size_t end = text.find('\n', from);
      if (end == std::string::npos) end = text.size();
      std::string_view line(text.data() + from, end - from);
      from = end + 1;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (line.empty()) continue;
      const std::optional<Entry> entry = Parse(line);
      if (!entry || os::StampOf(entry->path) != entry->stamp) {
        dropped = true;
        continue;
      }
      out[entry->stamp.id] = *entry;
    }
  } catch (const VbError& e) {
    FnDebug("Disposition failed list not read: " + e.Description());
  }
  return out;
}

void Save(const List& list) {
  const std::string file = ListPath();
  if (file.empty()) return;
  std::string text;
  for (const auto& [id, entry] : list)
    text += std::string(kHead) + "\t" + std::to_string(id.device) + "\t" + std::to_string(id.inode) + "\t" +
            std::to_string(entry.stamp.size) + "\t" + std::to_string(entry.stamp.changedNs) + "\t" +
            Escaped(entry.path) + "\r\n";
  try {
    if (!os::FolderExists(gCtlFolder)) os::CreateFolder(gCtlFolder, 0700);
    os::WriteFileAtomic(file, text, true);
  } catch (const VbError& e) {
    gMsg = "The list of files whose disposition failed cannot be written to " + str::LogValue(file) + ": " +
           e.Description() + "; such a file may be imported again by the next run";
    WriteErr("ERROR\t\t\t" + gMsg);
  }
}

}  // namespace

void RememberDispositionFailed(const std::string& path) {
  const std::optional<os::FileStamp> stamp = os::StampOf(path);
  if (!stamp) return;  // gone: nothing left to import again
  gDispositionFailed[stamp->id] = *stamp;  // reported where it failed
  bool dropped = false;
  List list = Load(dropped);
  list[stamp->id] = Entry{*stamp, os::RealPath(path)};
  Save(list);
}

void ForgetDispositionFailed(const os::FileId& file) {
  gDispositionFailed.erase(file);
  bool dropped = false;
  List list = Load(dropped);
  if (list.erase(file) != 0 || dropped) Save(list);
}

void ForgetDispositionFailed(const std::string& path) {
  if (const std::optional<os::FileId> id = os::IdOf(path)) ForgetDispositionFailed(*id);
}

bool DispositionFailedEarlier(const std::string& path) {
  const std::optional<os::FileStamp> stamp = os::StampOf(path);
  if (!stamp) return false;
  bool dropped = false;
  List list = Load(dropped);
  if (dropped) Save(list);
  const auto at = list.find(stamp->id);
  if (at != list.end() && at->second.stamp == *stamp) return true;
  // Not on the list: one that could not be written is remembered for this
  // program run. Changed, it is a new file, imported as any other.
  const auto met = gDispositionFailed.find(stamp->id);
  if (met == gDispositionFailed.end()) return false;
  if (met->second == *stamp) return true;
  gDispositionFailed.erase(met);
  return false;
}

bool DispositionFailedInThisRun(const std::string& path) {
  const std::optional<os::FileId> id = os::IdOf(path);
  return id && gDispositionFailed.count(*id) != 0 && DispositionFailedEarlier(path);
}

bool RefuseFileWithFailedDisposition(const std::string& path) {
  if (!DispositionFailedEarlier(path)) return false;
  const std::optional<os::FileStamp> stamp = os::StampOf(path);
  if (!stamp) return false;
  // A monitoring pass reports it once per program run; any other run each time.
  const bool reported = !gDispositionFailed.insert_or_assign(stamp->id, *stamp).second;
  if (gMonitorCycle && reported) {
    FnDebug("Folder Monitor " + str::LogValue(path) + " left alone: its disposition failed earlier");
    return true;
  }
  gMsg = "File " + str::LogValue(path) +
         " was not imported: it was imported before and could not then be moved, renamed or deleted. Check that "
         "import, then move or delete the file (a file that changes is imported again)";
  WriteErr("ERROR\t\t\t" + gMsg);
  return true;
}

}  // namespace bp
