// The request handlers. Each takes the request's body element (the XAdd,
// XMod or the query request itself) and answers; a refused request throws
// Refusal, which the processor turns into the status answer.
#pragma once

#include <string_view>

#include "platform/qbhost/engine.h"

namespace bp::qbhost {

// Adds of every list kind ("Customer", "ItemService" ...).
Answer ListAdd(const xml::Element& add, std::string_view kind, Context& ctx);
// Adds of every transaction kind, payments included.
Answer TxnAdd(const xml::Element& add, std::string_view kind, Context& ctx);
// Modifications of list and transaction records.
Answer RecordMod(const xml::Element& mod, std::string_view kind, Context& ctx);
// Refuses (Refusal) a transaction, built as its Ret, that posts where the
// host keeps no ledger of its kind: a receivables or payables reference to
// an account of another type, an expense line with an amount and no account.
void CheckPostings(const xml::Element& ret, std::string_view kind, Context& ctx);
// Queries of list and transaction kinds; `kind` is the query's own name
// ("Item", "Terms", "Entity" cover several stored kinds).
Answer RecordQuery(const xml::Element& rq, std::string_view kind, Context& ctx);
Answer ListDel(const xml::Element& rq, Context& ctx);
Answer TxnDel(const xml::Element& rq, Context& ctx);
Answer DisplayMod(const xml::Element& rq, bool list, Context& ctx);
Answer ClearedStatusMod(const xml::Element& rq, Context& ctx);
Answer DataExtAdd(const xml::Element& rq, Context& ctx);
Answer DataExtMod(const xml::Element& rq, Context& ctx);
Answer DataExtDel(const xml::Element& rq, Context& ctx);
Answer DataExtDefQuery(const xml::Element& rq, Context& ctx);
Answer HostQuery(Context& ctx);
Answer CompanyQuery(Context& ctx);
Answer PreferencesQuery(Context& ctx);
// The general detail reports, grouped by vendor or customer where the report is (reports.cpp).
Answer GeneralDetailReport(const xml::Element& rq, Context& ctx);

// Payments: apply a new payment (already built as a Ret) to open transactions.
void ApplyReceivePayment(const xml::Element& add, xml::Element& ret, const schema::Node& ret_node,
                         Record& record, Context& ctx);
void ApplyBillPayment(const xml::Element& add, xml::Element& ret, const schema::Node& ret_node,
                      Record& record, Context& ctx);

// Deposits: the payments a new deposit's lines name leave undeposited funds
// (each line then carries the payment's type, id, payer and amount); a
// payment that is missing or already deposited is refused. Deleting the
// deposit returns them.
void TakeDepositedPayments(const xml::Element& add, xml::Element& ret, const schema::Node& ret_node,
                           std::string_view deposit_id, Context& ctx);
void ReturnDepositedPayments(const xml::Element& deposit_ret, Context& ctx);
bool IsDeposited(std::string_view payment_id, Context& ctx);

// Links between transactions (an invoice made from a sales order or an
// estimate, a bill from a purchase order): recorded both ways from the
// request's LinkToTxnID/LinkToTxn elements, and taken back on delete.
void LinkTransactions(const xml::Element& add, xml::Element& ret, const schema::Node& ret_node, const Record& record,
                      Context& ctx);
void UnlinkTransactions(const Record& deleted, Context& ctx);

// Defines a custom field written under a name that has no definition yet.
void DefineDataExt(const std::string& owner, std::string_view name, std::string_view kind, Context& ctx);
// Moves the custom fields given inside the lines of a new transaction into
// the custom-field table (they come back from queries that ask for them).
void StoreLineDataExts(xml::Element& ret, const schema::Node& node, std::string_view kind, Context& ctx);

// The stored Ret elements of a record, with its custom fields of an owner
// appended when `owner` is not empty.
xml::Element RetWithDataExts(const Record& r, std::string_view owner, Context& ctx);

}  // namespace bp::qbhost
