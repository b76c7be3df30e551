#include "importrun/services.h"

namespace bp {

ImportServices& Services() {
  static ImportServices services;
  return services;
}

}  // namespace bp
