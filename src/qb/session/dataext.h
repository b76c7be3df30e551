// Custom-field (data extension) writes: values of transactions and their
// lines (batched on gRqNames), and values of list records (one request on
// gRqTxn). An empty value removes the custom field; a modify of a value that
// does not exist yet falls back to an add, a failed add to a modify.
#pragma once

#include <string>

namespace bp {

bool DataExtAddTxnSub(const std::string& pExtName, const std::string& pValue, const std::string& pTxnID,
                      const std::string& pTxnLineID, int pTxnType, const std::string& pOwnerID, bool pSendNow,
                      bool pNewBatch, bool pModOnFail);
bool DataExtModTxnSub(const std::string& pExtName, const std::string& pValue, const std::string& pTxnID,
                      const std::string& pTxnLineID, int pTxnType, const std::string& pOwnerID, bool pSendNow,
                      bool pNewBatch, bool pAddOnFail);
bool DataExtDelTxnSub(const std::string& pExtName, const std::string& pTxnID, const std::string& pTxnLineID,
                      int pTxnType, const std::string& pOwnerID);

void DataExtAddSub(const std::string& pExtName, const std::string& pValue, const std::string& pListID,
                   int pListType, const std::string& pOwnerID);
void DataExtModSub(const std::string& pExtName, const std::string& pValue, const std::string& pListID,
                   int pListType, const std::string& pOwnerID);
void DataExtDelSub(const std::string& pExtName, const std::string& pListID, int pListType,
                   const std::string& pOwnerID);

}  // namespace bp
