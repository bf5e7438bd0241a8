#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

// One value consumed by a layout's value items: a real for F and E items, an
// integer for I items, a text for A items.
class FieldValue {
 public:
  enum class Kind { Real, Integer, Text };

  FieldValue(float v) : kind_(Kind::Real), real_(v) {}
  FieldValue(int v) : kind_(Kind::Integer), integer_(v) {}
  FieldValue(std::string_view v) : kind_(Kind::Text), text_(v) {}
  FieldValue(const char* v) : kind_(Kind::Text), text_(v) {}
  FieldValue(double) = delete;  // every printed real is single precision

  Kind kind() const { return kind_; }
  float real() const { return real_; }
  int integer() const { return integer_; }
  std::string_view text() const { return text_; }

 private:
  Kind kind_;
  float real_ = 0.0f;
  int integer_ = 0;
  std::string_view text_;
};

// The lines one layout produced. Lines are separated by '\n' in `text` (no
// line holds a '\n' of its own); `open` is true when the layout ended with $,
// so that its last line is left unended (a prompt).
struct Record {
  std::string text;
  bool open = false;
};

// A layout string in the notation 'text', Fw.d, Ew.d, 1P, Iw, Aw, nX, /, $
// with repeat counts, parsed once. Rendering stops at the first value item
// for which no value is left, or at the closing parenthesis.
class Layout {
 public:
  struct Item;

  // Throws std::invalid_argument when the string is not a layout.
  explicit Layout(std::string_view source);
  ~Layout();
  Layout(const Layout&);
  Layout& operator=(const Layout&);

  std::string_view source() const { return source_; }

  // Renders the values into `out`, replacing its contents; `out`'s storage is
  // reused, so a loop rendering row after row does not allocate.
  void render(std::span<const FieldValue> values, Record& out) const;

 private:
  std::string source_;
  std::vector<Item> items_;
  bool open_ = false;
};

// Field renderers, exposed for tests: the text of one field, blanks included.
std::string formatF(float value, int w, int d);
std::string formatE(float value, int w, int d, bool scaled /* 1P */);
std::string formatI(int value, int w);

}  // namespace rf
