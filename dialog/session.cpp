/*
 * Puts the questions of a Session to the console and reads their answers. An unreadable number or
 * a file that cannot be opened raises a RunError, which askAgainAfter turns into a new question
 * for a person and the end of the run for a script. Empty names and unit numbers out of range
 * raise none, so loops here repeat those questions.
 */
#include "dialog/session.hpp"

#include <array>
#include <cassert>

namespace rf {
namespace {

const Layout kFilePrompt("(' Enter output file ',$)");
const Layout kEmptyFileName("(' A file name is needed.')");
const Layout kUnitsPrompt("(' Enter length units: 1 in., 2 ft., 3 mm, 4 m ',$)");
const Layout kUnitsOutOfRange("(' Length units must be 1, 2, 3 or 4.')");
const Layout kUnreadable("(' That answer cannot be read: ',A,'. Please answer again.')");
const Layout kCannotOpen("(' The ',A,'. Please give another name.')");

// Values of the targets of one question, to put back when its answer fails.
class Snapshot {
 public:
  explicit Snapshot(std::initializer_list<ListTarget> targets) : targets_(targets) {
    assert(targets.size() <= kMaxTargets);
    std::size_t i = 0;
    for (const ListTarget& t : targets_) values_[i++] = t.real ? Value{*t.real, 0} : Value{0.0f, *t.integer};
  }
  void restore() const {
    std::size_t i = 0;
    for (const ListTarget& t : targets_) {
      if (t.real) *t.real = values_[i].real;
      if (t.integer) *t.integer = values_[i].integer;
      ++i;
    }
  }

 private:
  // values_ has one slot for each target, so a question with more than four targets needs this
  // raised.
  static constexpr std::size_t kMaxTargets = 4;
  struct Value {
    float real;
    int integer;
  };
  // Refers to the caller's array without copying it, so a snapshot must not outlive the call that
  // passed the targets.
  std::initializer_list<ListTarget> targets_;
  std::array<Value, kMaxTargets> values_{};
};

}  // namespace

void Session::readAnswer(std::initializer_list<ListTarget> targets) {
  const Snapshot before(targets);
  try {
    input_.readList(targets);
  } catch (const RunError&) {
    // Undoes whatever was stored before the failure; the rethrow then lets askAgainAfter decide
    // whether to ask again.
    before.restore();
    throw;
  }
}

void Session::sayWhatWentWrong(const RunError& fault) {
  show(fault.kind() == RunError::Kind::CannotOpen ? kCannotOpen : kUnreadable, fault.plain());
}

// An export file that is the listing file would cut the listing with its
// first line and then be overwritten by it: refused like a file that cannot
// be opened.
std::unique_ptr<TextFile> Session::openAnswer(const FileNameAnswer& answer) {
  if (answer.cut) notices_ << "ringfocus: file name cut to its first 70 characters: " << answer.name << "\n";
  auto file = TextFile::open(answer.name);
  if (listing_ && file->sameFileAs(*listing_))
    throw RunError("cannot open file '" + answer.name + "': it is the listing file", RunError::Kind::CannotOpen,
                   "file '" + answer.name + "' is the listing file");
  return file;
}

bool Session::askYes(const Layout& question) {
  show(question);
  return NYES(input_) == 1;
}

std::unique_ptr<TextFile> Session::askFile() {
  return askAgainAfter(RunError::Kind::CannotOpen, [&] {
    // An empty name stays in this loop, for a script as for a person; a failed open leaves it
    // through the exception.
    for (;;) {
      show(kFilePrompt);
      const FileNameAnswer answer = readFileNameAnswer(input_);
      if (!answer.name.empty()) return openAnswer(answer);
      show(kEmptyFileName);
    }
  });
}

void Session::askLengthUnits(int& LUNIT) {
  for (;;) {
    ask(kUnitsPrompt, {LUNIT});
    // torFileStep indexes kLengthUnits with LUNIT - 1 and relies on this range.
    if (LUNIT >= 1 && LUNIT <= 4) return;
    show(kUnitsOutOfRange);
  }
}

}  // namespace rf
