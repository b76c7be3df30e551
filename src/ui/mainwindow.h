// The main window's start-up sequence, its command-line actions, its
// validation and the small routines other parts call (caption, busy state,
// company folders), and the binding of its events and public methods.
#pragma once

#include <string>

namespace bp {

class Control;

// ---- start-up (Form_Load) ------------------------------------------------------
void Form_Load();
bool QBInit1();
void LoadOtherFormsB4ReadIni();
// True once the start-up sequence ran to its end and the window stays open
// (the program then runs the event pump until it is ended).
bool MainWindowStaysOpen();
// A front end shows the main window to a person (set by main once the window
// module has started); false in a run without a window.
extern bool gMainWindowShown;

// ---- command-line actions ---------------------------------------------------------
// The open path (session opened at start-up) and the not-opened path.
void CommandLineOpenPath();
void CommandLineNotOpenedPath();
// The window stays open only with both conditional words, no CLOSE, and no
// error or warning counted.
bool CloseDownKeepsOpen(bool close, bool ifNoErrors, bool ifNoWarnings, long errors, long warnings);
// Ends the program unless CloseDownKeepsOpen; debugLine is logged first.
void ApplyCloseDownRule(const std::string& debugLine);
// Imports the file named on the command line (FILE= or a bare name).
void ImportCommandLineFile();
// True for an "Import=<folder>/<pattern>" command line (any letter case).
bool IsImportLine(const std::string& line);
// Imports every file of the folder that matches the pattern (the text after
// "Import="; without a folder the file list keeps its own). A missing folder
// ends the program with a non-zero status.
void ImportCommandLinePattern(const std::string& rest);

// ---- validation -------------------------------------------------------------------
bool CommonValidate(bool reportErr);
bool CheckNumerics(std::string& s, double low, double hi, bool blankOK, bool decimalOk, bool fixVal,
                   std::string* reason);
void txtAutoIncValidate(const std::string& box, const std::string& option, bool& cancel);
void txtCFDictFile_Validate(bool& cancel);
void chkCFUseDictionaryFile_Click();
void txtDispMoveToFolder_Validate(bool& cancel);
void optDispMoveFile_Click();
void txtFileMappingFFn_Validate(bool& cancel);

// ---- caption, busy state, company folders ---------------------------------------------
bool SetQBFiles();
bool LoadOtherForms();
void SetUpCaption();
bool LoadIgnoreCols();
// gCaptionBase (the window title the caption is built from) lives with the session.
extern std::string gCaptionNoCompany;  // the caption without its company part

// Binds frmMain's events and public methods and the runtime's hooks.
void ConnectMainWindow();

// Resets this folder's state (tests).
void ResetMainWindowState();

}  // namespace bp
