// frmMain, "Replacments", "Overrides", "Unattended Mode" and "Control" tabs
// (indexes 3 to 6): the jump buttons, the unattended company file and
// companies file, dates, clipboard, logging, input file disposition and
// folder monitoring.
#include "forms/form_table.h"

namespace bp::forms {

// Fills four fraBase members: 3 and 4 hold one large jump button each, 5 holds the unattended-mode
// frame and 7 is the Control page.
void AddMainUnattendedAndControlTabs(std::vector<ControlDecl>& out) {
  out.push_back(Cmd("cmdJumpToReplacements", "Replacements moved to Settings Page. Clear here to jump to it.")
                    .Font(12, true).In("fraBase(3)"));
  out.push_back(Cmd("cmdJumpToOverrides", "Overrides moved to Settings Page. Clear here to jump to it.")
                    .Font(12, true).In("fraBase(4)"));

  // fraUnattended holds the company file name and path with the browse and use-current buttons. It
  // also holds the file-mapping switch with its companies file, designed as Companies.tdt and
  // given a Validate event. The two check-account options are hidden, with Use API designed on.
  const std::string un = "fraUnattended";
  out.insert(out.end(), {
      Fra(un, "Unattended Mode - QuickBooks Location").In("fraBase(5)"),
      Chk("chkAllowUnattended", "Allow Unattended Access to QuickBooks", false).In(un),
      Lbl("lbl", "QuickBooks Company File Name").Idx(12).In(un),
      Txt("txtQBFn").Tip("QuickBooks Company File Name").In(un),
      Lbl("lbl", "QuickBooks Path").Idx(13).In(un),
      Txt("txtQBPth").Tip("Full file name (path and file name) (Vividav Edezore)").In(un),
      Cmd("cmdBrowseQB", "Browse...").In(un),
      Cmd("cmdUserQBCurr", "Use current opened QB company file").In(un),
      Chk("chkFileMappingEnabled",
          "Enable File Mapping of several Company Folders (through the File Map file below)", false)
          .In(un),
      Txt("txtFileMappingFFn", "Companies.tdt").On("Validate").In(un),
      Opt("optCheckAccntUseAPI", "Use API", true).Hidden().In(un),
      Opt("optCheckAccntUseExportFile", "Use Export File", false).Hidden().In(un),
  });

  // fraBase(7) is the Control page: the date, clipboard and logging boxes sit directly on it, and
  // the disposition and monitoring choices sit in the frames named next.
  const std::string tab = "fraBase(7)";
  // One option group, designed on Don't Do Anything. The move-to folder text and the prefix text,
  // designed as "~", each follow the option they serve in the same frame.
  const std::string disp = "fraInputFileDisposition";
  const std::string mon = "fraFolderMonitoring";
  // Frame3(2) is the stop-level group used while monitoring, nested in fraFolderMonitoring and
  // designed on None; the Import page's group Frame3(1) is designed on All.
  const std::string monStop = "Frame3(2)";
  // txtFolderMonitoringSecs is designed as "600", the seconds between cycles per its label
  // lbl(14). optStopOnAlMonitoring carries a Key that differs from its name.
  out.insert(out.end(), {
      Chk("chkReverseDates", "Reverse Dates", false).Tip("Switch MM and DD").In(tab),
      Chk("chkDontFixDates", "Do not try to fix dates", false).In(tab),
      Chk("chkClipboardDisabled", "Clipboard Disabled", false).In(tab),
      Chk("chkLogChanges", "Log Changes", true).In(tab),
      Chk("chkLogTransactions", "Log Transactions", true).In(tab),

      Fra(disp, "Import File Disposition").In(tab),
      Opt("optDispRenameFileDont", "Don't Do Anything", true).In(disp),
      Opt("optDispRenameFile", "Rename to name_date_time", false).Tip("To OldName_yyyymmdd_hhmmss").In(disp),
      Opt("optDispRenameFileDone", "Rename to extension DONE", false).In(disp),
      Opt("optDispDeleteFile", "Delete File", false).In(disp),
      Opt("optDispMoveFile", "Move File to", false).On("Click").In(disp),
      Txt("txtDispMoveToFolder").On("DblClick").On("Validate").In(disp),
      Opt("optDispRenameFileWithPrefix", "Rename File With Prefix", false).In(disp),
      Txt("txtDispRenameFileWithPrefix", "~").In(disp),
      Opt("optDispRenameFileWithPrefixDT", "Rename File With Prefix and date_time", false).In(disp),

      Fra(mon, "Folder Monitoring").In(tab),
      Chk("chkFolderMonitoringActive", "Active", false).On("Click").In(mon),
      Lbl("lbl", "Seconds between Monitor Cycles=").Idx(14).In(mon),
      Txt("txtFolderMonitoringSecs", "600").In(mon),
      Lbl("lbl", "Use this Error Stop level when Monitoring").Idx(15).For({"Frame3(2)"}).In(mon),
      Fra("Frame3", "Stop On Error Level").Idx(2).In(mon),
      Opt("optStopOnNoneMonitoring", "None", true).In(monStop),
      Opt("optStopOnErrorMonitoring", "Error only", false).In(monStop),
      Opt("optStopOnWarningMonitoring", "Warning + Higher", false).In(monStop),
      Opt("optStopOnInfoMonitoring", "Info", false).In(monStop),
      Opt("optStopOnAlMonitoring", "All", false).Key("optStopOnAlMonitoringl").In(monStop),
  });
}

// Fills fraBase(6), the Column Headings page, and fraBase(9), the Custom Fields page.
void AddMainHeadingsAndCustomFieldTabs(std::vector<ControlDecl>& out) {
  const std::string ign = "Frame13";
  out.push_back(Fra(ign, "Ignore these columns").In("fraBase(6)"));
  // The spaced caption heads three arrays, each added with the count 8. Row k of cboIgnoreColumn,
  // cboIgnoreColumnType and chkIgnoreColumn together describe one ignored column.
  out.push_back(Lbl("lbl", "Heading                                   Type              Active")
                    .Idx(23).For({"cboIgnoreColumn", "cboIgnoreColumnType", "chkIgnoreColumn"}).In(ign));
  AddArray(out, Cbo("cboIgnoreColumn", "cboIgnoreColumn").In(ign), 8);
  AddArray(out, Drop("cboIgnoreColumnType").In(ign), 8);
  AddArray(out, Chk("chkIgnoreColumn", "Check1", false).On("Click").In(ign), 8);

  // fraCFDict holds the dictionary-file switch and its path, both with events. The explanatory
  // label is placed on fraBase(9) itself, outside the frame.
  const std::string cf = "fraCFDict";
  out.insert(out.end(), {
      Fra(cf, "Custom Field Dictionary").In("fraBase(9)"),
      Chk("chkCFUseDictionaryFile", "Use Dictionary File (from IIF Export)", false).On("Click").In(cf),
      Txt("txtCFDictFile").On("Validate").In(cf),
      Lbl("lblCF",
          "Custom fields are given in columns headed CUSTFLDx, x being the custom field number plus 1 "
          "in the dictionary. The dictionary may stand at the beginning of the input file or in the "
          "external file above. A custom field's own name in square brackets may head a column of a "
          "TRNS or SPL line. TRNS custom fields are customer or name-level fields, SPL custom fields "
          "line-level fields.")
          .In("fraBase(9)"),
  });
}

}  // namespace bp::forms
