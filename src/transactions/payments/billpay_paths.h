// What the bill payment paths share: the row's fields, the refusal messages
// and the way a path fails its block.
#pragma once

#include <string>

#include "qb/lists/state.h"

namespace bp::billpay {

std::string Spl(int id);   // field of the current SPL row, trimmed ("" when absent)
std::string Trns(int id);  // field of the block's TRNS row, trimmed
std::string Payee();       // the TRNS row's NAME
std::string Cleaned();     // PayAmt written "0.00": the amount every applied line takes

// The block failed: nothing of its payment is sent (set and header marker
// emptied) and its later rows are skipped.
void FailBlock();

// "BILLPMT" + code + name + ", RefNo=..., amt=..., Date=..., apx row#=..."
std::string RefusalText(const std::string& code, const std::string& name);
// Shows an ERROR built by RefusalText: the block is failed first, the
// payment emptied after. withCancel offers Cancel (the status line gets
// cancelCode then); recTail appends ", Rec #" and the record to the log line.
// Always False, the row's result.
bool Refuse(const std::string& code, const std::string& name, bool withCancel, bool recTail,
            const std::string& cancelCode = "");

// A message with its error-log line "<severity> TAB rec TAB field TAB msg".
// withCancel: Yes/No/Cancel with the stop prompt; True when the answer was
// Cancel (the status line then gets cancelCode and the window goes idle).
bool Say(const std::string& severity, const std::string& msg, const std::string& field, bool withCancel,
         const std::string& cancelCode = "", bool endOnNo = false);

// The paths (True/False: the row's result).
bool GetBillByNumberFromVendor();
bool GetBillByRefNumber();
bool UseVendorCredit();
bool PayByAmount();

// The open balance of a bill or credit record: OpenAmount, else AmountDue
// (bills) or CreditRemaining / TotalAmount (credits), in cents.
std::int64_t OpenCents(const qbfc::ObjectPtr& rec);

}  // namespace bp::billpay
