#include "importrun/filelines.h"

#include <cstring>

namespace bp {

unsigned long FileLines::NextSerial() {
  static unsigned long last = 0;
  return ++last;
}

FileLines::FileLines(std::string text, std::vector<Span> spans) : text_(std::move(text)), spans_(std::move(spans)) {}

FileLines::FileLines(FileLines&& other) noexcept
    : text_(std::move(other.text_)), spans_(std::move(other.spans_)), serial_(other.serial_) {
  other.serial_ = NextSerial();
}

FileLines& FileLines::operator=(FileLines&& other) noexcept {
  text_ = std::move(other.text_);
  spans_ = std::move(other.spans_);
  serial_ = NextSerial();
  other.serial_ = NextSerial();
  return *this;
}

FileLines& FileLines::operator=(const std::vector<std::string>& lines) {
  clear();
  std::size_t total = 0;
  for (const std::string& l : lines) total += l.size();
  text_.reserve(total);
  spans_.reserve(lines.size());
  for (const std::string& l : lines) {
    spans_.push_back({text_.size(), text_.size() + l.size()});
    text_ += l;
  }
  return *this;
}

void FileLines::clear() {
  text_ = std::string();
  spans_ = std::vector<Span>();
  serial_ = NextSerial();
}

std::vector<std::string> FileLines::Strings() const {
  std::vector<std::string> out;
  out.reserve(size());
  for (std::size_t i = 0; i < size(); ++i) out.emplace_back((*this)[i]);
  return out;
}

namespace {

// Where the next line end at or after `from` is; npos when none is left.
std::size_t NextEnd(const std::string& text, std::size_t from, const std::string& separator) {
  if (from >= text.size()) return std::string::npos;
  const char* base = text.data();
  const std::size_t n = text.size() - from;
  if (!separator.empty()) {
    const char c = separator == "\r\n" ? '\n' : separator[0];
    const void* p = std::memchr(base + from, c, n);
    return p ? static_cast<std::size_t>(static_cast<const char*>(p) - base) : std::string::npos;
  }
  return text.find_first_of("\r\n", from);
}

}  // namespace

FileLines SplitIntoLines(std::string text, const std::string& separator) {
  const bool crlf = separator == "\r\n";
  // Counted first, so the list of lines is made once at its size.
  std::size_t count = 1;
  for (std::size_t at = NextEnd(text, 0, separator); at != std::string::npos; at = NextEnd(text, at + 1, separator))
    ++count;
  std::vector<FileLines::Span> spans;
  spans.reserve(count);
  std::size_t start = 0;
  for (;;) {
    const std::size_t stop = NextEnd(text, start, separator);
    if (stop == std::string::npos) {
      // The end of the text ends the last line; after a last CR LF file's
      // LF there is no further line.
      if (!crlf || start < text.size()) spans.push_back({start, text.size()});
      break;
    }
    std::size_t end = stop;
    if (crlf && end > start && text[end - 1] == '\r') --end;
    spans.push_back({start, end});
    start = stop + 1;
  }
  return FileLines(std::move(text), std::move(spans));
}

}  // namespace bp
