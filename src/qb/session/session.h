// Opening and closing the one QuickBooks session.
#pragma once

#include <string>

namespace bp {

// Opens the connection and the session when they are not open (returns True
// at once when they are). companyFile "" means the unattended company file of
// the main window when that is allowed and set, else the company QuickBooks
// has open. country receives gQBCountry when an open completes. False when
// the open was given up; its failures are reported here.
bool QBOpen(std::string& country, const std::string& companyFile);
// The same for callers that need neither value.
bool QBOpen();

// Ends the session and closes the connection; never fails, never asks.
void QBClose();

// Connects the runtime's hooks (QBClose, QBOpen) to this subsystem.
void ConnectSessionHooks();

}  // namespace bp
