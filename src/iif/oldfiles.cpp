// Clean-up of old debug logs, error logs and normalised input copies.
#include <vector>

#include "iif/record.h"
#include "iif/utils.h"
#include "platform/os/os.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "vb/vb.h"

namespace bp {
namespace {

// A moment of local time as the runtime's Date.
VbDate LocalDate(const os::LocalDateTime& t, bool withTime) {
  VbDate d = DateSerial(t.year, t.month, t.day);
  return withTime ? d + TimeSerial(t.hour, t.minute, t.second) : d;
}

}  // namespace

bool DeleteOldFiles(const std::string& folder, const std::string& pattern, const std::string& dayCount,
                    const std::string& fullPattern) {
  FnDebug("Delete Old Files Entered " + dayCount + ", " + folder + ", pFn '  031407", 5);
  try {
    if (!IsDecimalNumber(dayCount)) return false;  // an empty or non-numeric setting deletes nothing
    double days = CDbl(dayCount);
    if (days > 998 || days == 0) return true;
    if (days < 0) return false;  // a negative count would make every file old: delete nothing
    // No folder and no full pattern would mean the root folder: nothing to clean.
    if (folder.empty() && fullPattern.empty()) return false;
    std::string full = fullPattern.empty() ? AddBackSlash(folder) + pattern : fullPattern;
    size_t slash = full.rfind('/');
    if (slash == std::string::npos) return false;
    std::string filePattern = full.substr(slash + 1);
    if (filePattern.empty()) return false;
    std::string dir = full.substr(0, slash + 1);
    while (dir.size() >= 2 && dir[dir.size() - 2] == '/') dir.pop_back();
    gTrace = "DOF, FilFind " + dir + " " + filePattern;
    const VbDate today = LocalDate(os::NowLocal(), false);
    for (const std::string& name : os::ListFiles(dir, filePattern)) {
      std::string path = dir + name;
      VbDate created = LocalDate(os::ToLocal(os::FileCreated(path)), true);
      double age = Round(today - created, 0);
      if (!(days < age) || name == "ST6UNST.LOG") continue;
      FnDebug("Delete Old file " + path, 5);
      try {
        os::DeleteFile(path);
      } catch (const VbError&) {
        // A file in use or read-only stays; the walk goes on.
      }
    }
    FnDebug("Delete Old Files Exit " + dayCount, 5);
    return false;
  } catch (const VbError& e) {
    gTrace += " ErrX";
    gErrNumber = e.Number();
    gErrDesc = e.Description();
    gMsg = "Delete old files err=" + std::to_string(e.Number()) + " " + e.Description();
    FnDebug(gMsg, 5);
    DoErrorsNoReturn(gMsg, "INFO\t\t\t" + gMsg + " " + gTrace, kPromptContinue, mb::YesNo, ans::No);
    return false;
  }
}

}  // namespace bp
