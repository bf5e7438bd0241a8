#include "dialog/session.hpp"

namespace rf {
namespace {

const Layout kFilePrompt("(' Enter output file ',$)");
const Layout kEmptyFileName("(' A file name is needed.')");
const Layout kUnitsPrompt("(' Enter length units: 1 in., 2 ft., 3 mm, 4 m ',$)");
const Layout kUnitsOutOfRange("(' Length units must be 1, 2, 3 or 4.')");

}  // namespace

void Session::ask(const Layout& prompt, std::initializer_list<ListTarget> targets) {
  show(prompt);
  input_.readList(targets);
}

int Session::askYesNo(const Layout& question) {
  show(question);
  return NYES(input_);
}

bool Session::askYes(const Layout& question) { return askYesNo(question) == 1; }

std::unique_ptr<TextFile> Session::askFile() {
  for (;;) {
    show(kFilePrompt);
    const std::string name = readFileNameAnswer(input_);
    if (!name.empty()) return TextFile::open(name);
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
