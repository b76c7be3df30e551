// The bad-transaction log: a failed block's own input lines, closed by an
// ENDTRNS line and preceded once per !TRNS header by the header lines, go
// into the error log so that the user can correct them and import the log.
#include <string>

#include "importrun/mainwin.h"
#include "importrun/state.h"
#include "qb/lists/state.h"
#include "runtime/errlog.h"
#include "runtime/messages.h"
#include "transactions/capture/capture.h"
#include "transactions/capture/state.h"

namespace bp {

namespace {
constexpr const char* kSkip = "SKIPPING\t";
}

bool DoSaveS() {
  if (gTrnsLines.Count > 0) {
    if (gTrnsLines.Count >= static_cast<long>(gTrnsLines.Lines.size())) gTrnsLines.Lines.resize(gTrnsLines.Count + 1);
    gTrnsLines.Lines[gTrnsLines.Count++] = gTrnsSkipping ? std::string(kSkip) + "ENDTRNS" : "ENDTRNS";
    if (MainChecked("chkWriteBadTrans") && gTrnsBad) {
      if (!gTrnsHdrLine.empty() && !gBadHdrsWritten) {
        WriteErr(gTrnsHdrLine);
        WriteErr(gSplHdrLine);
        gBadHdrsWritten = true;
      }
      for (long i = 0; i < gTrnsLines.Count; ++i) {
        const std::string& line = gTrnsLines.Lines[i];
        if (gTrnsSkipping && !line.empty() && line.rfind("SKIPPING", 0) != 0)
          WriteErr(kSkip + line);
        else
          WriteErr(line);
      }
      gTrnsLines.Lines.clear();
      gTrnsLines.Count = 0;
    }
  }
  gTrnsSkipping = false;
  return true;
}

// The block's terms-discount line for a customer payment. The payments keep
// no terms-discount account for the look-up to match, so the block never
// has such a line: the answer is always False with a zero amount.
bool IsTermsDiscount(int& /*pOutNdx*/, double& pTermsDiscountAmtDbl) {
  pTermsDiscountAmtDbl = 0;
  return false;
}

}  // namespace bp
