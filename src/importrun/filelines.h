// The lines of an input file, held once: the decoded text in one buffer and,
// per line, where it starts and ends in it (its line end left out).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bp {

class FileLines {
 public:
  struct Span {
    std::size_t begin;  // first byte of the line
    std::size_t end;    // one past its last byte
  };

  FileLines() = default;
  FileLines(std::string text, std::vector<Span> spans);
  FileLines(FileLines&&) noexcept;
  FileLines& operator=(FileLines&&) noexcept;
  // Lines given one by one (tests and callers that build a file in memory).
  FileLines& operator=(const std::vector<std::string>& lines);

  // Changes whenever the lines change (a view kept from them is stale once
  // it differs).
  unsigned long Serial() const { return serial_; }

  std::size_t size() const { return spans_.size(); }
  bool empty() const { return spans_.empty(); }
  std::string_view operator[](std::size_t i) const {
    return std::string_view(text_).substr(spans_[i].begin, spans_[i].end - spans_[i].begin);
  }
  void clear();
  // The lines as separate texts (tests).
  std::vector<std::string> Strings() const;

 private:
  std::string text_;
  std::vector<Span> spans_;
  unsigned long serial_ = NextSerial();
  static unsigned long NextSerial();
};

// The lines of decoded text as the reader hands them on.
//   "\r\n": split at every LF, one CR before it dropped; the end of the text
//           ends the last line (no empty line after a last LF).
//   "\r", "\n": split at that character; a text ending with it gives one
//           last empty line.
//   "": split at every CR and every LF, the same way.
FileLines SplitIntoLines(std::string text, const std::string& separator);

}  // namespace bp
