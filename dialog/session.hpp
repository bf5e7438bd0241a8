#pragma once

#include <memory>
#include <span>
#include <string>

#include "dialog/console_out.hpp"
#include "dialog/input.hpp"
#include "layout/layout.hpp"
#include "layout/text_file.hpp"

namespace rf {

// The console, the keyboard and the listing file of one run, with the three
// destinations of every layout: shown (console), logged (listing) and
// printed (listing first, then console).
class Session {
 public:
  Session(ConsoleOut& console, InputReader& input) : console_(console), input_(input) {}

  template <class... V>
  void show(const Layout& layout, const V&... values) {
    console_.put(layout, values...);
  }
  template <class... V>
  void log(const Layout& layout, const V&... values) {
    listing_->put(layout, values...);
  }
  template <class... V>
  void print(const Layout& layout, const V&... values) {
    log(layout, values...);
    show(layout, values...);
  }
  void printFields(const Layout& layout, std::span<const FieldValue> fields) {
    listing_->putFields(layout, fields);
    console_.putFields(layout, fields);
  }

  // Shows a prompt and reads free-form numbers into the targets.
  void ask(const Layout& prompt, std::initializer_list<ListTarget> targets);
  // Shows a yes/no question; true only for a yes.
  bool askYes(const Layout& question);
  // Asks for a file name until one is given, then opens that file.
  std::unique_ptr<TextFile> askFile();
  // Asks the length-units question until the answer is 1 to 4; sets LUNIT.
  void askLengthUnits(int& LUNIT);

  void openListing() { listing_ = askFile(); }
  void closeListing() { listing_.reset(); }
  InputReader& input() { return input_; }

 private:
  std::unique_ptr<TextFile> openUnlessListing(const std::string& name);

  ConsoleOut& console_;
  InputReader& input_;
  std::unique_ptr<TextFile> listing_;
};

}  // namespace rf
