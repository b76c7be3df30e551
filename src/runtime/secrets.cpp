#include "runtime/secrets.h"

#include <array>

#include "runtime/strutil.h"

namespace bp {

bool IsSecretName(const std::string& name) {
  static const std::array<const char*, 7> kWords{"TICKET", "CONNTKT", "LOGIN", "PASSWORD",
                                                 "PASSWD", "SECRET", "APPID"};
  std::string upper = str::Upper(name);
  for (const char* w : kWords)
    if (upper.find(w) != std::string::npos) return true;
  return false;
}

std::string MaskIfSecret(const std::string& name, const std::string& value) {
  return IsSecretName(name) && !value.empty() ? std::string("********") : value;
}

}  // namespace bp
