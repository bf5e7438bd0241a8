/*
 * Turns a Fortran-style format string into a list of items once, at construction, and renders
 * records from that list as often as needed. Repeat counts are expanded while parsing, so
 * rendering is one walk over the items with one cursor over the values. Malformed text raises
 * std::invalid_argument, while a value of the wrong kind or a surplus value raises
 * std::logic_error. Too few values are no error: the record just ends early.
 */
#include "layout/layout.hpp"

#include <cctype>
#include <stdexcept>

#include "layout/layout_fields.hpp"

namespace rf {

struct Layout::Item {
  enum class Kind { Text, Fixed, Exponent, Integer, Chars, Blanks, LineEnd };
  Kind kind = Kind::Text;
  // Blanks items keep their number of spaces here.
  int width = 0;        // field width; Chars: 0 means the text as it is
  int digits = 0;       // digits after the point
  bool scaled = false;  // Exponent under 1P
  std::string text;     // Text only
};

namespace {

Layout::Item makeItem(Layout::Item::Kind kind, int width = 0, int digits = 0, bool scaled = false) {
  Layout::Item made;
  made.kind = kind;
  made.width = width;
  made.digits = digits;
  made.scaled = scaled;
  return made;
}

Layout::Item textItem(std::string text) {
  Layout::Item made;
  made.text = std::move(text);
  return made;
}

// Widths beyond this are not layouts of this program; the bound keeps every
// field's text within a small stack buffer.
constexpr int kMaxWidth = 200;

// Reads the source once from left to right; pos_ is the next unread character, and every parsing
// step leaves it just past what it consumed.
class Parser {
 public:
  explicit Parser(std::string_view source) : source_(source) {}

  void run(std::vector<Layout::Item>& items, bool& open) {
    skipBlanks();
    expect('(');
    skipBlanks();
    // An empty layout, (), is valid and yields no items.
    if (peek() == ')') {
      ++pos_;
      finish();
      return;
    }
    for (;;) {
      const bool joinsNext = parseItem(items, open);
      skipBlanks();
      const char next = peek();
      if (next == ')') {
        ++pos_;
        break;
      }
      // Tested after the closing parenthesis, so $ passes only when nothing but blanks separates
      // it from ')'.
      if (open) fail("$ must stand last");
      if (next == ',') {
        ++pos_;
        skipBlanks();
      } else if (next != '/' && !joinsNext) {
        fail("',' or ')' expected");
      }
    }
    finish();
  }

 private:
  using Item = Layout::Item;

  // Parses one item; returns true when the next item may follow without a
  // comma, as Fortran allows after / and after a scale factor (1PE13.6).
  bool parseItem(std::vector<Item>& items, bool& open) {
    const char c = peek();
    if (c == '\'') {
      items.push_back(textItem(quoted()));
      return false;
    }
    if (c == '/') {
      ++pos_;
      items.push_back(makeItem(Item::Kind::LineEnd));
      return true;
    }
    if (c == '$') {
      ++pos_;
      open = true;
      return false;
    }
    const bool counted = isDigit(c);
    const int count = counted ? number() : 1;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(peek())));
    ++pos_;
    switch (letter) {
      case 'P':
        if (!counted || count > 1) fail("only 0P and 1P are supported");
        // The scale stays in force for later E items until 0P resets it: in (1PE13.6,E12.4) both
        // fields are scaled. F items ignore it.
        scaled_ = count == 1;
        return true;
      case 'X':
        if (!counted || count < 1) fail("nX needs a positive count");
        items.push_back(makeItem(Item::Kind::Blanks, count));
        return false;
      case 'F':
      case 'E': {
        const int w = width();
        expect('.');
        const int d = number();
        if (letter == 'E' && d < 1) fail("Ew.d needs d >= 1");
        const auto kind = letter == 'F' ? Item::Kind::Fixed : Item::Kind::Exponent;
        repeat(items, count, makeItem(kind, w, d, letter == 'E' && scaled_));
        return false;
      }
      case 'I':
        repeat(items, count, makeItem(Item::Kind::Integer, width()));
        return false;
      case 'A': {
        const int w = isDigit(peek()) ? width() : 0;
        repeat(items, count, makeItem(Item::Kind::Chars, w));
        return false;
      }
      default:
        fail("unknown item");
    }
  }

  // Stores one copy per repetition, so 3I5 becomes three Integer items and each takes its own
  // value.
  void repeat(std::vector<Item>& items, int count, const Item& item) {
    if (count < 1) fail("repeat count must be positive");
    items.insert(items.end(), static_cast<std::size_t>(count), item);
  }

  // A doubled quote inside the text stands for one quote: 'it''s' gives it's.
  std::string quoted() {
    std::string text;
    ++pos_;  // opening quote
    for (;;) {
      if (pos_ >= source_.size()) fail("unterminated text");
      const char c = source_[pos_++];
      if (c != '\'') {
        text += c;
      } else if (peek() == '\'') {
        text += '\'';
        ++pos_;
      } else {
        return text;
      }
    }
  }

