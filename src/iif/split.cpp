#include "iif/split.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "iif/record.h"
#include "iif/window.h"
#include "runtime/debuglog.h"
#include "runtime/messages.h"
#include "runtime/state.h"

namespace bp {

bool gSplitQuietFault = false;

namespace {

const char* kPromptStop = "Hit YES to continue, NO to terminate, Cancel to STOP Import";

[[noreturn]] void SubscriptError() { throw VbError(9, "Subscript out of range"); }

// Where the next delimiter is at or after `from`; npos when there is none.
// An empty delimiter is never found (the rest of the line is one field).
[[gnu::always_inline]] inline size_t FindDelim(std::string_view line, std::string_view delim, size_t from) {
  if (delim.empty() || from >= line.size()) return std::string_view::npos;
  if (delim.size() == 1) {
#if defined(__SSE2__)
    // Sixteen bytes compared at once; the few bytes after the last whole
    // block one at a time (nothing is read past the line's end).
    const __m128i needle = _mm_set1_epi8(delim[0]);
    size_t i = from;
    for (; i + 16 <= line.size(); i += 16) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + i));
      const unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, needle)));
      if (hits != 0) return i + static_cast<size_t>(__builtin_ctz(hits));
    }
    for (; i < line.size(); ++i)
      if (line[i] == delim[0]) return i;
    return std::string_view::npos;
#else
    // Fields are mostly short: a few bytes are looked at in place before
    // the library search takes over.
    const size_t near = std::min(line.size(), from + 16);
    for (size_t i = from; i < near; ++i)
      if (line[i] == delim[0]) return i;
    if (near == line.size()) return std::string_view::npos;
    const void* p = std::memchr(line.data() + near, delim[0], line.size() - near);
    return p ? static_cast<size_t>(static_cast<const char*>(p) - line.data()) : std::string_view::npos;
#endif
  }
  return line.find(delim, from);
}

#if defined(__SSE2__)
// Bit k set where p[k] is the delimiter d, for the bytes of [p, stop) up to
// 64 of them. Nothing outside the line [start, stop) is read: the last
// bytes of a block that does not end on sixteen are taken from the sixteen
// bytes that end at `stop` when the line is that long, else one by one.
[[gnu::always_inline]] inline uint64_t DelimMask(const char* p, const char* stop, const char* start, __m128i needle,
                                                 char d) {
  auto bits = [&](const char* at) {
    return static_cast<uint64_t>(static_cast<unsigned>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), needle))));
  };
  const size_t left = static_cast<size_t>(stop - p);
  if (left >= 64) return bits(p) | bits(p + 16) << 16 | bits(p + 32) << 32 | bits(p + 48) << 48;
  uint64_t m = 0;
  size_t k = 0;
  for (; k + 16 <= left; k += 16) m |= bits(p + k) << k;
  const size_t r = left - k;  // 0..15 bytes left
  if (r == 0) return m;
  if (stop - start >= 16) return m | (bits(stop - 16) >> (16 - r)) << k;
  for (size_t j = k; j < left; ++j) m |= static_cast<uint64_t>(p[j] == d) << j;
  return m;
}
#endif

// Empties slots [from, end). Only the slots the record says may hold text
// are looked at (a record of 201 slots mostly holds a dozen or so); after
// it, the record holds text below `from` at most. A fuzzing build leaves
// the loop out of the coverage feedback: it follows the last line's
// length, not the input's paths.
#if defined(__clang__)
__attribute__((no_sanitize("coverage")))
#endif
void EmptySlots(Record& fields, size_t from = 0) {
  const size_t to = fields.HeldTo();
  std::string* const f = fields.Slots();
  for (size_t i = from; i < to; ++i) f[i].clear();
  fields.SetHeldTo(from);
}

// Copies n bytes (at most 16) without a library call: two overlapping
// words cover the bytes, so no byte outside [0, n) is read or written.
[[gnu::always_inline]] inline void CopyShort(char* to, const char* from, size_t n) {
  if (n >= 8) {
    uint64_t head, tail;
    std::memcpy(&head, from, 8);
    std::memcpy(&tail, from + n - 8, 8);
    std::memcpy(to, &head, 8);
    std::memcpy(to + n - 8, &tail, 8);
  } else if (n >= 4) {
    uint32_t head, tail;
    std::memcpy(&head, from, 4);
    std::memcpy(&tail, from + n - 4, 4);
    std::memcpy(to, &head, 4);
    std::memcpy(to + n - 4, &tail, 4);
  } else if (n > 0) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}

// slot = text, the slot's room reused. A short text no longer than what
// the slot holds (a column of like rows, the usual case) shortens the slot
// and is copied in place; any other goes through the string's own copy.
[[gnu::always_inline]] inline void Store(std::string& slot, std::string_view text) {
  const size_t n = text.size();
  if (n <= 16 && n <= slot.size()) {
    slot.erase(n);  // only shortens: no fill path to compile in
    CopyShort(slot.data(), text.data(), n);
    return;
  }
  slot.clear();
  slot.append(text.data(), n);
}

