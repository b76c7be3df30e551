// The host's answers: every status code the stand-in gives, with the
// severity word and the message text the real host writes. The callers of
// the host parse some of these texts, so they are kept in one table.
#pragma once

#include <string>
#include <string_view>

namespace bp::qbhost {

struct StatusInfo {
  int code;
  std::string_view severity;  // "Info", "Warn" or "Error", exactly as the host writes it
  std::string_view text;      // message template; "{1}", "{2}", "{3}" take the arguments
};

// Status codes the stand-in answers with.
namespace status {
inline constexpr int kOk = 0;
inline constexpr int kNoMatch = 1;               // a query found nothing
inline constexpr int kNotFullyCompleted = 500;   // a query named an object that does not exist
inline constexpr int kOnlineUnsupported = 438;   // Online Edition: a request it does not have
inline constexpr int kPartlyDone = 530;          // done, some elements not returned
inline constexpr int kNotInEdition = 1030;       // a query of a list the edition lacks
inline constexpr int kBadDate = 3020;            // a date the calendar does not have
inline constexpr int kBadAmount = 3040;          // an amount outside the host's range
inline constexpr int kBadPrice = 3045;           // a price or rate outside the host's range
inline constexpr int kBadQuantity = 3050;        // a quantity outside the host's range
inline constexpr int kBadPercent = 3060;         // a percentage outside the host's range
inline constexpr int kNameInUse = 3100;
inline constexpr int kNotSupported = 3110;       // a request the edition lacks (display)
inline constexpr int kNotFound = 3120;
inline constexpr int kInvalidReference = 3140;
inline constexpr int kCannotDelete = 3160;
inline constexpr int kModifyFailed = 3170;
inline constexpr int kLocked = 3175;             // locked, or (delete) already in use
inline constexpr int kSaveFailed = 3180;
inline constexpr int kStaleEditSequence = 3200;
inline constexpr int kInvalidIterator = 3210;    // an iterator id that is unknown or used up
inline constexpr int kBadValue = 3250;            // a value the element does not accept
inline constexpr int kNoPermission = 3260;
}  // namespace status

// The table row of a code; an unknown code gives a generic "Error" row.
const StatusInfo& LookupStatus(int code);

// The message of a code with its arguments put in.
std::string StatusMessage(int code, std::string_view a1 = {}, std::string_view a2 = {},
                          std::string_view a3 = {});

// 3175 texts: a locked record ("saving"/"modifying"/"deleting" as the action)
// and a delete refused because transactions use the record.
std::string LockedMessage(std::string_view action, std::string_view kind, std::string_view name);
std::string InUseMessage(std::string_view kind, std::string_view name);
std::string InUseByListsMessage(std::string_view kind, std::string_view name);

// 3140 text for a reference that names no record. Desktop: "There is an
// invalid reference to QuickBooks <kind_word> "<name>" in the <where>. ...";
// Online Edition: "Invalid reference to <list_word>: <name> in <ref_element>".
std::string InvalidReferenceMessage(bool online, std::string_view kind_word,
                                    std::string_view list_word, std::string_view name,
                                    std::string_view where, std::string_view ref_element);

}  // namespace bp::qbhost
