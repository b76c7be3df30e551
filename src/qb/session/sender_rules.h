// Plain rules of the request sender: when a response counts as failed, the
// status line it logs and shows, the text of an unexpected send failure,
// and the masking of secrets in request and response text for the debug log.
#pragma once

#include <string>
#include <string_view>

#include "platform/qbfc/qbfc.h"

namespace bp {

// A response fails when its severity is "Error" (any letter case), whatever
// its code (0 and 530 included); a Warn or Info answer was carried out.
bool ResponseFailed(const std::string& severity);

// True when the answer holds a response of a request whose name starts with
// `request` and that the host carried out (by the severity rule above).
bool AnswerCarriedOut(const qbfc::ResponseSetPtr& rs, std::string_view request);

// pTag + " Status: Code = " ... + CR LF + "Rec#=" + rowNo.
std::string StatusLine(const std::string& tag, long code, const std::string& message,
                       const std::string& severity, long rowNo);

// The message of an unexpected failure during a send, before the common
// "Unable to process - error occurred" frame.
std::string SendFailureText(long number, const std::string& description, bool online);

// Request or response text with card numbers, expiry dates and connection
// tickets replaced by asterisks, for the debug log.
std::string MaskSecrets(const std::string& xml);

}  // namespace bp
