// The import run: the selected files of the main window's file list, one
// after the other, from every trigger (Go, command line, monitoring, batch).
#pragma once

#include <string>
#include <vector>

namespace bp {

// The run over the selected entries of filText. True when it went through
// them and the end of the run; False when refused, answered No, nothing was
// selected, another run was busy, or after its error handling.
bool PreDoIt();
// Go button, Go menu, double click: busy, PreDoIt, idle.
void cmdGO_Click();
// PreDoIt for callers that read its result (companies batch, command line).
bool CallPreDoIt();
// Selects every entry of filText.
void SelectAllFiles();
// False when the run must not start (monitoring without a disposition).
bool ValidateBeforeImport();

// The entries of a comma-separated box, in order; an empty text gives none.
std::vector<std::string> SplitEntries(const std::string& text);

}  // namespace bp
