// The registry calls over the hives.
#include "platform/registry/registry.h"

#include "platform/os/os.h"
#include "platform/registry/state.h"
#include "platform/registry/store.h"

namespace bp::reg {

using detail::ChangeHive;
using detail::FindKey;
using detail::Key;
using detail::ReadHive;

namespace {

// A key is one line of the hive's file: its names hold no control characters.
bool PrintableKeyPath(const std::string& keyPath) {
  // Each byte is read as unsigned, so bytes of 0x80 and above (pieces of UTF-8 names) pass and
  // only 0x00 to 0x1F and DEL fail; for example "A\tB" gives false.
  for (const char ch : keyPath) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x20 || b == 0x7F) return false;
  }
  return true;
}

}  // namespace

// ReadHive reads the file again when it changed, so a key written by another process is seen here.
bool KeyExists(Hive hive, const std::string& keyPath) { return FindKey(ReadHive(hive), keyPath) != nullptr; }

long CreateKey(Hive hive, const std::string& keyPath) {
  // This is checked before ChangeHive runs, so a bad name never creates the folder, takes the lock
  // or touches the file.
  if (!PrintableKeyPath(keyPath)) return kInvalidParameter;
  return ChangeHive(hive, [&](Key& root) {
    // Returning false tells ChangeHive there is nothing to save, so an existing key still answers
    // kSuccess without a write of its own.
    if (FindKey(root, keyPath)) return false;
    detail::MakeKey(root, keyPath);
    return true;
  });
}

long QueryValue(Hive hive, const std::string& keyPath, const std::string& name, Value& out) {
  // `out` is reset first, so every kNotFound answer leaves it with type kNone.
  out = Value{};
  Key* key = FindKey(ReadHive(hive), keyPath);
  const Value* v = key ? key->FindValue(name) : nullptr;
  if (!v) return kNotFound;
  out = *v;
  return kSuccess;
}

long SetValue(Hive hive, const std::string& keyPath, const std::string& name, const Value& value) {
  if (!PrintableKeyPath(keyPath)) return kInvalidParameter;
  return ChangeHive(hive, [&](Key& root) {
    // MakeKey creates any missing parents, so this cannot miss a key. Returning true saves the
    // hive even when the new value equals the old one.
    detail::MakeKey(root, keyPath).SetValue(name, value);
    return true;
  });
}

long DeleteValue(Hive hive, const std::string& keyPath, const std::string& name) {
  // The cheap read-only check lets a missing key answer kNotFound without creating the folder or
  // taking the write lock.
  if (!KeyExists(hive, keyPath)) return kNotFound;
  bool deleted = false;
  const long status = ChangeHive(
      hive,
      [&](Key& root) {
        // The key is looked up again under the lock because another process may have removed it
        // since the check above. That case ends as kNotFound through `deleted`.
        Key* key = FindKey(root, keyPath);
        return key && key->RemoveValue(name);
      },
      &deleted);
  // A failed write (kAccessDenied) is reported instead of the delete's own outcome.
  if (status != kSuccess) return status;
  return deleted ? kSuccess : kNotFound;
}

namespace {

// Deletes the key at parent\sub; `tree` allows subkeys below it.
long RemoveKey(Hive hive, const std::string& parentPath, const std::string& sub, bool tree) {
  // A `sub` made only of separators, such as "\\", splits to no names, and pieces.back() below
  // would then have nothing to read. Refusing it also keeps the parent itself from being deleted.
  if (detail::SplitKeyPath(sub).empty()) return kAccessDenied;  // never the parent itself
  long status = kNotFound;
  const long written = ChangeHive(hive, [&](Key& root) {
    Key* parent = FindKey(root, parentPath);
    const auto pieces = detail::SplitKeyPath(sub);
    // `sub` may hold several names. For parent "A" and sub "B\C", this walks to A\B and the key
    // removed is C.
    for (std::size_t i = 0; parent && i + 1 < pieces.size(); ++i) parent = parent->FindSubkey(pieces[i]);
    Key* victim = parent ? parent->FindSubkey(pieces.back()) : nullptr;
    if (!victim) return false;
    if (!tree && !victim->subkeys.empty()) {
      status = kAccessDenied;
      return false;
    }
    // RemoveSubkey moves the remaining siblings, so `parent` and `victim` must not be used after
    // this line.
    parent->RemoveSubkey(pieces.back());
    status = kSuccess;
    return true;
  });
  // A failure of ChangeHive itself wins; otherwise the status set inside the change is returned.
  return written != kSuccess ? written : status;
}

}  // namespace

