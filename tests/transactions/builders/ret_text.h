// Reading stored records (Ret element text) in the builder tests.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace bp::test::rettext {

inline std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

// The text of the first element of that name (after `from`), "<none>" when absent.
inline std::string Elem(const std::string& xml, const std::string& name, std::size_t from = 0) {
  const std::string open = "<" + name + ">";
  std::size_t b = xml.find(open, from);
  if (b == std::string::npos) return "<none>";
  b += open.size();
  return xml.substr(b, xml.find("</" + name + ">", b) - b);
}

// Every element of that name, in order.
inline std::vector<std::string> AllOf(const std::string& xml, const std::string& name) {
  std::vector<std::string> out;
  const std::string open = "<" + name + ">";
  for (std::size_t b = xml.find(open); b != std::string::npos; b = xml.find(open, b + 1)) {
    const std::size_t s = b + open.size();
    out.push_back(xml.substr(s, xml.find("</" + name + ">", s) - s));
  }
  return out;
}

}  // namespace bp::test::rettext
