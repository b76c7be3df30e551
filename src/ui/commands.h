// The main window's commands: option interlocks, the country and Online
// Edition restarts, save and end, the session menus, the secondary windows,
// the documents, and the file and folder pickers.
#pragma once

#include <string>

namespace bp {

class Form;

// ---- commands and interlocks ------------------------------------------------------
void CheckCountryChange();
void chkOnlineEdition_Click();
void cmdSave_Click();
void cmdEnd_Click();
void cmdQuit_Click();
void mnuOpenQB_Click();
void mnuCloseQB_Click();
void mnuSeeDoc_Click();
void mnuSeeReadMe_Click();
// Opens a document of the data folder, or says it is not available.
void SeeDocument(const std::string& fileName);

// Binds the handlers of the interlocks and commands to frmMain's controls.
void BindMainCommands();

// ---- file, folder and company-file selection ----------------------------------------
bool DoOpen(const std::string& pFn, const std::string& pFolder, const std::string& pFilter,
            const std::string& pFileExt, int pFilterIndex);
void DoDispFolderBrowse();
void cmdBrowse_Click();
void cmdBrowseQB_Click();
void cmdUserQBCurr_Click();
void labIIFFolder_Click();
void lblWorkingFolder_DblClick();
// Opens a folder in the desktop's file manager; when nothing can open it, a
// box says why.
void OpenExplorer(const std::string& folder);

// Binds the pickers to frmMain's controls.
void BindMainPickers();

// ---- testing commands -------------------------------------------------------------
void cmdTest_Click();
void cmdSpecial_Click();
void BindTestingCommands();
// Appends a deposit add built from the saved TRNS row for every customer
// payment the company holds as not yet deposited. No control calls it.
void DoReceivePaymentToDepositQuery();

}  // namespace bp
