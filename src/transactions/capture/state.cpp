/*
 * Defines the one block's capture state and the routines that empty it: clearing refills the
 * custom-field lists with 31 empty slots, and AddBlockCF appends at Count.
 */
#include "transactions/capture/state.h"

namespace bp {

TrnsHdr gTrnsHdr;
TrnsLines gTrnsLines;
TrnsCF gTrnsCF;
SPLCF gSPLCF;
bool gTrnsSkipping = false;
TrnsBlock gTrnsBlock;

namespace {
constexpr int kCFSlots = 31;
}

void ClearLineCFs() { gTrnsCF.LineValues.assign(kCFSlots, ""); }

void ClearBlockCFs() {
  gTrnsCF.Names.assign(kCFSlots, "");
  gTrnsCF.Values.assign(kCFSlots, "");
  gTrnsCF.Count = 0;
  gTrnsCF.HdrColsAdded = false;
}

void AddBlockCF(const std::string& entry) {
  const size_t at = static_cast<size_t>(gTrnsCF.Count);
  // Both lists grow ten slots at a time: after ClearBlockCFs, the 32nd entry (index 31) grows them
  // to 41. Each entry goes into Names and Values alike.
  if (at >= gTrnsCF.Values.size()) gTrnsCF.Values.resize(at + 10);
  if (at >= gTrnsCF.Names.size()) gTrnsCF.Names.resize(at + 10);
  gTrnsCF.Values[at] = entry;
  gTrnsCF.Names[at] = entry;
  ++gTrnsCF.Count;
}

void ResetCaptureState() {
  gTrnsHdr = {};
  gTrnsLines = {};
  ClearBlockCFs();
  ClearLineCFs();
  gSPLCF = {};
  gTrnsSkipping = false;
  gTrnsBlock = {};
}

}  // namespace bp
