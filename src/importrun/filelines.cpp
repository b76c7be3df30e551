#include "importrun/filelines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/error.h"
#include "platform/os/text.h"

namespace bp {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Position of the first byte above 0x7F; npos when the bytes are ASCII.
std::size_t FirstNonAscii(std::string_view bytes) {
  std::size_t i = 0;
#if defined(__SSE2__)
  // Sixty-four bytes a step: their top bits gathered in one mask; the step
  // that has one is looked at again eight bytes at a time below.
  for (; i + 64 <= bytes.size(); i += 64) {
    const auto* p = reinterpret_cast<const __m128i*>(bytes.data() + i);
    const __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(p), _mm_loadu_si128(p + 1)),
                                     _mm_or_si128(_mm_loadu_si128(p + 2), _mm_loadu_si128(p + 3)));
    if (_mm_movemask_epi8(any) != 0) break;
  }
#endif
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    if (word & 0x8080808080808080ULL) break;
  }
  for (; i < bytes.size(); ++i)
    if (static_cast<unsigned char>(bytes[i]) & 0x80) return i;
  return std::string_view::npos;
}

// Reads up to n bytes; a read error is the error of the file step.
std::size_t ReadSome(std::FILE* f, char* into, std::size_t n) {
  const std::size_t got = std::fread(into, 1, n, f);
  if (got < n && std::ferror(f)) throw VbError(57, "Device I/O error");
  return got;
}

}  // namespace

// The streamed file: read a piece at a time and decoded as the whole file.
struct FileLines::Reader {
  enum class Enc { kAscii, kUtf8, kCp1252 };  // kAscii: no byte above 0x7F met yet

  Reader(std::FILE* f, std::size_t w) : file(f), window(w) {}
  ~Reader() { Close(); }
  void Close() {
    if (file) std::fclose(file);
    file = nullptr;
  }

  // Reads the next piece, decoded, onto the end of the text held in
  // text[0, end), moving end past it. A UTF-8 or ASCII piece is read straight
  // into the room after the text (text's bytes past end), which grows only
  // when a piece does not fit; a Windows-1252 piece is read aside and its
  // (longer) UTF-8 copy put there. False at the end of the file.
  bool ReadInto(std::string& text, std::size_t& end) {
    if (!file) return false;
    const long at = offset;
    if (enc == Enc::kCp1252) {
      piece.resize(window);
      const std::size_t n = ReadSome(file, piece.data(), window);
      offset += static_cast<long>(n);
      if (n < window) Close();  // the end of the file: nothing more to read
      Put(text, end, text::Cp1252ToUtf8(std::string_view(piece.data(), n)));
      return n > 0;
    }
    MakeRoom(text, end, window);
    char* into = text.data() + end;
    const std::size_t n = ReadSome(file, into, window);
    offset += static_cast<long>(n);
    std::size_t keep = n;  // bytes of the piece that stay as read
    if (enc == Enc::kAscii) {
      const std::string_view bytes(into, n);
      if (const std::size_t k = FirstNonAscii(bytes); k != std::string_view::npos) {
        // A short piece is the file's last: the rest is in hand.
        const bool utf8 = n < window ? text::IsValidUtf8(bytes.substr(k)) : RestIsUtf8(at + static_cast<long>(k));
        enc = utf8 ? Enc::kUtf8 : Enc::kCp1252;
        if (utf8 && at == 0 && bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
          keep -= kUtf8Bom.size();
          std::memmove(into, into + kUtf8Bom.size(), keep);
        }
      }
    }
    if (n < window) Close();  // the end of the file: nothing more to read
    if (enc == Enc::kCp1252)
      Put(text, end, text::Cp1252ToUtf8(std::string_view(into, n)));
    else
      end += keep;
    return n > 0;
  }

  // Makes room for `more` bytes after text[0, end): at first a window and a
  // half (the half for the text kept over from the piece before), later twice
  // its size: the room seldom grows, and each growth zero-fills all of it.
  static void MakeRoom(std::string& text, std::size_t end, std::size_t more) {
    if (text.size() - end >= more) return;
    const std::size_t room = std::max({end + more, more + more / 2, 2 * text.size()});
    text.resize(end);  // only the text is copied when the buffer moves
    text.resize(room);
  }

  // Puts `decoded` at text[end] and moves end past it.
  static void Put(std::string& text, std::size_t& end, const std::string& decoded) {
    MakeRoom(text, end, decoded.size());
    std::memcpy(text.data() + end, decoded.data(), decoded.size());
    end += decoded.size();
  }

