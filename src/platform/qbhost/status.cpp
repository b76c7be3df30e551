/*
 * Keeps one table of host status codes, each with its severity word and a message template, and
 * builds the message texts from it. LookupStatus finds a row by a linear scan. StatusMessage
 * replaces the "{1}" to "{3}" placeholders of that row's text with up to three arguments. The
 * Locked, InUse and InvalidReference helpers choose the code and arguments for texts that callers
 * parse, so their wording must match the table's templates.
 */
#include "platform/qbhost/status.h"

#include <array>

namespace bp::qbhost {
namespace {

// The texts follow the real host's wording. Several are parsed by the
// program: 3100 must hold "already in use", 3120 "cannot be found", 3140
// the "There is an invalid reference to QuickBooks <kind> "<name>"" form,
// 3175 "already in use" only for a delete of a record that transactions or
// other list records name,
// 3260 "insufficient permission".
constexpr std::array<StatusInfo, 24> kTable{{
    {0, "Info", "Status OK"},
    {1, "Info", "A query request did not find a matching object in QuickBooks"},
    {500, "Warn",
     "The query request has not been fully completed. There was a required element (\"{1}\") "
     "that could not be found in QuickBooks."},
    {438, "Error", "The request \"{1}\" is not supported by QuickBooks Online Edition."},
    {530, "Warn", "The request was processed, but some of the requested elements ({1}) could not be returned."},
    {1030, "Info", "The {1} list is not available in this edition of QuickBooks."},
    {3020, "Error", "There was an error when converting the date value \"{1}\" in the field \"{2}\"."},
    {3040, "Error", "There was an error when converting the amount \"{1}\" in the field \"{2}\"."},
    {3045, "Error", "There was an error when converting the price \"{1}\" in the field \"{2}\"."},
    {3050, "Error", "There was an error when converting the quantity \"{1}\" in the field \"{2}\"."},
    {3060, "Error", "There was an error when converting the percent \"{1}\" in the field \"{2}\"."},
    {3100, "Error", "The name \"{1}\" of the list element is already in use."},
    {3110, "Error", "The request \"{1}\" is not supported by this edition of QuickBooks."},
    {3120, "Error", "Object \"{1}\" specified in the request cannot be found."},
    {3140, "Error",
     "There is an invalid reference to QuickBooks {1} \"{2}\" in the {3}.  QuickBooks error message: "
     "Invalid argument.  The specified record does not exist in the list."},
    {3160, "Error", "Cannot delete the {1} \"{2}\": it has sub-elements that must be deleted first."},
    {3170, "Error", "There was an error when modifying a {1} \"{2}\".  QuickBooks error message: {3}"},
    {3175, "Error", "There was an error when {1} \"{2}\".  QuickBooks error message: {3}"},
    {3180, "Error", "There was an error when saving a {1} \"{2}\".  QuickBooks error message: {3}"},
    {3200, "Error", "The provided edit sequence \"{1}\" is out-of-date."},
    {3210, "Error", "The iterator \"{1}\" is not valid or has no more records."},
    {3250, "Error", "The value \"{1}\" of the element {2} is not valid."},
    {3260, "Error", "Insufficient permission level to perform this action.  {1}"},
    {-1, "Error", "{1}"},
}};

}  // namespace

std::string LockedMessage(std::string_view action, std::string_view kind, std::string_view name) {
  // The action and kind fill the 3175 "when {1}" slot, so "saving" and "Customer" give "There was
  // an error when saving a Customer "<name>".  QuickBooks error message: The record is being
  // edited...".
  return StatusMessage(status::kLocked, std::string(action) + " a " + std::string(kind), name,
                       "The record is being edited by another user and is locked.");
}

std::string InUseMessage(std::string_view kind, std::string_view name) {
  // Same code 3175 as a lock; only the third argument differs, and its "already in use" is what
  // callers look for to tell a refused delete from a lock.
  return StatusMessage(status::kLocked, "deleting a " + std::string(kind), name,
                       "This list element is already in use by transactions and cannot be deleted.");
}

std::string InUseByListsMessage(std::string_view kind, std::string_view name) {
  return StatusMessage(status::kLocked, "deleting a " + std::string(kind), name,
                       "This list element is already in use by other list elements and cannot be deleted.");
}

// `list_word` and `ref_element` are read only for the Online Edition, while `kind_word` and
// `where` are read only for the desktop text.
std::string InvalidReferenceMessage(bool online, std::string_view kind_word,
                                    std::string_view list_word, std::string_view name,
                                    std::string_view where, std::string_view ref_element) {
  if (online) {
    // The Online Edition names the list and the element that carried the reference.
    return "Invalid reference to " + std::string(list_word) + ": " + std::string(name) + " in " +
           std::string(ref_element);
  }
  // `where` fills "{3}", giving "... in the <where>.  QuickBooks error message: Invalid argument.
  // ...".
  return StatusMessage(status::kInvalidReference, kind_word, name, where);
}

const StatusInfo& LookupStatus(int code) {
  for (const StatusInfo& row : kTable) {
    if (row.code == code) return row;
  }
  // An unknown code gets the last row ("Error", "{1}"), so its message is just `a1`.
  return kTable.back();
}

std::string StatusMessage(int code, std::string_view a1, std::string_view a2, std::string_view a3) {
  const std::string_view text = LookupStatus(code).text;
  std::string out;
  // The reservation assumes each placeholder appears at most once; a longer result only grows the
  // string.
  out.reserve(text.size() + a1.size() + a2.size() + a3.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a single digit from 1 to 3 between braces counts as a placeholder, and the index check
    // keeps the closing brace inside the text. Any other brace is copied unchanged. For example,
    // "{4}" stays literal.
    if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '1' &&
        text[i + 1] <= '3') {
      const std::string_view arg = text[i + 1] == '1' ? a1 : text[i + 1] == '2' ? a2 : a3;
      out.append(arg);
      // This moves past the digit, and the loop's own increment then steps over the closing brace.
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  // Trailing blanks left by an empty last argument are not part of the host's text.
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace bp::qbhost
