#pragma once

#include <initializer_list>
#include <memory>
#include <ostream>
#include <span>
#include <string>

#include "dialog/console_out.hpp"
#include "dialog/input.hpp"
#include "layout/layout.hpp"
#include "layout/run_error.hpp"
#include "layout/text_file.hpp"

namespace rf {

// Who gives the answers. A person typing at a terminal is told of an
// unreadable answer or a file that cannot be opened and asked the same
// question again; a script (a file or a pipe) ends the run there, so that it
// never runs on out of step with its answers.
enum class Answerer { Script, Person };

// The console, the keyboard and the listing file of one run, with the three
// destinations of every layout: shown (console), logged (listing) and
// printed (listing first, then console). Notices that are not part of the
// dialog (a file name cut short) go to `notices`.
class Session {
 public:
  Session(ConsoleOut& console, InputReader& input, std::ostream& notices, Answerer answerer)
      : console_(console), input_(input), notices_(notices), answerer_(answerer) {}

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
  // A record rendered elsewhere, printed as print() prints.
  void printRecord(const Record& record) {
    listing_->write(record);
    console_.write(record);
  }

  // Shows a prompt (rendered with `values`) and reads free-form numbers into
  // the targets. A person whose answer cannot be read is asked again, the
  // targets as they were before the question.
  template <class... V>
  void ask(const Layout& prompt, std::initializer_list<ListTarget> targets, const V&... values) {
    askAgainAfter(RunError::Kind::UnreadableAnswer, [&] {
      show(prompt, values...);
      readAnswer(targets);
    });
  }
  // Shows a yes/no question; true only for a yes.
  bool askYes(const Layout& question);
  // Asks for a file name until one is given, then opens that file; a person
  // is asked again when it cannot be opened.
  std::unique_ptr<TextFile> askFile();
  // Asks the length-units question until the answer is 1 to 4; sets LUNIT.
  void askLengthUnits(int& LUNIT);

  void openListing() { listing_ = askFile(); }
  void closeListing() { listing_.reset(); }

 private:
  template <class Attempt>
  auto askAgainAfter(RunError::Kind kind, Attempt&& attempt) -> decltype(attempt()) {
    for (;;) {
      try {
        return attempt();
      } catch (const RunError& fault) {
        if (answerer_ != Answerer::Person || fault.kind() != kind) throw;
        sayWhatWentWrong(fault);
      }
    }
  }
  void readAnswer(std::initializer_list<ListTarget> targets);
  void sayWhatWentWrong(const RunError& fault);
  std::unique_ptr<TextFile> openAnswer(const FileNameAnswer& answer);

  ConsoleOut& console_;
  InputReader& input_;
  std::ostream& notices_;
  Answerer answerer_;
  std::unique_ptr<TextFile> listing_;
};

}  // namespace rf
