// The error pair that platform calls raise: a number and a description,
// as the original runtime's Err object carried them. Routines catch it in
// their own handler and report "<Label> Err=<n> <desc>".
#pragma once

#include <stdexcept>
#include <string>

namespace bp {

class VbError : public std::runtime_error {
 public:
  VbError(long number, std::string description)
      : std::runtime_error(description), number_(number), description_(std::move(description)) {}

  long Number() const { return number_; }
  const std::string& Description() const { return description_; }

 private:
  long number_;
  std::string description_;
};

// Error numbers the platform layers raise and the routines test for.
namespace err {
inline constexpr long kObjectDoesntSupport = 438;          // member the object does not have
inline constexpr long kFileNotFound = 53;
inline constexpr long kPathNotFound = 76;
inline constexpr long kPermissionDenied = 70;
inline constexpr long kSubscriptOutOfRange = 9;
inline constexpr long kTypeMismatch = 13;
inline constexpr long kInvalidProcedureCall = 5;
inline constexpr long kValueTooLong = -2147220732;         // 0x80040304
inline constexpr long kElementNotSupported = -2147220725;  // 0x8004030B
}  // namespace err

}  // namespace bp
