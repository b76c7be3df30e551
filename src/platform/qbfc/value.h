// A value as the SDK's field objects take and give it: empty, text, number,
// truth value or date (the runtime's Date, days since 1899-12-30).
#pragma once

#include <string>
#include <string_view>

#include "platform/qbfc/schema.h"

namespace bp::qbfc {

class Value {
 public:
  enum class Kind { kEmpty, kText, kNumber, kBool, kDate };

  Value() = default;
  Value(std::string text) : kind_(Kind::kText), text_(std::move(text)) {}
  Value(std::string_view text) : kind_(Kind::kText), text_(text) {}
  Value(const char* text) : kind_(Kind::kText), text_(text) {}
  Value(double number) : kind_(Kind::kNumber), number_(number) {}
  Value(int number) : kind_(Kind::kNumber), number_(number) {}
  Value(long number) : kind_(Kind::kNumber), number_(static_cast<double>(number)) {}
  Value(bool b) : kind_(Kind::kBool), number_(b ? 1 : 0) {}
  static Value Date(double vb_date) {
    Value v;
    v.kind_ = Kind::kDate;
    v.number_ = vb_date;
    return v;
  }

  Kind kind() const { return kind_; }
  bool IsEmpty() const { return kind_ == Kind::kEmpty; }
  const std::string& Text() const { return text_; }  // kText only
  double Number() const { return number_; }          // kNumber, kDate; 1/0 for kBool
  bool Bool() const { return number_ != 0; }

  // The value as the runtime writes it: text as is, numbers as CStr,
  // True/False, dates as m/d/yyyy (with the time when it has one).
  std::string ToString() const;

  bool operator==(const Value& o) const {
    return kind_ == o.kind_ && text_ == o.text_ && number_ == o.number_;
  }

 private:
  Kind kind_ = Kind::kEmpty;
  std::string text_;
  double number_ = 0;
};

// The wire text (qbXML) of a value for a field of the given type. Throws
// VbError 13 when the value cannot be converted, 5 when an enumerated value
// is not one of `enum_values`.
std::string ToWire(schema::ValueType type, const Value& value,
                   std::span<const char* const> enum_values, std::string_view field);

// The value of wire text read back: numbers for amounts, prices, quantities,
// percentages, integers and enumerations (their position in `enum_values`),
// truth values for Booleans, dates for dates, text for everything else.
Value FromWire(schema::ValueType type, std::string_view text, std::span<const char* const> enum_values);

}  // namespace bp::qbfc
