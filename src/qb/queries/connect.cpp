#include "qb/queries/queries.h"

namespace bp {

void ConnectTransQueries() {}

}  // namespace bp