// Drops the spreadsheet quotes of a tab-split field (already trimmed).
void StripQuotes(std::string& f) {
  if (f.empty() || f[0] != '"') return;
  std::string out;
  out.reserve(f.size());
  for (size_t i = 1; i < f.size(); ++i) {
    out.push_back(f[i]);
    if (f[i] == '"' && i + 1 < f.size() && f[i + 1] == '"') ++i;  // a pair stands for one quote
  }
  f = Trim(out);
  if (!f.empty() && f.back() == '"') {
    f.pop_back();
    f = Trim(f);
  }
}

// The main window's status line gets "Import Stopped (121) " in front.
void MarkImportStopped() {
  IifWindow& w = Window();
  w.SetCaption("frmMain", "lblMsg", "Import Stopped (121) " + w.Caption("frmMain", "lblMsg"));
}

// Reports a CSV line the splitter could not read to its end.
void ReportCsvLine(const std::string& severity, const std::string& message) {
  if (gSplitQuiet) {  // reported at the line's own record
    gSplitQuietFault = true;
    return;
  }
  gMsg = message;
  DoErrorsNoReturn(gMsg, severity + "\t" + std::to_string(gRecNo) + "\t\t" + gMsg, kPromptStop, mb::YesNoCancel,
                   ans::No);
  if (gMsgAnswer == ans::Cancel) MarkImportStopped();
}

void ReportFailure(const char* label, const VbError& e) {
  gErrNumber = e.Number();
  gErrDesc = e.Description();
  if (gSplitQuiet) {  // reported at the line's own record
    gSplitQuietFault = true;
    return;
  }
  gMsg = std::string(label) + std::to_string(e.Number()) + " " + e.Description();
  DoErrorsWithRec(gMsg, "CRITICAL", kPromptContinue, mb::YesNo, ans::No);
}

}  // namespace

bool ParseIt(std::string_view line, Record& fields, std::string_view delim, int first, bool grow) {
  try {
    // Slots are written in bulk below and the record told how far they hold
    // text at the end; a split that stops early leaves every slot counted.
    struct HeldBound {
      Record& r;
      bool set = false;
      ~HeldBound() {
        if (!set) r.SetHeldTo(r.size());
      }
    } held{fields};
    if (fields.empty()) fields.resize(101);
    if (first < 0) {
      EmptySlots(fields);
      SubscriptError();
    }
    // Slots before `first` and after the last field are emptied; the others
    // are overwritten.
    for (size_t i = 0; i < static_cast<size_t>(first) && i < fields.size(); ++i) fields[i].clear();
    bool grown = false;
    // The bound, the slots and their count are kept in locals while the
    // line is cut (a global or the vector read back after every copy would
    // be loaded from memory again); the bound goes out before any failure.
    size_t ub = static_cast<size_t>(first);
    std::string* slots = fields.Slots();  // written in bulk: the bound is set after the split
    size_t count = fields.size();
    const char* const text0 = line.data();
    const size_t length = line.size();
    // The bound goes out before the record grows or fails (a full record
    // without growth allowed is Subscript out of range).
    auto room = [&]() {
      gRecFieldsUB = static_cast<int>(ub);
      if (!grow || grown) SubscriptError();
      fields.resize(count + 2);
      grown = true;
      slots = fields.Slots();
      count = fields.size();
      if (ub >= count) SubscriptError();
    };
    if (delim.size() == 1) {
      // One delimiter byte (the usual tab): the line is walked once through
      // pointers, the byte and its sixteen-byte pattern set up once per line.
      const char d = delim[0];
      const char* const stop = text0 + length;
      const char* s = text0;
#if defined(__SSE2__)
      // The byte repeated through a 32-bit word and that word through the
      // register (a byte broadcast is stored and read back as a word,
      // which stalls once per line).
      const __m128i needle =
          _mm_set1_epi32(static_cast<int>(0x01010101u * static_cast<unsigned char>(d)));
      // The delimiters of 64 bytes at a time are found as one bit mask, and
      // each field's end is its lowest bit: no branch on where in a block a
      // field ends, which varies from field to field.
      const char* block = text0;
      uint64_t hits = DelimMask(block, stop, text0, needle, d);
#endif
      for (;;) {
        const char* q;
#if defined(__SSE2__)
        while (hits == 0) {
          if (stop - block <= 64) break;  // the last block was the line's end
          block += 64;
          hits = DelimMask(block, stop, text0, needle, d);
        }
        if (hits != 0) {
          q = block + __builtin_ctzll(hits);
          hits &= hits - 1;
        } else {
          q = stop;
        }
#else
        q = s;
        while (q != stop && *q != d) ++q;
#endif
        if (ub >= count) room();
        // Blanks off both ends; the quote test reads the piece, not the slot.
        const char* b = s;
        const char* z = q;
        while (b != z && *b == ' ') ++b;
        while (z != b && z[-1] == ' ') --z;
        Store(slots[ub], std::string_view(b, static_cast<size_t>(z - b)));
        if (b != z && *b == '"') {
          gRecFieldsUB = static_cast<int>(ub);
          StripQuotes(slots[ub]);
        }
        if (q == stop) break;
        ++ub;
        s = q + 1;
      }
      gRecFieldsUB = static_cast<int>(ub);
      EmptySlots(fields, ub + 1);
      held.set = true;
      return true;
    }
    size_t start = 0;
    for (;;) {
      const size_t p = FindDelim(line, delim, start);
      const size_t end = p == std::string_view::npos ? length : p;
      if (ub >= count) room();
      // The quote test reads the piece, not the slot just written (its
      // length would be read back from memory right after the copy).
      const std::string_view text = TrimBlanks(std::string_view(text0 + start, end - start));
      Store(slots[ub], text);
      if (!text.empty() && text[0] == '"') {
        gRecFieldsUB = static_cast<int>(ub);
        StripQuotes(slots[ub]);
      }
      if (p == std::string_view::npos) break;
      ++ub;
      start = p + delim.size();
    }
    gRecFieldsUB = static_cast<int>(ub);
    EmptySlots(fields, ub + 1);
    held.set = true;
    return true;
  } catch (const VbError& e) {
    // The fields stored so far stay; the bound never points past the array.
    if (gRecFieldsUB >= static_cast<int>(fields.size())) gRecFieldsUB = static_cast<int>(fields.size()) - 1;
    ReportFailure("Parse it err=", e);
    return false;
  }
}

