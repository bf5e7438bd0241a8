#pragma once

#include <memory>
#include <string>

#include "dialog/console_out.hpp"
#include "dialog/input.hpp"
#include "dialog/layout.hpp"
#include "dialog/text_file.hpp"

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

  // Shows a prompt and reads free-form numbers into the targets.
  void ask(const Layout& prompt, std::initializer_list<ListTarget> targets);
  // Shows a yes/no question; true only for a yes.
  bool askYes(const Layout& question);
  // Shows a yes/no question and returns what NYES gave.
  int askYesNo(const Layout& question);
  // Asks for a file name until one is given, then opens that file.
  std::unique_ptr<TextFile> askFile();
  // Asks the length-units question until the answer is 1 to 4; sets LUNIT.
  void askLengthUnits(int& LUNIT);

  void openListing() { listing_ = askFile(); }
  void closeListing() { listing_.reset(); }
  ConsoleOut& console() { return console_; }
  InputReader& input() { return input_; }

 private:
  std::unique_ptr<TextFile> openUnlessListing(const std::string& name);

  ConsoleOut& console_;
  InputReader& input_;
  std::unique_ptr<TextFile> listing_;
};

}  // namespace rf
