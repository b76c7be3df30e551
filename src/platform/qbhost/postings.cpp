// What the host's own validation refuses before it stores a transaction:
// a receivables reference that is not an Accounts Receivable account, a
// payables reference that is not an Accounts Payable account, and an
// expense or journal line with an amount and no account to post it to.
// Stored, each would post the transaction where no ledger of its kind is kept.
#include "platform/qbhost/kinds.h"
#include "platform/qbhost/ops.h"
#include "platform/qbhost/status.h"

namespace bp::qbhost {
namespace {

struct AccountRule {
  std::string_view ref;   // the reference element
  std::string_view type;  // the AccountType it must name
  std::string_view word;  // that type in the host's words
};

constexpr AccountRule kAccountRules[] = {
    {"ARAccountRef", "AccountsReceivable", "Accounts Receivable"},
    {"APAccountRef", "AccountsPayable", "Accounts Payable"},
};

// The lines that post their amount to the account they name, and their
// name in the host's words.
struct PostingLine {
  std::string_view element;
  std::string_view word;
};

constexpr PostingLine kPostingLines[] = {
    {"ExpenseLineRet", "An expense line"},
    {"JournalDebitLine", "A journal line"},
    {"JournalCreditLine", "A journal line"},
};

const PostingLine* FindPostingLine(std::string_view element) {
  for (const PostingLine& l : kPostingLines)
    if (l.element == element) return &l;
  return nullptr;
}

std::string WrongAccountMessage(const Context& ctx, const AccountRule& rule, std::string_view name,
                                std::string_view where) {
  const std::string why = "The account \"" + std::string(name) + "\" is not an " + std::string(rule.word) + " account.";
  if (ctx.edition.online) {
    return InvalidReferenceMessage(true, "Account", "AccountList", name, where, rule.ref) + ". " + why;
  }
  return "There is an invalid reference to QuickBooks Account \"" + std::string(name) + "\" in the " +
         std::string(where) + ".  QuickBooks error message: " + why;
}

}  // namespace

void CheckPostings(const xml::Element& ret, std::string_view kind, Context& ctx) {
  const KindInfo* info = FindKind(kind);
  const std::string_view where = info ? info->where : kind;
  for (const AccountRule& rule : kAccountRules) {
    const xml::Element* ref = ret.Find(rule.ref);
    if (!ref) continue;
    const std::optional<Record> account = ctx.store.ById(ref->ChildText("ListID"));
    if (!account || CachedRet(*account, ctx).ChildText("AccountType") == rule.type) continue;
    throw Refusal{status::kInvalidReference, WrongAccountMessage(ctx, rule, account->full_name, where)};
  }
  for (const xml::Element& line : ret.children) {
    const PostingLine* posting = FindPostingLine(line.name);
    if (!posting || line.Find("AccountRef") || CentsOrZero(line.ChildText("Amount")) == 0) continue;
    throw Refusal{status::kSaveFailed,
                  StatusMessage(status::kSaveFailed, where, ret.ChildText("RefNumber"),
                                std::string(posting->word) + " with an amount (" + std::string(line.ChildText("Amount")) +
                                    ") must name the account it posts to.")};
  }
}

}  // namespace bp::qbhost
