// Services of the subsystems built after the import run (request sender,
// list maintenance, account/customer/vendor import, item import, lists).
// Each owner binds its routine here when its library is linked (the main
// window's own methods are bound in frmMainMethods instead). A record whose
// handler is not bound is reported as not imported yet: see Unhandled().
#pragma once

#include <functional>
#include <string>

namespace bp {

// The entry a list query found (ListID, EditSequence and the name the
// RENAME compares with; the item kind 0..11 for items).
struct ListEntry {
  std::string ListID;
  std::string EditSeq;
  std::string Name;
  int ItemKind = -1;
};

struct ImportServices {
  // QBDoRequest over the items request set (gRqItems/gRsItems) with the
  // given tag, markers cleared, failures reported, set cleared after a send.
  std::function<bool(const std::string& tag)> SendItemRequests;
  // The row's data rows: name given where the dispatcher passes NAME.
  std::function<bool(const std::string& name)> ShipMethodAddSub;
  std::function<bool()> ClassAddSubIIF;
  std::function<bool(const std::string& name)> PaymentMethodAddSubComHdr;
  std::function<bool()> DoEndGrp;
  std::function<bool()> DoGrpLine;
  // An item group is open (INVITEM rows are its lines); ENDGRP closes it.
  std::function<bool()> GroupItemOpen;
  std::function<void()> CloseGroupItem;
  // Reports a group left open (no ENDGRP before another section or the end
  // of the file) and discards it.
  std::function<void()> DiscardOpenGroup;
  // Splits an account text into number and name; returns the full name to
  // use, "" when none (sets gAccntSplitNum / gAccntSplitName).
  std::function<std::string(const std::string& accnt)> SplitAccntNumName;

  // List-record protocol, per list type ("INVITEM", "ACCNT", "CUST", "EMP",
  // "VEND"): query by NAME (True = found, entry filled), rename, delete and
  // the import routine of the current record.
  std::function<bool(const std::string& type, const std::string& name, ListEntry& found)> ListQuery;
  std::function<bool(const std::string& type, const ListEntry& entry, const std::string& newName)> ListRename;
  // ListDelSub: ListID, EditSequence and the delete type (-1: the found item's kind).
  std::function<bool(const std::string& listID, const std::string& editSeq, int deleteType)> ListDelSub;
  std::function<bool(const std::string& type)> ListImport;
};

// The services in use (all unbound at program start).
ImportServices& Services();

// Binds the services whose owners are linked already (the account splitter
// of the lists).
void ConnectImportServices();

}  // namespace bp
