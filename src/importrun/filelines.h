// The lines of an input file, held once: the decoded text in one buffer and,
// per line, where it starts and ends in it (its line end left out). Either
// the whole text is held, or (a CR LF file read by the reader) only a window
// of it: the lines from the oldest one still wanted to the furthest one
// asked for, read from the file in pieces as they are asked for.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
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

  FileLines();
  FileLines(std::string text, std::vector<Span> spans);
  FileLines(FileLines&&) noexcept;
  FileLines& operator=(FileLines&&) noexcept;
  ~FileLines();
  // Lines given one by one (tests and callers that build a file in memory).
  FileLines& operator=(const std::vector<std::string>& lines);

  // A CR LF file (UTF-8 or Windows-1252, no UTF-16 mark) read `window` bytes
  // at a time, its lines split at LF with one CR before it dropped. The file
  // is taken over (closed once read to its end, or with the lines). The
  // text is decoded as the whole file would be: at the first non-ASCII byte
  // the rest of the file is checked once for UTF-8 (a leading BOM dropped),
  // anything else is Windows-1252; the ASCII text before it reads the same
  // either way.
  static FileLines Stream(std::FILE* file, std::size_t window);

  // Changes whenever the lines change (a view kept from them is stale once
  // it differs).
  unsigned long Serial() const { return serial_; }

  // True when line i exists (reading on until it is held or the file ends).
  bool Load(std::size_t i) {
    if (i < first_ + spans_.size()) return i >= first_;
    return i >= first_ && LoadMore(i);
  }
  // True when line i is held now (no reading).
  bool Holds(std::size_t i) const { return i >= first_ && i < first_ + spans_.size(); }
  // Lines before i are no longer wanted (a streamed file lets their text go).
  void Release(std::size_t i) {
    if (stream_ && i > keepFrom_) keepFrom_ = i;
  }

  // Lines held (the whole file unless it is streamed).
  std::size_t size() const { return first_ + spans_.size(); }
  bool empty() const { return size() == 0; }
  // Line i; it must be held (see Load and Holds).
  std::string_view operator[](std::size_t i) const {
    const Span& s = spans_[i - first_];
    return std::string_view(text_).substr(s.begin, s.end - s.begin);
  }
  void clear();
  // The lines as separate texts (tests; a streamed file is read to its end).
  std::vector<std::string> Strings();

 private:
  struct Reader;  // the streamed file and its decoding
  bool LoadMore(std::size_t i);
  // Cuts the complete lines of text_[0, end_) from cut_ on; at the file's
  // end (atEnd) the text after the last line end is the last line.
  void CutLines(bool atEnd);

  // The text; a streamed file's buffer, whose text ends at end_ (the bytes
  // after it are room for the next piece).
  std::string text_;
  std::vector<Span> spans_;
  std::size_t first_ = 0;     // index of the line spans_[0] describes
  std::size_t keepFrom_ = 0;  // first line still wanted (streamed file)
  std::size_t cut_ = 0;       // text_ up to here is cut into lines
  std::size_t end_ = 0;       // end of a streamed file's text in text_
  std::unique_ptr<Reader> stream_;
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
