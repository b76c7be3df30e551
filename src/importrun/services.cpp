/*
 * Keeps one shared set of import services and binds its account splitter to the lists' routine,
 * which works on the current record's fields.
 */
#include "importrun/services.h"

#include "iif/colids.h"
#include "iif/state.h"
#include "importrun/state.h"
#include "qb/lists/accounts.h"

namespace bp {

ImportServices& Services() {
  static ImportServices services;
  return services;
}

void ConnectImportServices() {
  Services().SplitAccntNumName = [](const std::string& accnt) {
    std::string number, name;
    int index = 0;
    std::string result = SplitAccntNumName(number, gHdrColMap, gColIds::ACCNT, gRecFields, index, accnt, name);
    // Callers read both parts from these globals after the call.
    gAccntSplitNum = number;
    gAccntSplitName = name;
    return result;
  };
}

}  // namespace bp