  int width() {
    const int w = number();
    if (w < 1 || w > kMaxWidth) fail("field width out of range");
    return w;
  }

  int number() {
    if (!isDigit(peek())) fail("number expected");
    int value = 0;
    while (isDigit(peek())) {
      value = value * 10 + (source_[pos_++] - '0');
      // Checking after each digit also prevents overflow: value is at most 200 before a digit is
      // added, so it never exceeds 2009.
      if (value > kMaxWidth) fail("number too large");
    }
    return value;
  }

  void finish() {
    skipBlanks();
    if (pos_ != source_.size()) fail("text after ')'");
  }

  static bool isDigit(char c) { return c >= '0' && c <= '9'; }
  // Returns NUL at the end of the source, which matches no item or delimiter, so callers can look
  // ahead without a bounds check.
  char peek() const { return pos_ < source_.size() ? source_[pos_] : '\0'; }
  void skipBlanks() {
    while (peek() == ' ') ++pos_;
  }
  void expect(char c) {
    if (peek() != c) fail(std::string("'") + c + "' expected");
    ++pos_;
  }
  [[noreturn]] void fail(const std::string& what) const {
    throw std::invalid_argument("bad layout " + std::string(source_) + ": " + what + " at position " +
                                std::to_string(pos_));
  }

  std::string_view source_;
  std::size_t pos_ = 0;
  bool scaled_ = false;  // under 1P
};

bool isValueItem(Layout::Item::Kind kind) {
  using K = Layout::Item::Kind;
  return kind == K::Fixed || kind == K::Exponent || kind == K::Integer || kind == K::Chars;
}

FieldValue::Kind valueKindOf(Layout::Item::Kind kind) {
  using K = Layout::Item::Kind;
  if (kind == K::Integer) return FieldValue::Kind::Integer;
  if (kind == K::Chars) return FieldValue::Kind::Text;
  return FieldValue::Kind::Real;
}

// Appends `width` characters to `out` and lets `fill` write them in place.
template <class Fill>
void appendField(std::string& out, int width, Fill fill) {
  // The offset is taken before the append and turned into a pointer after it, because growing the
  // string may move its buffer. The callback must stay within width characters.
  const std::size_t at = out.size();
  out.append(static_cast<std::size_t>(width), ' ');
  fill(out.data() + at);
}

void appendValue(const Layout::Item& item, const FieldValue& value, std::string& out) {
  using K = Layout::Item::Kind;
  // Kinds must match exactly; an integer value for an F or E item is refused, not converted.
  if (value.kind() != valueKindOf(item.kind)) throw std::logic_error("value of the wrong kind for a layout item");
  switch (item.kind) {
    case K::Fixed:
      appendField(out, item.width, [&](char* f) { fillF(f, value.real(), item.width, item.digits); });
      break;
    case K::Exponent:
      appendField(out, item.width, [&](char* f) { fillE(f, value.real(), item.width, item.digits, item.scaled); });
      break;
    case K::Integer:
      appendField(out, item.width, [&](char* f) { fillI(f, value.integer(), item.width); });
      break;
    default: {
      const std::string_view text = value.text();
      if (item.width == 0) {
        out.append(text);
      } else {
        appendField(out, item.width, [&](char* f) { fillA(f, text, item.width); });
      }
    }
  }
}

}  // namespace

// Parsing fills items_ and open_ directly; if it throws, no Layout comes into being. The source
// text is kept for the message in render.
Layout::Layout(std::string_view source) : source_(source) { Parser(source).run(items_, open_); }
// The destructor and copies are defaulted here because Item is a complete type only from this
// file's definition on, and the item vector needs that.
Layout::~Layout() = default;
Layout::Layout(const Layout&) = default;
Layout& Layout::operator=(const Layout&) = default;

void Layout::render(std::span<const FieldValue> values, Record& out) const {
  out.text.clear();
  out.open = false;
  std::size_t next = 0;
  for (const Item& item : items_) {
    if (isValueItem(item.kind)) {
      // Text and blanks before the first unfilled value item are still written: (I3,' m',I3) with
      // one value gives the number and " m". The record stays closed here, even if the layout ends
      // in $.
      if (next == values.size()) return;  // no value left: the record ends here
      appendValue(item, values[next++], out.text);
    } else if (item.kind == Item::Kind::Text) {
      out.text.append(item.text);
    } else if (item.kind == Item::Kind::Blanks) {
      out.text.append(static_cast<std::size_t>(item.width), ' ');
    } else {
      out.text.push_back('\n');
    }
  }
  // Surplus values show only after the walk, so out.text already holds the complete record when
  // this throws.
  if (next != values.size()) throw std::logic_error("more values than the layout " + source_ + " takes");
  out.open = open_;
}

}  // namespace rf
