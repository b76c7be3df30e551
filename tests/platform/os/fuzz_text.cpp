// Any bytes read as input become valid UTF-8, and the character helpers keep
// text valid and never split a character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/os/os.h"
#include "platform/os/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace bp;
  const std::string decoded = text::DecodeInput(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!text::IsValidUtf8(decoded)) std::abort();
  const std::size_t n = text::CharCount(decoded);
  const std::string cut = text::CutChars(decoded, n / 2);
  if (!text::IsValidUtf8(cut) || text::CharCount(cut) != n / 2) std::abort();
  if (cut + text::MidChars(decoded, n / 2) != decoded) std::abort();
  const std::string upper = text::ToUpper(decoded);
  if (!text::IsValidUtf8(upper) || !text::EqualsNoCase(upper, text::ToLower(decoded))) std::abort();
  if (!os::WildcardMatch("*", decoded)) std::abort();
  // The first half as a pattern must not crash, whatever it holds.
  os::WildcardMatch(cut, decoded);
  return 0;
}
