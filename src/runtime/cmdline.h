// The command line: kept by Main, interpreted by DoCommandArgs.
//
// Linux form: each argument is one or more "/"-words ("/IMPORT_ALL/CLOSE"); a
// word with "=" takes the rest of its argument as its value, case and blanks
// kept ("/FILE=/home/me/in/sales.iif"), but for the words after an existing
// file in it or the bare words at the end of a name that names nothing
// ("/FILE=/home/me/in/sales.iif/CLOSE"). A single argument that does not
// begin with "/", names an existing file, or is an absolute path whose first
// piece is no command word, is the input file itself.
#pragma once

#include <string>
#include <vector>

namespace bp {

// Keeps the program's arguments in gCmdLine (joined with blanks; empty when it
// begins with ";") and gCmdWords/gCmdWordsUB.
void SetCommandLine(const std::vector<std::string>& args);

// Sets the command-line switches (gCmdFile, gCmdClose, ...). An unknown word
// or a missing file ends the program (exit status 2). Returns true after a
// complete pass, false after an internal failure.
bool DoCommandArgs();

// True for an unattended run: a command line holding the word CLOSE (read
// from the words, so it answers before DoCommandArgs has run). Such a run
// never waits for a person: no download page, no pause.
bool UnattendedRun();

// True when the command line asks for the companies-file batch (the word
// COMPANIESFILE, with or without a file name; read from the words). Such a
// run opens each company by its file, whatever the host has open.
bool CompaniesFileRun();

// True when the command line names input to import: a bare file name, or a
// FILE=, IMPORT_ALL or COMPANIESFILE word (read from the words). Every file
// such a run imports is checked on its own before it is read.
bool CommandLineImports();

}  // namespace bp
