// Hand-edited hive files are outside input: whatever the text, parsing must
// either succeed or raise a VbError, and what it accepted must write out and
// read back to the same hive.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/error.h"
#include "platform/registry/hive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bp::reg::detail;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Key first;
  try {
    ParseHive(text, first, "fuzz");
  } catch (const bp::VbError&) {
    return 0;
  }
  const std::string written = FormatHive(first, "fuzz");
  Key second;
  ParseHive(written, second, "fuzz-again");  // what we write we must read
  if (FormatHive(second, "fuzz") != written) std::abort();
  return 0;
}
