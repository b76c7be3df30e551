// Online Edition company selection and switching: the start-up choice with
// the company picker, keeping the open company's ticket under its name, the
// switch during a run, and the main window's company methods and commands.
#pragma once

#include <string>

namespace bp {

class Form;

// Start-up choice of the company whose ticket is active. True when the
// chosen or confirmed company stands; gMsgAnswer -9000 after a wrong company.
bool QBOESelectCompany();
// Keeps the ticket of the open (or a newly signed-in) company under its name.
bool QBOEAddCompany();
// Makes a stored company's ticket the active one (the session is closed).
bool DoQBOEChangeCompany(const std::string& company);

// The picker window frmQBCompanyWhich (created on first use).
Form& FrmQBCompanyWhich();
// Fills the picker's list from gQBOECompNames; True.
bool FrmQBCompanyWhich_Logical_Form_Load();
// "Close and Use Selected Name" and a double click on the list.
void FrmQBCompanyWhich_CloseUseSelected();

// Main-window methods and handlers of the Online Edition companies.
bool DoMultiCompanySetup();
bool QBInit();
bool FillQBOECompReg(std::string& currentTicket);
int GetCurrentQBOECompNdx(const std::string& company, const std::string& ticket);
void cmdDeleteCompany_Click();
void mnuQBOERegDelete_Click();

}  // namespace bp
