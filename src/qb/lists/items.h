// Items: the item query, the in-memory item list and its look-ups, and the
// helpers that name and size it.
#pragma once

#include <string>
#include <vector>

#include "qb/lists/state.h"

namespace bp {

// ---- item kinds and the list's arrays -------------------------------------------
// The code 0..11 of a generic item record (by the kind it holds); -1 when
// the record is none or of no known kind.
int ItemTypeCodeOf(const qbfc::ObjectPtr& orItemRet);
// The code of an item record's object-type word ("ItemServiceRet" ...), -3
// when the word names no item kind.
int ItemCodeOfTypeWord(const std::string& word);
// The concrete record the generic record holds; none for an unknown code.
// typeCode (when given) receives the code.
qbfc::ObjectPtr GetItemRetFromOrir(const qbfc::ObjectPtr& orItemRet, int* typeCode = nullptr);
// The record name of a code ("ItemServiceRet" ...), "" for an unknown code;
// letter (when given) receives its short kind letter.
std::string GetItemTypeStringFromOrir(int typeCode, std::string* letter = nullptr);
// Sizes gItems: to 0..firstSize when never sized or on reset (Count := 0);
// otherwise grows to neededIndex + step (contents kept) when the needed index
// (gItems.Count when neededIndex <= 0) has reached the upper bound, or to
// exactly neededIndex when force is set.
bool CheckItemXBounds(bool reset, int firstSize, int step, int neededIndex, bool force);
// Index of the stored item whose name or full name equals itemName
// (ignoring case); with query, an item the list lacks is fetched and stored.
// kItemNotFound when the item is neither stored nor fetched.
int GetThisItemNdx(std::string& itemName, bool query);

// ---- the item query ----------------------------------------------------------------
// One item by full name, the items of a ListID list, or (neither) every item.
// The outputs describe the last entry walked (type code -9 and no record
// when none was walked). True when the host answered with success and a list.
bool ItemQuerySub(const std::string& fullName, const std::vector<std::string>* listIDs = nullptr,
                  int* typeCode = nullptr, qbfc::ObjectPtr* orItemRet = nullptr, qbfc::ObjectPtr* itemRet = nullptr);

// ---- the in-memory item list ---------------------------------------------------------
// Stores one item record at position (negative: append).
bool AddItemToAR(const std::string& fullName, const qbfc::ObjectPtr& orItemRet, const qbfc::ObjectPtr& itemRet,
                 int typeCode, int position);
// Stores an item just read from or added to the host and makes it current.
// splMemo is the MEMO of the SPL row that added the item: only the SPL
// handling passes it, and only then does it become the item's description.
bool AddItemToARAndCollection(const std::string& fullName, const qbfc::ObjectPtr& orItemRet, int typeCode,
                              const qbfc::ObjectPtr& itemRet, int position, const std::string* splMemo = nullptr);
// Finds an item by full name (or own name with "Use Sub Items" or
// matchOwnName), optionally re-reads it by ListID, or queries a missing one.
bool GetItemFromAR(const std::string& itemName, qbfc::ObjectPtr& itemRet, int* index = nullptr,
                   bool matchOwnName = false, bool queryIfMissing = false, bool reRead = false);
// Checks the item of the current SPL row: kItemNotLineKind for an item of a
// kind that makes no ordinary item line, otherwise a value above 0; 0 after a
// reported failure. Puts the default item in place of a blank name.
int CheckRegItem(const std::string& itemName);

// A sales tax item the import added or modified: the sales tax item table
// and its collection take it at once, so that a later block of the same run
// finds it (by name, with its rate). A name the table holds has its record
// replaced; a new name gets the next entry, its record the matching position.
void KeepSalesTaxItem(const qbfc::ObjectPtr& ret);

}  // namespace bp