bool ParseCSV(std::string_view line, Record& fields, std::string_view delim, bool grow, int initialLast, bool trim,
              int first) {
  int index = first;
  try {
    if (DebugOn(5)) FnDebug("Parse CSV Entered pDLM=" + std::string(delim), 5);
    if (grow) fields.assign(static_cast<size_t>(initialLast < 0 ? 0 : initialLast + 1), std::string());
    if (first < 0) SubscriptError();
    auto store = [&](std::string_view text) {
      if (static_cast<size_t>(index) >= fields.size()) {
        if (!grow) SubscriptError();
        fields.resize(static_cast<size_t>(index) + 11);
      }
      if (trim) text = TrimBlanks(text);
      fields[static_cast<size_t>(index)].assign(text.data(), text.size());
      ++index;
    };
    const size_t n = line.size();
    size_t i = 0;
    std::string quoted;
    while (i < n) {
      if (line[i] != '"') {  // an unquoted field runs to the next delimiter
        size_t p = FindDelim(line, delim, i);
        store(line.substr(i, p == std::string_view::npos ? std::string_view::npos : p - i));
        if (p == std::string_view::npos) break;
        i = p + delim.size();
        continue;
      }
      size_t open = i++;
      quoted.clear();
      bool closed = false;
      while (i < n) {
        if (line[i] != '"') {
          quoted.push_back(line[i++]);
          continue;
        }
        if (i + 1 < n && line[i + 1] == '"') {  // a doubled quote stands for one
          quoted.push_back('"');
          i += 2;
          continue;
        }
        closed = true;
        store(quoted);
        if (i + 1 >= n || line.compare(i + 1, delim.size(), delim) == 0) {
          i += 1 + delim.size();
          break;
        }
        // Text after the closing quote: take the field raw, quotes and all,
        // up to the next delimiter.
        if (DebugOn(5))
          FnDebug("Parse CSV, Improperly formated field apx rec#" + std::to_string(gRecNo) + "\r\n" + std::string(line), 5);
        size_t p = FindDelim(line, delim, i + 1);
        if (p == std::string_view::npos) {
          gRecFieldsUB = index - 1;
          ReportCsvLine("ERROR", "Parse CSV, Invalid formated msg, Apx Rec#=" + std::to_string(gRecNo));
          return false;
        }
        --index;
        store(line.substr(open, p - open));
        i = p + delim.size();
        break;
      }
      if (!closed) {
        // A quote left open at the end of the line: keep the text and say so.
        store(quoted);
        gRecFieldsUB = index - 1;
        ReportCsvLine("WARNING", "Parse CSV, Unclosed quoted field kept, Apx Rec#=" + std::to_string(gRecNo));
        return true;
      }
    }
    gRecFieldsUB = index - 1;
    return true;
  } catch (const VbError& e) {
    gRecFieldsUB = index - 1 < static_cast<int>(fields.size()) ? index - 1 : static_cast<int>(fields.size()) - 1;
    ReportFailure("Parse CSV err=", e);
    return false;
  }
}

bool ParseLine(std::string_view line, Record& fields, std::string_view delim, bool grow, int first) {
  try {
    const std::string_view d = gDelim;
    bool tab = d != "," && (d == kTab || d.empty() || Window().Checked("frmInternal", "chkDontUseParseCSV"));
    if (tab) return ParseIt(line, fields, delim, first, grow);
    return ParseCSV(line, fields, delim, grow, 30, true, first);
  } catch (const VbError& e) {
    ReportFailure("Parse it err=", e);
    return false;
  }
}

}  // namespace bp
