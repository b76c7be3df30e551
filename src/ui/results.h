// The import results window's public methods and operations.
#pragma once

#include <string>

namespace bp {

// Each adds one fixed-width line to its page (code, name, reference number,
// amount, date, type, identifier); False after a reported failure.
bool DoViewAddTrans(const std::string& pCode, const std::string& pName, const std::string& pRefNo,
                    const std::string& pAmt, const std::string& pDate, const std::string& pType,
                    const std::string& pID);
bool DoViewAddCustomers(const std::string& pCode, const std::string& pName, const std::string& pRefNo,
                        const std::string& pAmt, const std::string& pDate, const std::string& pType,
                        const std::string& pID);
bool DoViewAddItems(const std::string& pCode, const std::string& pName, const std::string& pRefNo,
                    const std::string& pAmt, const std::string& pDate, const std::string& pType,
                    const std::string& pID);
bool DoViewAddOther(const std::string& pCode, const std::string& pName, const std::string& pRefNo,
                    const std::string& pAmt, const std::string& pDate, const std::string& pType,
                    const std::string& pID);

// Prepares the window before it is shown (pages holding lines in bold). True.
bool ResultsLogicalFormLoad();
// Opens the selected line of the page's list in the host. False when nothing
// is selected, the session is closed or the display request failed.
bool DoViewQB(int page);
// Keeps the lists as wide as the window, never narrower than designed.
void AdjustResultsWidth();

// Binds the window's events, its add methods and the main window's Details button.
void BindImportResults();

}  // namespace bp
