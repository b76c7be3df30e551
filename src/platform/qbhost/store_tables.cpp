// The company file's side tables: custom-field values, query iterators and
// armed faults.
#include "platform/qbhost/stmt.h"

namespace bp::qbhost {

using detail::Stmt;

std::optional<std::string> Store::DataExt(std::string_view owner, std::string_view name,
                                          std::string_view target, std::string_view line) const {
  Stmt s(Prepare("SELECT value FROM dataext WHERE owner=? AND name=? AND target=? AND line=?"));
  s.Text(1, owner).Text(2, name).Text(3, target).Text(4, line);
  // With no matching row the value is absent, which differs from a stored empty string.
  if (!s.Step()) return std::nullopt;
  return s.Col(0);
}

void Store::SetDataExt(std::string_view owner, std::string_view name, std::string_view target,
                       std::string_view line, std::string_view value) {
  // Upserts on the four-part key, so setting the same key again replaces the value; an updated row
  // keeps its rowid.
  Stmt s(Prepare("INSERT INTO dataext(owner, name, target, line, value) VALUES(?,?,?,?,?) "
                 "ON CONFLICT(owner, name, target, line) DO UPDATE SET value = excluded.value"));
  s.Text(1, owner).Text(2, name).Text(3, target).Text(4, line).Text(5, value).Step();
}

bool Store::DeleteDataExt(std::string_view owner, std::string_view name, std::string_view target,
                          std::string_view line) {
  Stmt s(Prepare("DELETE FROM dataext WHERE owner=? AND name=? AND target=? AND line=?"));
  s.Text(1, owner).Text(2, name).Text(3, target).Text(4, line).Step();
  // sqlite3_changes reports rows changed by the connection's latest statement, so true means a
  // value existed and was removed.
  return sqlite3_changes(db_) > 0;
}

std::vector<Store::DataExtValue> Store::DataExtsOf(std::string_view target) const {
  // Rowid order keeps each value in its first-insert position, even after later updates.
  Stmt s(Prepare("SELECT owner, name, line, value FROM dataext WHERE target = ? ORDER BY rowid"));
  s.Text(1, target);
  std::vector<DataExtValue> out;
  while (s.Step()) out.push_back({s.Col(0), s.Col(1), s.Col(2), s.Col(3)});
  return out;
}

void Store::SaveIterator(std::string_view id, const std::vector<std::int64_t>& rowids) {
  std::string joined;
  for (std::int64_t r : rowids) {
    if (!joined.empty()) joined += ',';
    // Stored as comma-joined decimals: {7, 12, 30} becomes "7,12,30", and an empty list becomes
    // "".
    joined += std::to_string(r);
  }
  Stmt s(Prepare("INSERT INTO iterators(id, rowids) VALUES(?, ?) "
                 "ON CONFLICT(id) DO UPDATE SET rowids = excluded.rowids"));
  s.Text(1, id).Text(2, joined).Step();
}

std::optional<std::vector<std::int64_t>> Store::LoadIterator(std::string_view id) const {
  Stmt s(Prepare("SELECT rowids FROM iterators WHERE id = ?"));
  s.Text(1, id);
  if (!s.Step()) return std::nullopt;
  std::vector<std::int64_t> out;
  const std::string text = s.Col(0);
  std::size_t pos = 0;
  // Empty stored text yields an empty list, while a missing id yields nothing at all.
  while (pos < text.size()) {
    std::size_t comma = text.find(',', pos);
    if (comma == std::string::npos) comma = text.size();
    out.push_back(std::stoll(text.substr(pos, comma - pos)));
    // Moving past the comma, or past the end on the last number, ends the loop.
    pos = comma + 1;
  }
  return out;
}

void Store::DropIterator(std::string_view id) {
  Stmt s(Prepare("DELETE FROM iterators WHERE id = ?"));
  s.Text(1, id).Step();
}

// A chosen severity is kept with the kind ("status:Warn"), so company files
// made before severities existed read the same.
void Store::ArmFault(std::string_view kind, std::string_view target, long code, int count,
                     std::string_view severity) {
  std::string stored(kind);
  // An empty severity stores the bare kind.
  if (!severity.empty()) stored += ":" + std::string(severity);
  Stmt s(Prepare("INSERT INTO faults(kind, target, code, remaining) VALUES(?,?,?,?)"));
  s.Text(1, stored).Text(2, target).Int(3, code).Int(4, count).Step();
}

std::vector<Store::Fault> Store::Faults() const {
  // Spent faults (remaining 0) are left out; the rest come in id order.
  Stmt s(Prepare("SELECT id, kind, target, code, remaining FROM faults WHERE remaining > 0 ORDER BY id"));
  std::vector<Fault> out;
  while (s.Step()) {
    std::string kind = s.Col(1), severity;
    // The text after the first colon is the severity; without a colon the severity stays empty.
    if (const std::size_t colon = kind.find(':'); colon != std::string::npos) {
      severity = kind.substr(colon + 1);
      kind.resize(colon);
    }
    out.push_back({s.ColInt(0), std::move(kind), s.Col(2), static_cast<long>(s.ColInt(3)),
                   static_cast<int>(s.ColInt(4)), std::move(severity)});
  }
  return out;
}

void Store::SetFaultRemaining(std::int64_t id, int remaining) {
  Stmt s(Prepare("UPDATE faults SET remaining = ? WHERE id = ?"));
  // An unknown id changes no row.
  s.Int(1, remaining).Int(2, id).Step();
}

// Removes every fault, including spent ones.
void Store::ClearFaults() { Exec("DELETE FROM faults"); }

}  // namespace bp::qbhost
