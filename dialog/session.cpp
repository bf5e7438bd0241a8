#include "dialog/session.hpp"

#include "layout/run_error.hpp"

namespace rf {
namespace {

const Layout kFilePrompt("(' Enter output file ',$)");
const Layout kEmptyFileName("(' A file name is needed.')");
const Layout kUnitsPrompt("(' Enter length units: 1 in., 2 ft., 3 mm, 4 m ',$)");
const Layout kUnitsOutOfRange("(' Length units must be 1, 2, 3 or 4.')");

}  // namespace

// An export file that is the listing file would cut the listing with its
// first line and then be overwritten by it: refused like a file that cannot
// be opened.
std::unique_ptr<TextFile> Session::openUnlessListing(const std::string& name) {
  auto file = TextFile::open(name);
  if (listing_ && file->sameFileAs(*listing_))
    throw RunError("cannot open file '" + name + "': it is the listing file");
  return file;
}

void Session::ask(const Layout& prompt, std::initializer_list<ListTarget> targets) {
  show(prompt);
  input_.readList(targets);
}

bool Session::askYes(const Layout& question) {
  show(question);
  return NYES(input_) == 1;
}

std::unique_ptr<TextFile> Session::askFile() {
  for (;;) {
    show(kFilePrompt);
    const std::string name = readFileNameAnswer(input_);
    if (!name.empty()) return openUnlessListing(name);
    show(kEmptyFileName);
  }
}

void Session::askLengthUnits(int& LUNIT) {
  for (;;) {
    ask(kUnitsPrompt, {LUNIT});
    if (LUNIT >= 1 && LUNIT <= 4) return;
    show(kUnitsOutOfRange);
  }
}

}  // namespace rf
