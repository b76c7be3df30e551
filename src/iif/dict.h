// Custom-field dictionaries: the !CUSTITEMDICT and !CUSTNAMEDICT data lines
// give the label, in-use flag and owner lists of CUSTFLD1..CUSTFLD15.
#pragma once

namespace bp {

// One !CUSTITEMDICT data line (INDEX, LABEL, INUSE) of the current record.
void DoIIFCustomFldsItems();
// One !CUSTNAMEDICT data line (INDEX, LABEL, CUSTOMER, VENDOR, EMPLOYEE).
void DoIIFxxDICTCustomFldsOther();

}  // namespace bp
