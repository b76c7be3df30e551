// What the builder fixtures check on the stand-in's side: the records the
// company file holds, and the request texts against the host's schema.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/os/os.h"
#include "platform/qbhost/store.h"
#include "support/testenv.h"

namespace bp::test::hostcheck {

// The Ret texts of the stored records of a kind, oldest first.
inline std::vector<std::string> Stored(const std::string& companyPath, const std::string& type) {
  qbhost::Store store = qbhost::Store::Open(companyPath);
  qbhost::RecordFilter f;
  f.types = {type};
  std::vector<std::string> out;
  for (const qbhost::Record& r : store.Select(f)) out.push_back(r.ret);
  return out;
}

// The one stored record of a kind.
inline std::string Only(const std::string& companyPath, const std::string& type) {
  const std::vector<std::string> all = Stored(companyPath, type);
  EXPECT_EQ(all.size(), 1u) << type;
  return all.empty() ? "" : all.back();
}

// Every request validates against the host's schema: each is written to
// <dir>/<prefix><n>.xml and one xmllint run checks them all.
inline void ExpectSchemaValid(const std::filesystem::path& dir, const std::string& prefix,
                              const std::vector<std::string>& requests) {
  const std::filesystem::path xsd = SharedDir() / "qbxml" / "qbxmlops130.xsd";
  if (!std::filesystem::exists(xsd) || os::FindProgram("xmllint").empty()) {
    if (InCI()) FAIL() << "the host schema or xmllint is missing";
    GTEST_SKIP() << "the host schema or xmllint is not here";
  }
  std::vector<std::string> argv{"xmllint", "--noout", "--schema", xsd.string()};
  for (std::size_t i = 0; i < requests.size(); ++i) {
    const std::string file = (dir / (prefix + std::to_string(i) + ".xml")).string();
    std::ofstream(file) << requests[i];
    argv.push_back(file);
  }
  EXPECT_EQ(os::StartProcess(argv, true), 0) << "a request does not validate (see xmllint's report above)";
}

}  // namespace bp::test::hostcheck
