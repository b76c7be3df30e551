// Small helpers of the customer payment paths: fields of the payment row and
// of the saved TRNS row, the payment-row messages with their cancel codes,
// and amounts in whole cents.
#pragma once

#include <string>

#include "platform/qbfc/qbfc.h"

namespace bp::custpay {

// A field of the current SPL row (trimmed); empty when the column is absent.
std::string Spl(int id);
// A field of the saved TRNS row (trimmed).
std::string Trns(int id);
// The TRNS AMOUNT as the file wrote it (before the capture rewrote it), or
// the saved field when the raw line cannot be read.
std::string RawTrnsAmount();
// The SPL row's ACCNT of the next line through the SPL section's own map.
std::string NextSplAccnt();

// An amount text through the amount clean-up; ok tells whether it was a number.
double Amount(const std::string& text, bool& ok);
// Whole-cent comparisons.
bool CentsEq(double a, double b);
bool CentsLE(double a, double b);
bool CentsGT(double a, double b);
double Cents2(double value);  // rounded to whole cents (half to even)
std::string Money(double value);  // "0.00"

// Message with a log line "ERROR" TAB rec TAB part3 TAB msg; Yes/No/Cancel
// (No terminates) through DoErrorsNoReturnEnd or DoErrorsNoReturn. On Cancel
// the status line gets cancelCode (when not empty). True when the answer was Cancel.
bool AskStop(const std::string& msg, const std::string& part3, const std::string& cancelCode, bool end = true);
// The same with Yes/No only (no Cancel).
void AskContinue(const std::string& msg, const std::string& part3);

// The main-window status line and busy state (idle) after a Cancel.
void CancelStatus(const std::string& code);

// gTrnsSet is the payments set.
void UsePaymentsSet();

}  // namespace bp::custpay
