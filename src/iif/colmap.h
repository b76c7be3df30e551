// The column-map type: heading id -> column of the record (0 or more), or a
// negative value when the heading is absent; empty = not created. It is a
// vector of columns that also carries a version, new whenever its columns
// may change (every way of writing moves it), so a map copied for every
// data row from its section's map can tell it is still an unchanged copy
// of that map as it stands and skip the copy.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace bp {

class ColMap {
 public:
  using value_type = int16_t;
  using size_type = std::size_t;
  using iterator = std::vector<int16_t>::iterator;
  using const_iterator = std::vector<int16_t>::const_iterator;

  ColMap() = default;
  ColMap(size_type n, int16_t column) : cols_(n, column) {}
  ColMap(std::initializer_list<int16_t> columns) : cols_(columns) {}
  ColMap(const ColMap& other) : cols_(other.cols_) {}
  ColMap(ColMap&& other) noexcept : cols_(std::move(other.cols_)) { other.Changed(); }
  ColMap& operator=(const ColMap& other) {
    if (this != &other) cols_ = other.cols_;
    Changed();
    return *this;
  }
  ColMap& operator=(ColMap&& other) noexcept {
    cols_ = std::move(other.cols_);
    Changed();
    other.Changed();
    return *this;
  }

  // ---- reading --------------------------------------------------------------
  size_type size() const { return cols_.size(); }
  bool empty() const { return cols_.empty(); }
  int16_t operator[](size_type id) const { return cols_[id]; }
  const_iterator begin() const { return cols_.begin(); }
  const_iterator end() const { return cols_.end(); }
  bool operator==(const ColMap& other) const { return cols_ == other.cols_; }

  // ---- writing: each way of reaching a column to write it changes the version
  int16_t& operator[](size_type id) {
    Changed();
    return cols_[id];
  }
  void assign(size_type n, int16_t column) {
    cols_.assign(n, column);
    Changed();
  }
  void resize(size_type n, int16_t column = 0) {
    cols_.resize(n, column);
    Changed();
  }
  void clear() {
    cols_.clear();
    Changed();
  }

  // This map = from. Nothing is copied when this map is still the unchanged
  // copy of `from` as it stands now (the usual case for the per-row maps of
  // a run of rows of one section).
  void CopyFrom(const ColMap& from) {
    if (this == &from || (copiedFrom_ == from.version_ && copiedAt_ == version_)) return;
    if (cols_.size() == from.cols_.size()) {
      if (!cols_.empty()) std::memcpy(cols_.data(), from.cols_.data(), cols_.size() * sizeof(int16_t));
    } else {
      cols_ = from.cols_;
    }
    Changed();
    copiedFrom_ = from.version_;
    copiedAt_ = version_;
  }

 private:
  // Versions are drawn from one counter, so no two states of any maps share
  // one. The maps are used from the import thread only.
  static std::uint64_t NextVersion() {
    static std::uint64_t last = 0;
    return ++last;
  }
  void Changed() { version_ = NextVersion(); }

  std::vector<int16_t> cols_;
  std::uint64_t version_ = NextVersion();
  std::uint64_t copiedFrom_ = 0;  // version of the map this one is a copy of
  std::uint64_t copiedAt_ = 0;    // this map's version when it was made that copy
};

}  // namespace bp
