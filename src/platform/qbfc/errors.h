// Error numbers of the host SDK that the program reacts to. Calls of the
// object model raise them as VbError; the host stand-in raises the
// connection and session ones from its Host implementation so that every
// reaction of the session open can be driven from a test.
#pragma once

#include <string>

#include "platform/error.h"

namespace bp::qbfc::err {

inline constexpr long Hex(unsigned long v) { return static_cast<long>(static_cast<int>(v)); }

// Objects and fields.
inline constexpr long kNoSuchMember = bp::err::kObjectDoesntSupport;   // 438
inline constexpr long kCannotCreate = 429;                             // no SDK: no session manager
inline constexpr long kValueTooLong = bp::err::kValueTooLong;          // 0x80040304
inline constexpr long kNotSupported = bp::err::kElementNotSupported;   // 0x8004030B
// Sending.
inline constexpr long kCriticalMissing = Hex(0x80040400);  // a required element is missing
inline constexpr long kResponseUnreadable = Hex(0x80040401);  // the host's answer is not valid qbXML
inline constexpr long kNoOpenSession = Hex(0x80040402);    // the call needs a connection / session
inline constexpr long kOnlineConnectionLost = Hex(0x80040301);
inline constexpr long kPointer = Hex(0x80004003);          // host query on an Online Edition session
// Connection and session failures the open tells apart.
inline constexpr long kConnectorMissing = Hex(0x80040308);
inline constexpr long kConnectorMissing2 = Hex(0x8004042F);
inline constexpr long kCountryNotSupported = Hex(0x80040312);
inline constexpr long kCannotOpenCompanyFile = Hex(0x80040403);
inline constexpr long kWrongCompanyOpen = Hex(0x8004040A);
inline constexpr long kNotAuthorised = Hex(0x80040414);   // also a modal dialog, by its text
inline constexpr long kNotAuthorised2 = Hex(0x8004041A);
inline constexpr long kHostNotRunning = Hex(0x80040416);
inline constexpr long kNoCompanyOpen = Hex(0x80040417);
inline constexpr long kAccessNotGranted = Hex(0x80040418);
inline constexpr long kOnlineLogin = Hex(0x80040420);
inline constexpr long kCountryRejected = Hex(0x80040423);
inline constexpr long kReauthorise = Hex(0x80040435);

[[noreturn]] inline void Raise(long number, std::string description) {
  throw VbError(number, std::move(description));
}

[[noreturn]] inline void NoMember(std::string_view object, std::string_view member) {
  Raise(kNoSuchMember, "Object doesn't support this property or method: " + std::string(object) + "." +
                           std::string(member));
}

}  // namespace bp::qbfc::err