  // True when the file's bytes from `from` to its end are well-formed UTF-8
  // (read once, in pieces cut before a character's first byte).
  bool RestIsUtf8(long from) {
    std::fseek(file, from, SEEK_SET);
    std::string buf(window + 4, '\0');
    std::size_t carry = 0;
    bool ok = true;
    for (;;) {
      const std::size_t n = ReadSome(file, buf.data() + carry, window);
      const std::size_t total = carry + n;
      if (n < window) {
        ok = text::IsValidUtf8(std::string_view(buf.data(), total));
        break;
      }
      std::size_t cut = total;
      for (std::size_t k = total; k > 0 && total - k < 4;)
        if ((static_cast<unsigned char>(buf[--k]) & 0xC0) != 0x80) {
          cut = k;
          break;
        }
      if (!text::IsValidUtf8(std::string_view(buf.data(), cut))) {
        ok = false;
        break;
      }
      carry = total - cut;
      std::memmove(buf.data(), buf.data() + cut, carry);
    }
    std::clearerr(file);
    std::fseek(file, offset, SEEK_SET);
    return ok;
  }

  std::FILE* file;
  std::size_t window;        // bytes read at a time
  Enc enc = Enc::kAscii;
  long offset = 0;           // file position of the next piece
  std::string piece;         // the raw bytes of a Windows-1252 piece
};

unsigned long FileLines::NextSerial() {
  static unsigned long last = 0;
  return ++last;
}

FileLines::FileLines(std::string text, std::vector<Span> spans) : text_(std::move(text)), spans_(std::move(spans)) {}

FileLines::FileLines() = default;
FileLines::~FileLines() = default;

FileLines::FileLines(FileLines&& other) noexcept
    : text_(std::move(other.text_)),
      spans_(std::move(other.spans_)),
      first_(other.first_),
      keepFrom_(other.keepFrom_),
      cut_(other.cut_),
      end_(other.end_),
      stream_(std::move(other.stream_)),
      serial_(other.serial_) {
  other.clear();
}

FileLines& FileLines::operator=(FileLines&& other) noexcept {
  text_ = std::move(other.text_);
  spans_ = std::move(other.spans_);
  first_ = other.first_;
  keepFrom_ = other.keepFrom_;
  cut_ = other.cut_;
  end_ = other.end_;
  stream_ = std::move(other.stream_);
  serial_ = NextSerial();
  other.clear();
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

FileLines FileLines::Stream(std::FILE* file, std::size_t window) {
  FileLines lines;
  lines.stream_ = std::make_unique<Reader>(file, std::max<std::size_t>(window, 16));
  return lines;
}

void FileLines::clear() {
  text_ = std::string();
  spans_ = std::vector<Span>();
  first_ = keepFrom_ = cut_ = end_ = 0;
  stream_.reset();
  serial_ = NextSerial();
}

bool FileLines::LoadMore(std::size_t i) {
  if (!stream_) return false;
  while (i >= first_ + spans_.size()) {
    if (!stream_->file) return false;
    // The text of the lines no longer wanted goes before the next piece.
    const std::size_t held = first_ + spans_.size();
    const std::size_t drop = std::min(keepFrom_, held) - std::min(first_, held);
    if (drop > 0) {
      const std::size_t bytes = drop < spans_.size() ? spans_[drop].begin : cut_;
      std::memmove(text_.data(), text_.data() + bytes, end_ - bytes);
      end_ -= bytes;
      spans_.erase(spans_.begin(), spans_.begin() + static_cast<std::ptrdiff_t>(drop));
      for (Span& s : spans_) s.begin -= bytes, s.end -= bytes;
      cut_ -= bytes;
      first_ += drop;
    }
    stream_->ReadInto(text_, end_);
    CutLines(!stream_->file);
  }
  return true;
}

void FileLines::CutLines(bool atEnd) {
  const char* base = text_.data();
  while (cut_ < end_) {
    const void* p = std::memchr(base + cut_, '\n', end_ - cut_);
    if (!p) break;
    const std::size_t stop = static_cast<std::size_t>(static_cast<const char*>(p) - base);
    const std::size_t end = stop > cut_ && text_[stop - 1] == '\r' ? stop - 1 : stop;
    spans_.push_back({cut_, end});
    cut_ = stop + 1;
  }
  // The end of the file ends the last line; after a last LF there is none.
  if (atEnd && cut_ < end_) {
    spans_.push_back({cut_, end_});
    cut_ = end_;
  }
}

std::vector<std::string> FileLines::Strings() {
  std::vector<std::string> out;
  for (std::size_t i = first_; Load(i); ++i) out.emplace_back((*this)[i]);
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
