// The inside of the block submission: the values one EndTrnsAddSub call
// keeps across its retries, the outcomes of a response's handling, and the
// two steps that run inside its response walk (result checks and repair).
#pragma once

#include <string>

#include "platform/qbfc/qbfc.h"

namespace bp {

// Automatic repairs and resends stop after this many retries of one block.
inline constexpr int kMaxRetries = 10;

// What the handling of one response leads to.
enum class Outcome {
  Next,      // the walk goes on with the next response
  Retry,     // send the same set again (the count was raised where the path says so)
  Skip,      // the block is dropped as bad
  Stop,      // the common exit at once (gMsgAnswer tells the caller)
  Prompt,    // the generic retry prompt decides
};

struct Submission {
  bool result = false;         // a response was handled to the end of the result checks
  int retries = 0;             // retries of this block
  qbfc::RequestSetPtr sendSet;  // the set sent (and resent)
  double returnedTotal = 0;    // amounts the host returned, summed per send
  bool amountsKnown = false;   // the last successful response's amounts were read
  long errorsAtStart = 0;      // error counter when the block's submission began
  int responseIndex = 0;       // index of the response being handled
};

// The success branch for one response (codes 0 and 530): Next or Stop.
Outcome ResultChecks(Submission& s, const qbfc::ResponsePtr& rs);
// After the last response: the order-total check; Stop or Next.
Outcome OrderTotalCheck(Submission& s);
// The repair step for a failed response.
Outcome RepairInvalidRef(Submission& s);

// The checks before a block is sent: True when the block is whole; else it
// is reported (ERROR naming its TRNS record) and marked bad (gTrnsBad).
bool BlockWhole();
// A credit memo block that queued nothing: reported and marked bad (True).
bool CreditMemoQueuedNothing();

// The TRNS row's AMOUNT as written and cleaned.
double TrnsAmountValue();

}  // namespace bp
