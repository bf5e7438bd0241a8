// Fuzz target: the layout engine.
//
// The first byte chooses where the layout comes from:
//   0  one of the program's own layouts, found at start-up by scanning the
//      sources for string literals that parse as layouts;
//   1  a well-formed layout built here from the input: texts, Fw.d, Ew.d with
//      and without 1P, Iw, Aw, nX, /, repeat counts and $, widths up to 200;
//   2  the input itself, handed to the parser (which may refuse it).
// The layout is rendered with values taken from the input: floats as raw bit
// patterns (NaN, infinities and subnormals included), 32-bit integers, texts
// of any bytes, and sometimes fewer values than it takes.
//
// The result is checked against the layout's items, read here independently:
// every line has the length its items give (each F, E and I field exactly w
// characters), texts, blanks and A fields are exact, and each number field
// holds its value: asterisks only when the shortest text of the value cannot
// fit, otherwise a number within half a unit of its last digit, with the
// leading 0 exactly when there is room for it and no minus sign on a zero.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "layout/layout.hpp"

namespace {

// What is being checked, for the report of a failed check.
struct Context {
  std::string source, field;
};
Context context;

void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "layout check failed: %s\nlayout: %s\nfield: [%s]\n", what, context.source.c_str(),
               context.field.c_str());
  std::abort();
}

// ---- the input, taken byte by byte (zeros once it is used up) ----

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  std::uint32_t word() {
    std::uint32_t w = 0;
    for (int k = 0; k < 4; ++k) w = (w << 8) | byte();
    return w;
  }
  std::string_view rest() const { return {reinterpret_cast<const char*>(data_ + pos_), size_ - std::min(pos_, size_)}; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// ---- the layout's items as this harness reads them ----

struct Item {
  enum class Kind { Text, Fixed, Exponent, Integer, Chars, Blanks, LineEnd };
  Kind kind = Kind::Text;
  int w = 0, d = 0;
  bool scaled = false;
  std::string text;
};

struct Items {
  std::vector<Item> list;
  bool open = false;
};

int readNumber(std::string_view s, std::size_t& p) {
  int value = 0;
  while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) value = value * 10 + (s[p++] - '0');
  return value;
}

// Reads a layout that the engine has accepted.
Items describe(std::string_view s) {
  Items out;
  std::size_t p = s.find('(') + 1;
  bool scaled = false;
  while (p < s.size() && s[p] != ')') {
    const char c = s[p];
    if (c == ' ' || c == ',') {
      ++p;
    } else if (c == '\'') {
      Item text;
      for (++p;; ++p) {
        if (s[p] != '\'') {
          text.text += s[p];
        } else if (p + 1 < s.size() && s[p + 1] == '\'') {
          text.text += '\'';
          ++p;
        } else {
          ++p;
          break;
        }
      }
      out.list.push_back(text);
    } else if (c == '/') {
      out.list.push_back(Item{.kind = Item::Kind::LineEnd, .text = {}});
      ++p;
    } else if (c == '$') {
      out.open = true;
      ++p;
    } else {
      const bool counted = std::isdigit(static_cast<unsigned char>(c)) != 0;
      const int count = counted ? readNumber(s, p) : 1;
      const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(s[p++])));
      Item item;
      switch (letter) {
        case 'P':
          scaled = count == 1;
          continue;
        case 'X':
          out.list.push_back(Item{.kind = Item::Kind::Blanks, .w = count, .text = {}});
          continue;
        case 'F':
        case 'E':
          item.kind = letter == 'F' ? Item::Kind::Fixed : Item::Kind::Exponent;
          item.w = readNumber(s, p);
          ++p;  // the point
          item.d = readNumber(s, p);
          item.scaled = letter == 'E' && scaled;
          break;
        case 'I':
          item.kind = Item::Kind::Integer;
          item.w = readNumber(s, p);
          break;
        default:  // 'A'
          item.kind = Item::Kind::Chars;
          item.w = readNumber(s, p);
          break;
      }
      out.list.insert(out.list.end(), static_cast<std::size_t>(count), item);
    }
  }
  return out;
}

bool isValue(const Item& item) {
  return item.kind == Item::Kind::Fixed || item.kind == Item::Kind::Exponent || item.kind == Item::Kind::Integer ||
         item.kind == Item::Kind::Chars;
}

// ---- the program's own layouts ----

