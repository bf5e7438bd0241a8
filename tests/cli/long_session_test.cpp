// A long session through the real program: a thousand designs, each with
// every product (small tables), keep the memory of a hundred and the same
// time per design. Takes a few seconds (longer under the sanitizers).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/cli/run_binary.hpp"

namespace {

using rf::test::readFile;
using rf::test::ScratchDir;
using rf::test::writeFile;

// One design on focal length 40 and diameter 100, from its subreflector
// diameter on: machining table, both surface tables and both TOR files,
// a feed, a U-space and an angle table, and a loss sweep, each a few rows.
std::string designAnswers(int k) {
  const std::vector<std::string> lines = {std::to_string(8 + k % 5),
                                          "0.5",  // subreflector diameter, f/D
                                          "y",
                                          "0,10,5",  // machining table
                                          "y",
                                          "sub.dat",
                                          "0,10,3",  // subreflector surface table
                                          "y",
                                          "sub.tor",
                                          "3",
                                          "0,10,3",  // subreflector TOR file
                                          "y",
                                          "main.dat",
                                          "10,100,3",  // main reflector surface table
                                          "y",
                                          "main.tor",
                                          "3",
                                          "10,100,3",  // main reflector TOR file
                                          "y",
                                          "100,10",  // feed
                                          "y",
                                          "0,2,1",
                                          "n",  // one U-space table
                                          "y",
                                          "10",
                                          "3",
                                          "0,2,1",
                                          "y",
                                          "n",  // one angle table
                                          "n",  // no further feed
                                          "y",
                                          "1",
                                          "10",
                                          "90,110,10"};  // loss sweep
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

std::string sessionAnswers(int designs) {
  std::string text = "run.lst\n40\n100\n";
  for (int k = 0; k < designs; ++k) text += designAnswers(k);
  return text + "0\n0\n";
}

struct Usage {
  int status = -1;
  long maxRssKb = 0;
  double cpuSeconds = 0;
};

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

// Runs the program in `dir` on its answers.in and measures the child alone.
// The sanitizers' quarantine holds freed blocks back on purpose, which would
// count as growth; it is switched off for the measurement (the variable means
// nothing to a build without them).
Usage runMeasured(const ScratchDir& dir) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.path().c_str()) != 0) _exit(127);
    const int in = open("answers.in", O_RDONLY);
    const int out = open("stdout.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open("stderr.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    const char* previous = std::getenv("ASAN_OPTIONS");
    const std::string options = std::string(previous ? previous : "") + (previous ? ":" : "") + "quarantine_size_mb=0";
    setenv("ASAN_OPTIONS", options.c_str(), 1);
    execl(RINGFOCUS_BINARY, RINGFOCUS_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }
  Usage usage;
  int status = 0;
  rusage used{};
  if (pid < 0 || wait4(pid, &status, 0, &used) != pid) return usage;
  usage.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  usage.maxRssKb = used.ru_maxrss;
  usage.cpuSeconds = seconds(used.ru_utime) + seconds(used.ru_stime);
  return usage;
}

int occurrences(const std::string& text, const std::string& what) {
  int count = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

Usage runSession(int designs) {
  ScratchDir dir;
  writeFile(dir / "answers.in", sessionAnswers(designs));
  const Usage usage = runMeasured(dir);
  EXPECT_EQ(usage.status, 0) << readFile(dir / "stderr.out");
  EXPECT_TRUE(readFile(dir / "stdout.out").ends_with("Stop - Program terminated.\r\n"));
  // Every design reached the listing with all its printed products.
  const std::string listing = readFile(dir / "run.lst");
  EXPECT_EQ(occurrences(listing, " Eccentricity:"), designs);
  EXPECT_EQ(occurrences(listing, " Subreflector dimensions"), designs);
  EXPECT_EQ(occurrences(listing, " Pattern Angle  Amplitude dB"), designs);
  EXPECT_EQ(occurrences(listing, " Beamwidth level dB ="), designs);
  // The export files of the last design replaced those of the ones before.
  EXPECT_EQ(occurrences(readFile(dir / "main.tor"), "real_variable"), 4);
  return usage;
}

TEST(LongSession, ThousandDesignsKeepMemoryAndSpeedPerDesign) {
  const Usage hundred = runSession(100);
  const Usage thousand = runSession(1000);
  ASSERT_GT(hundred.maxRssKb, 0);

  // Memory: what a hundred designs needed, give or take a megabyte and a
  // tenth; and far below what a leak of a few kilobytes per design would
  // leave. The absolute bound leaves room for the sanitizers' shadow memory.
  EXPECT_LE(thousand.maxRssKb, hundred.maxRssKb + 1024 + hundred.maxRssKb / 10)
      << "max RSS " << hundred.maxRssKb << " KB after 100 designs, " << thousand.maxRssKb << " KB after 1000";
  EXPECT_LT(thousand.maxRssKb, 256 * 1024);

  // Time: CPU time per design of the long run at most twice that of the
  // short one, whose start-up only makes its share per design larger.
  EXPECT_LE(thousand.cpuSeconds / 1000, 2.0 * hundred.cpuSeconds / 100)
      << hundred.cpuSeconds << " s for 100 designs, " << thousand.cpuSeconds << " s for 1000";
}

}  // namespace
