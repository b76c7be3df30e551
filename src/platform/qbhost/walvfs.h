// The file layer under the company file: the platform's own SQLite file
// layer, except that the writes of one commit to the write-ahead log reach
// the file as one write instead of two per page.
#pragma once

namespace bp::qbhost {

// The name to open company files with (registered on first use; SQLite's
// default file layer is left as it is).
const char* CompanyVfsName();

}  // namespace bp::qbhost