// String literals of a C++ source, adjacent ones joined.
std::vector<std::string> stringLiterals(const std::string& src) {
  std::vector<std::string> found;
  std::string current;
  bool inLiteralRun = false;
  for (std::size_t p = 0; p < src.size();) {
    const char c = src[p];
    if (src.compare(p, 2, "//") == 0) {
      p = src.find('\n', p);
      if (p == std::string::npos) break;
    } else if (src.compare(p, 2, "/*") == 0) {
      p = src.find("*/", p + 2);
      if (p == std::string::npos) break;
      p += 2;
    } else if (c == '\'') {  // a character literal
      p += src[p + 1] == '\\' ? 4 : 3;
    } else if (c == '"') {
      for (++p; p < src.size() && src[p] != '"'; ++p) {
        if (src[p] == '\\') {
          ++p;
          current += src[p] == 'n' ? '\n' : src[p];
        } else {
          current += src[p];
        }
      }
      ++p;
      inLiteralRun = true;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++p;
    } else {
      if (inLiteralRun) found.push_back(current);
      current.clear();
      inLiteralRun = false;
      ++p;
    }
  }
  return found;
}

std::vector<rf::Layout>& programLayouts() {
  static std::vector<rf::Layout> layouts;
  return layouts;
}

void scanProgramLayouts() {
  namespace fs = std::filesystem;
  for (const char* folder : {"dialog", "export", "analysis", "geometry"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(RINGFOCUS_SOURCE_DIR) / folder)) {
      if (entry.path().extension() != ".cpp") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string src((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (const std::string& literal : stringLiterals(src)) {
        if (literal.size() < 3 || literal.front() != '(' || literal.back() != ')') continue;
        try {
          programLayouts().emplace_back(literal);
        } catch (const std::invalid_argument&) {
          // Not a layout (an error text, a partial layout).
        }
      }
    }
  }
  // The program has some sixty layouts; far fewer means the scan went wrong.
  check(programLayouts().size() >= 40, "too few layouts found in the sources");
  std::fprintf(stderr, "fuzz_layout: %zu layouts of the program\n", programLayouts().size());
}

// ---- a well-formed layout from the input ----

std::string fieldSize(Bytes& in, bool exponent) {
  const std::uint8_t b = in.byte();
  const std::uint8_t c = in.byte();
  int w, d;
  if (b & 1) {  // the sizes the program uses
    w = 1 + (b >> 1) % 24;
    d = c % (w + 2);
  } else {  // anything the engine accepts
    w = 1 + (b >> 1) % 100 + (c & 1) * 100;
    d = (c >> 1) % 101 + (b & 2) * 50;
  }
  if (exponent && d == 0) d = 1;
  return std::to_string(w) + "." + std::to_string(d);
}

std::string generateLayout(Bytes& in) {
  std::string source = "(";
  const int count = in.byte() % 14;
  for (int k = 0; k < count; ++k) {
    if (k > 0) source += in.byte() & 1 ? ", " : ",";
    const std::uint8_t b = in.byte();
    const std::string repeat = (b & 0x80) ? std::to_string(1 + in.byte() % 4) : "";
    switch (b % 9) {
      case 0: {
        source += '\'';
        for (int n = in.byte() % 8; n > 0; --n) {
          const char c = static_cast<char>(in.byte());
          source += c == '\'' ? "''" : c == '\n' ? " " : std::string(1, c);
        }
        source += '\'';
        break;
      }
      case 1:
        source += repeat + "F" + fieldSize(in, false);
        break;
      case 2:
        source += repeat + "E" + fieldSize(in, true);
        break;
      case 3:
        source += in.byte() & 1 ? "1P" : "0P";
        break;
      case 4:
        source += repeat + "I" + std::to_string(1 + in.byte() % 200);
        break;
      case 5: {
        const int w = in.byte() % 201;
        source += repeat + "A" + (w > 0 ? std::to_string(w) : "");
        break;
      }
      case 6:
        source += std::to_string(1 + in.byte() % 200) + "X";
        break;
      case 7:
        source += "/";
        break;
      default:
        source += repeat + "F" + fieldSize(in, false);
        break;
    }
  }
  if (in.byte() & 1) source += count > 0 ? ",$" : "$";
  return source + ")";
}

// ---- field checks ----

bool allStars(std::string_view field) { return field.find_first_not_of('*') == std::string_view::npos; }

std::string_view trimLeft(std::string_view field) {
  const std::size_t at = field.find_first_not_of(' ');
  return at == std::string_view::npos ? std::string_view() : field.substr(at);
}

double parseAll(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  check(end == text.c_str() + text.size(), "field is not one number");
  return value;
}

void checkNonFinite(std::string_view field) {
  check(allStars(field) || field.find("NaN") != std::string_view::npos || field.find("Inf") != std::string_view::npos,
        "non-finite value not named");
}

void checkFixed(std::string_view field, float v, int w, int d) {
  if (!std::isfinite(v)) return checkNonFinite(field);
  std::vector<char> shortest(400);
  const int length = std::snprintf(shortest.data(), shortest.size(), "%#.*f", d, std::fabs(double(v)));
  const bool zero = std::string_view(shortest.data(), length).find_first_of("123456789") == std::string_view::npos;
  const bool negative = std::signbit(v) && !zero;
  const int needed = length + (negative ? 1 : 0) - (shortest[0] == '0' ? 1 : 0);
  if (allStars(field)) return check(needed > w, "F field of asterisks for a value that fits");
  check(needed <= w, "F field holds a value that cannot fit");
  const std::string_view text = trimLeft(field);
  check(text.find(' ') == std::string_view::npos && text.find('+') == std::string_view::npos, "F field text");
  check((text[0] == '-') == negative, "F field sign");
  const std::size_t point = text.find('.');
  check(point != std::string_view::npos && text.size() - point - 1 == static_cast<std::size_t>(d), "F decimals");
  const bool leadingZero = text[negative ? 1 : 0] == '0' && point == (negative ? 2u : 1u);
  const bool belowOne = shortest[0] == '0';
  check(!belowOne || leadingZero == (needed + 1 <= w), "F leading zero");
  const double parsed = text == "." ? 0.0 : parseAll(std::string(text));  // F1.0 of a zero
  check(std::fabs(parsed - double(v)) <= 0.5 * std::pow(10.0, -d) + std::fabs(double(v)) * 1e-15, "F value");
}

void checkExponent(std::string_view field, float v, int w, int d, bool scaled) {
  if (!std::isfinite(v)) return checkNonFinite(field);
  const bool zero = v == 0.0f;
  const bool negative = std::signbit(v) && !zero;
  const int needed = (scaled ? d + 6 : d + 5) + (negative ? 1 : 0);
  if (allStars(field)) return check(needed > w, "E field of asterisks for a value that fits");
  check(needed <= w, "E field holds a value that cannot fit");
  std::string text(trimLeft(field));
  check(text.find(' ') == std::string::npos, "E field text");
  check((text[0] == '-') == negative, "E field sign");
  const std::size_t mark = text.find('E');
  check(mark != std::string::npos && mark + 4 == text.size(), "E exponent");
  const std::size_t signAt = negative ? 1 : 0;
  const std::size_t point = text.find('.');
  check(mark - point - 1 == static_cast<std::size_t>(d), "E digits after the point");
  const char first = scaled ? text[signAt] : text[point + 1];
  check(zero ? first == '0' : first >= '1' && first <= '9', "E first digit");
  if (scaled) {
    check(point == signAt + 1, "1P E: one digit before the point");
  } else {
    const bool leadingZero = point == signAt + 1 && text[signAt] == '0';
    check(point == signAt || leadingZero, "E: no digit before the point but 0");
    check(leadingZero == (needed + 1 <= w), "E leading zero");
  }
  const int exponent = std::atoi(text.c_str() + mark + 1);
  const double parsed = parseAll(text);
  check(
      std::fabs(parsed - double(v)) <= 0.5 * std::pow(10.0, exponent - d) * (1 + 1e-12) + std::fabs(double(v)) * 1e-15,
      "E value");
}

void checkInteger(std::string_view field, int v, int w) {
  const std::string text = std::to_string(v);
  if (static_cast<int>(text.size()) > w) return check(allStars(field), "I field too narrow but not asterisks");
  check(field == std::string(w - text.size(), ' ') + text, "I field");
}

void checkChars(std::string_view field, std::string_view text, int w) {
  if (w == 0) return check(field == text, "A field");
  const auto width = static_cast<std::size_t>(w);
  if (text.size() >= width) return check(field == text.substr(0, width), "A field cut");
  check(field == std::string(width - text.size(), ' ') + std::string(text), "A field padded");
}

// ---- rendering and the line-by-line comparison ----

struct Values {
  std::vector<rf::FieldValue> fields;
  std::vector<std::string> texts;
};

Values takeValues(const Items& items, Bytes& in, std::size_t wanted) {
  Values v;
  v.texts.reserve(items.list.size());  // the fields view these texts
  for (const Item& item : items.list) {
    if (!isValue(item) || v.fields.size() == wanted) continue;
    if (item.kind == Item::Kind::Integer) {
      v.fields.emplace_back(static_cast<int>(in.word()));
    } else if (item.kind == Item::Kind::Chars) {
      std::string& text = v.texts.emplace_back();
      for (int n = in.byte() % 12; n > 0; --n) text += static_cast<char>(in.byte());
      std::replace(text.begin(), text.end(), '\n', ' ');
      v.fields.emplace_back(std::string_view(text));
    } else {
      std::uint32_t bits = in.word();
      float value;
      std::memcpy(&value, &bits, sizeof value);
      v.fields.emplace_back(value);
    }
  }
  return v;
}

void compare(const Items& items, const Values& values, const rf::Record& out) {
  std::string_view rest = out.text;
  std::size_t next = 0;
  bool complete = true;
  for (const Item& item : items.list) {
    if (isValue(item) && next == values.fields.size()) {
      complete = false;
      break;
    }
    const rf::FieldValue* value = isValue(item) ? &values.fields[next++] : nullptr;
    std::size_t width = static_cast<std::size_t>(item.w);
    if (item.kind == Item::Kind::Text) width = item.text.size();
    if (item.kind == Item::Kind::Chars && item.w == 0) width = value->text().size();
    if (item.kind == Item::Kind::LineEnd) width = 1;
    check(rest.size() >= width, "record shorter than its items");
    const std::string_view field = rest.substr(0, width);
    rest.remove_prefix(width);
    context.field = field;
    switch (item.kind) {
      case Item::Kind::Text:
        check(field == item.text, "text item");
        break;
      case Item::Kind::Blanks:
        check(field.find_first_not_of(' ') == std::string_view::npos, "nX");
        break;
      case Item::Kind::LineEnd:
        check(field == "\n", "line end");
        break;
      case Item::Kind::Fixed:
        checkFixed(field, value->real(), item.w, item.d);
        break;
      case Item::Kind::Exponent:
        checkExponent(field, value->real(), item.w, item.d, item.scaled);
        break;
      case Item::Kind::Integer:
        checkInteger(field, value->integer(), item.w);
        break;
      case Item::Kind::Chars:
        checkChars(field, value->text(), item.w);
        break;
    }
  }
  check(rest.empty(), "record longer than its items");
  check(out.open == (complete && items.open), "open line");
}

void renderAndCompare(const rf::Layout& layout, Bytes& in) {
  context.source = layout.source();
  const Items items = describe(layout.source());
  const std::size_t valueItems = static_cast<std::size_t>(std::count_if(items.list.begin(), items.list.end(), isValue));
  const std::uint8_t b = in.byte();
  const std::size_t wanted = b < 224 ? valueItems : b % (valueItems + 1);
  const Values values = takeValues(items, in, wanted);
  rf::Record out;
  layout.render(values.fields, out);
  compare(items, values, out);
  // A second rendering into the same record gives the same text.
  const std::string first = out.text;
  layout.render(values.fields, out);
  check(out.text == first, "rendering again differs");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  scanProgramLayouts();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  const std::uint8_t mode = in.byte() % 3;
  if (mode == 0) {
    const auto& layouts = programLayouts();
    const std::uint32_t pick = (std::uint32_t(in.byte()) << 8) | in.byte();
    renderAndCompare(layouts[pick % layouts.size()], in);
  } else if (mode == 1) {
    const std::string source = generateLayout(in);
    renderAndCompare(rf::Layout(source), in);  // a well-formed layout is never refused
  } else {
    const std::string source(in.rest());
    try {
      const rf::Layout layout(source);
      Bytes values(reinterpret_cast<const std::uint8_t*>(source.data()), source.size());
      renderAndCompare(layout, values);
    } catch (const std::invalid_argument&) {
      // Not a layout: refused, as it should be.
    }
  }
  return 0;
}
