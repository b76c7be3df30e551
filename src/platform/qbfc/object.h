// The objects the SDK hands out: request elements and their fields, lists
// and choices; response records and record lists. All of them are reached
// by member name, as the original code reached them through late binding:
//
//   ObjectPtr inv = set->AppendInvoiceAddRq();
//   inv->Member("CustomerRef")->FullName()->SetValue("Smith");
//   ObjectPtr line = inv->Member("ORInvoiceLineAddList")->Append()->Member("InvoiceLineAdd");
//   line->Member("Amount")->SetValue(12.5);
//
// Member names are the element names of the host's schema. Besides them:
// "<Name>List" is the list of a repeatable element (the element's own name
// works too); "OR...List" is the list of a repeatable choice, whose items
// take the name of the alternative they hold; any other "OR..." name, and a
// "...Filter" name that is no element, is the object itself (the SDK's
// grouping objects, which the qbXML text does not have); on a request, the
// request's attributes (iterator, iteratorID, metaData, requestID) are
// fields too, and on a record its attributes (report rows and columns).
// "Type" gives the kind of a request or record: its number as the value,
// its element name as the text ("CustomerAdd" is 277).
//
// An operation the object does not have, or a name that is no member,
// raises VbError 438. A member that the set's qbXML version or edition lacks
// raises 0x8004030B; a text longer than the field allows 0x80040304.
// Response records give nullptr for a member the host did not send.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/qbfc/value.h"

namespace bp::qbfc {

class Object;
using ObjectPtr = std::shared_ptr<Object>;
using RetPtr = ObjectPtr;
using HostRetPtr = ObjectPtr;

class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;

  // The element name ("InvoiceAdd", "FullName", "InvoiceLineAddList").
  virtual std::string Name() const = 0;

  // A member by name (see above).
  virtual ObjectPtr Member(std::string_view name);

  // Value objects (fields).
  virtual void SetValue(const Value& value);
  virtual void SetAsString(std::string_view text);
  virtual void SetEmpty();
  virtual Value GetValue() const;
  virtual std::string GetAsString() const;
  virtual bool IsSet() const;
  // String fields only: the maximum length in characters for the set's
  // edition, or for an edition code (0 US, 1 Online Edition, 2 CA, 3 UK,
  // 4 AU/NZ); 0 when the host gives none.
  virtual int GetMaxLength() const;
  virtual int GetMaxLengthByEdition(int edition_code) const;
  // The same question without raising: GetMaxLengthByEdition(code), or
  // GetMaxLength() when no code is given. A field without a length answers
  // `has` false with the error the raising form would give (the setters
  // ask it of every field they fill; a raised error each time is slow).
  struct MaxLengthAnswer {
    bool has = false;
    int length = 0;
    long number = 0;          // the error, when !has
    std::string description;
  };
  virtual MaxLengthAnswer AskMaxLength(const int* edition_code) const;

  // Lists: count, element by 0-based index, append a new element (or a new
  // choice of a repeatable choice), add a value (lists of values).
  virtual int Count() const;
  virtual ObjectPtr GetAt(int index) const;
  virtual ObjectPtr Append();
  virtual void Add(const Value& value);

  // Response records and record lists: the kind number of the object.
  virtual int Type() const;

  // Shorthands of the reference members.
  ObjectPtr ListID() { return Member("ListID"); }
  ObjectPtr FullName() { return Member("FullName"); }

 protected:
  [[noreturn]] void Unsupported(std::string_view operation) const;
};

// The edition of an edition code of GetMaxLengthByEdition; raises 5 for an
// unknown code.
schema::Edition EditionOfCode(int edition_code);

}  // namespace bp::qbfc