long DeleteKey(Hive hive, const std::string& parentPath, const std::string& subkey) {
  return RemoveKey(hive, parentPath, subkey, false);
}

long DeleteKeyTree(Hive hive, const std::string& keyPath) {
  // For "A\B\C" the pieces are A, B and C. The parent path becomes "A\B\" (the trailing separator
  // is ignored) and C is removed.
  auto pieces = detail::SplitKeyPath(keyPath);
  if (pieces.empty()) return kAccessDenied;  // the hive's root stays
  const std::string last = pieces.back();
  pieces.pop_back();
  std::string parent;
  for (const auto& p : pieces) parent += p + "\\";
  return RemoveKey(hive, parent, last, true);
}

long EnumValues(Hive hive, const std::string& keyPath, std::vector<std::string>& names) {
  names.clear();
  Key* key = FindKey(ReadHive(hive), keyPath);
  if (!key) return kNotFound;
  for (const auto& v : key->values) names.push_back(v.first);
  return kSuccess;
}

long EnumSubkeys(Hive hive, const std::string& keyPath, std::vector<std::string>& names) {
  names.clear();
  Key* key = FindKey(ReadHive(hive), keyPath);
  if (!key) return kNotFound;
  for (const auto& k : key->subkeys) names.push_back(k.name);
  return kSuccess;
}

// ---- regional settings -----------------------------------------------------

namespace {

std::string InternationalText(const char* name) {
  Value v;
  // The status is ignored. A missing value leaves `v` as kNone, and that, like any non-text type,
  // gives "".
  QueryValue(Hive::kUser, "Control Panel\\International", name, v);
  return v.type == ValueType::kSz ? v.data : std::string();
}

}  // namespace

std::string RegionalCountry() { return InternationalText("sCountry"); }
std::string RegionalShortDate() { return InternationalText("sShortDate"); }
DateOrder ShortDateOrder() {
  detail::DateOrderCache& c = detail::gDateOrder;
  const auto now = os::Now();
  // The generation is read before any refresh, so a change of the file by another process is
  // caught only by the time test below.
  const unsigned long generation = detail::gHives[static_cast<int>(Hive::kUser)].generation;
  // `now >= c.readAt` makes a clock that went backwards force a re-read. With the 100 ms recheck,
  // a read at t and a call at t+50 ms with the same generation return the kept order.
  if (c.valid && c.generation == generation && now >= c.readAt && now - c.readAt < detail::kDateOrderRecheck)
    return c.order;
  c.order = DateOrderOf(RegionalShortDate());
  // The generation is read again because RegionalShortDate goes through ReadHive, which may have
  // reloaded the hive and moved it. Storing the later number avoids a needless second read next
  // time.
  c.generation = detail::gHives[static_cast<int>(Hive::kUser)].generation;
  c.readAt = now;
  c.valid = true;
  return c.order;
}

DateOrder DateOrderOf(const std::string& shortDateForm) {
  // The first of the letters decides, in either case: "dd/MM/yyyy" gives day first, "yyyy-MM-dd"
  // year first and "M/d/yyyy" month first.
  for (const char c : shortDateForm) {
    if (c == 'd' || c == 'D') return DateOrder::kDayMonthYear;
    if (c == 'M' || c == 'm') return DateOrder::kMonthDayYear;
    if (c == 'y' || c == 'Y') return DateOrder::kYearMonthDay;
  }
  // A form with no d, m or y is read as month first. This includes the empty string returned for a
  // missing value.
  return DateOrder::kMonthDayYear;
}

}  // namespace bp::reg
