// The record type: one text per column, column 0 holding the record type.
// It is a vector of strings that also remembers how far its slots may hold
// text (every way of writing a slot moves that mark), so a new split of a
// line empties only the slots written since the last split instead of
// testing every one of the 201 slots for every line read.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace bp {

class Record {
 public:
  using value_type = std::string;
  using size_type = std::size_t;
  using iterator = std::vector<std::string>::iterator;
  using const_iterator = std::vector<std::string>::const_iterator;

  Record() = default;
  explicit Record(size_type n) : slots_(n) {}
  Record(size_type n, const std::string& text) : slots_(n, text), held_(text.empty() ? 0 : n) {}
  Record(std::initializer_list<std::string> texts) : slots_(texts), held_(slots_.size()) {}
  template <class It>
  Record(It first, It last) : slots_(first, last), held_(slots_.size()) {}
  explicit Record(std::vector<std::string> texts) : slots_(std::move(texts)), held_(slots_.size()) {}

  // ---- reading --------------------------------------------------------------
  size_type size() const { return slots_.size(); }
  bool empty() const { return slots_.empty(); }
  const std::string& operator[](size_type i) const { return slots_[i]; }
  const std::string& at(size_type i) const { return slots_.at(i); }
  const std::string& front() const { return slots_.front(); }
  const std::string& back() const { return slots_.back(); }
  const std::string* data() const { return slots_.data(); }
  const_iterator begin() const { return slots_.begin(); }
  const_iterator end() const { return slots_.end(); }
  bool operator==(const Record& other) const { return slots_ == other.slots_; }

  // ---- writing: every slot handed out for writing is marked -----------------
  std::string& operator[](size_type i) {
    Mark(i);
    return slots_[i];
  }
  std::string& at(size_type i) {
    std::string& slot = slots_.at(i);
    Mark(i);
    return slot;
  }
  std::string& front() { return (*this)[0]; }
  std::string& back() { return (*this)[slots_.size() - 1]; }
  std::string* data() { return MarkAll().slots_.data(); }
  iterator begin() { return MarkAll().slots_.begin(); }
  iterator end() { return MarkAll().slots_.end(); }

  void resize(size_type n) {
    slots_.resize(n);
    held_ = std::min(held_, n);
  }
  void resize(size_type n, const std::string& text) {
    const size_type was = slots_.size();
    slots_.resize(n, text);
    held_ = text.empty() || n <= was ? std::min(held_, n) : n;
  }
  void assign(size_type n, const std::string& text) {
    slots_.assign(n, text);
    held_ = text.empty() ? 0 : n;
  }
  template <class It>
  void assign(It first, It last) {
    slots_.assign(first, last);
    held_ = slots_.size();
  }
  void clear() {
    slots_.clear();
    held_ = 0;
  }
  void push_back(std::string text) {
    slots_.push_back(std::move(text));
    held_ = slots_.size();
  }
  void swap(Record& other) noexcept {
    slots_.swap(other.slots_);
    std::swap(held_, other.held_);
  }
  friend void swap(Record& a, Record& b) noexcept { a.swap(b); }

  // ---- for the splitter ----------------------------------------------------
  // Slots at or past this index are empty.
  size_type HeldTo() const { return std::min(held_, slots_.size()); }
  // The slots for writing in bulk; the writer then says how far they hold
  // text through SetHeldTo.
  std::string* Slots() { return slots_.data(); }
  void SetHeldTo(size_type n) { held_ = n; }

 private:
  void Mark(size_type i) {
    if (i >= held_) held_ = i + 1;
  }
  Record& MarkAll() {
    held_ = slots_.size();
    return *this;
  }

  std::vector<std::string> slots_;
  size_type held_ = 0;  // slots [held_, size) are empty
};

}  // namespace bp
