// Cross-checks the number fields against gfortran's formatted WRITE, which
// follows the same field rules except that it keeps a minus sign on values
// that round to zero (and on negative zero). Skipped where gfortran is absent.
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "layout/layout.hpp"
#include "tests/support/scratch_dir.hpp"

namespace rf {
namespace {

namespace fs = std::filesystem;

struct RealField {
  char kind;  // 'F', 'E', or 'P' for 1P,E
  int w;
  int d;
};

// The fields in the order of the Fortran program's output line.
const std::vector<RealField> kRealFields = {
    {'F', 8, 3},  {'F', 9, 4}, {'F', 9, 5}, {'F', 9, 2},   {'F', 12, 4}, {'F', 13, 2}, {'F', 16, 3},
    {'F', 10, 3}, {'F', 5, 3}, {'F', 4, 3}, {'E', 18, 10}, {'E', 9, 3},  {'E', 8, 3},  {'P', 13, 6},
};
const std::vector<int> kIntWidths = {1, 3, 4, 6, 11};

const char* kProgram = R"(program fields
  implicit none
  integer :: n, m, i, j, bits, k
  real(4) :: x
  open(10, file='in.txt', status='old', action='read')
  open(11, file='out.txt', status='replace', action='write')
  read(10, *) n
  do i = 1, n
    read(10, *) bits
    x = transfer(bits, x)
    write(11, '(F8.3,"|",F9.4,"|",F9.5,"|",F9.2,"|",F12.4,"|",F13.2,"|",F16.3,"|",&
      &F10.3,"|",F5.3,"|",F4.3,"|",E18.10,"|",E9.3,"|",E8.3,"|",1P,E13.6)') (x, j = 1, 14)
  end do
  read(10, *) m
  do i = 1, m
    read(10, *) k
    write(11, '(I1,"|",I3,"|",I4,"|",I6,"|",I11)') (k, j = 1, 5)
  end do
end program
)";

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::stringstream dirs(path);
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

// Magnitudes of several kinds, each to be printed with both signs.
std::vector<std::uint32_t> magnitudes() {
  std::mt19937 random(20240611u);
  std::vector<std::uint32_t> bits;
  std::uniform_int_distribution<std::uint32_t> mantissa(0, (1u << 23) - 1);
  // Random bit patterns with binary exponents -25..25.
  std::uniform_int_distribution<std::uint32_t> nearOne(127 - 25, 127 + 25);
  for (int i = 0; i < 1200; ++i) bits.push_back(nearOne(random) << 23 | mantissa(random));
  // Any finite exponent, subnormals included.
  std::uniform_int_distribution<std::uint32_t> anyExponent(0, 254);
  for (int i = 0; i < 300; ++i) bits.push_back(anyExponent(random) << 23 | mantissa(random));
  // Magnitudes spread evenly over the decades 1e-6 to 1e6.
  std::uniform_real_distribution<double> decade(-6.0, 6.0);
  for (int i = 0; i < 1200; ++i)
    bits.push_back(std::bit_cast<std::uint32_t>(static_cast<float>(std::pow(10.0, decade(random)))));
  // Multiples of 1/64: exact decimal ties at 4 and 5 decimals, zero first.
  for (int i = 0; i <= 1000; ++i) bits.push_back(std::bit_cast<std::uint32_t>(i / 64.0f));
  return bits;
}

std::vector<int> integers() {
  std::mt19937 random(7u);
  std::vector<int> values = {0,   1,   -1,   9,    10,    -9,     -10,        99,
                             999, -99, -999, 1000, 99999, -99999, 2147483647, -2147483647 - 1};
  std::uniform_int_distribution<int> small(-2000, 2000);
  std::uniform_int_distribution<int> any(-2147483647 - 1, 2147483647);
  for (int i = 0; i < 500; ++i) values.push_back(small(random));
  for (int i = 0; i < 500; ++i) values.push_back(any(random));
  return values;
}

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> parts;
  std::stringstream stream(line);
  std::string part;
  while (std::getline(stream, part, '|')) parts.push_back(part);
  return parts;
}

std::string ours(const RealField& field, float value) {
  if (field.kind == 'F') return formatF(value, field.w, field.d);
  return formatE(value, field.w, field.d, field.kind == 'P');
}

// A field whose value rounded to zero (or that is all asterisks).
bool showsNoDigitButZero(const std::string& text) { return text.find_first_of("123456789") == std::string::npos; }

class GfortranFields : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!onPath("gfortran")) GTEST_SKIP() << "gfortran not on PATH";
  }

  // Compiles and runs the program on the given input; returns its lines.
  std::vector<std::string> runFortran(const std::vector<std::int32_t>& reals, const std::vector<int>& ints) {
    std::ofstream(dir_ / "fields.f90") << kProgram;
    std::ofstream input(dir_ / "in.txt");
    input << reals.size() << '\n';
    for (std::int32_t bits : reals) input << bits << '\n';
    input << ints.size() << '\n';
    for (int value : ints) input << value << '\n';
    input.close();
    const std::string command = "cd '" + dir_.path().string() + "' && gfortran -o fields fields.f90 && ./fields";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<std::string> lines;
    std::ifstream output(dir_ / "out.txt");
    for (std::string line; std::getline(output, line);) lines.push_back(line);
    return lines;
  }

  rf::test::ScratchDir dir_;
};

TEST_F(GfortranFields, RealAndIntegerFieldsAgree) {
  std::vector<std::int32_t> reals;  // each magnitude, then its negative
  for (std::uint32_t bits : magnitudes()) {
    reals.push_back(std::bit_cast<std::int32_t>(bits));
    reals.push_back(std::bit_cast<std::int32_t>(bits | 0x80000000u));
  }
  const std::vector<int> ints = integers();
  const std::vector<std::string> lines = runFortran(reals, ints);
  ASSERT_EQ(lines.size(), reals.size() + ints.size());

  int mismatches = 0;
  auto check = [&](const std::string& expected, const std::string& actual, const std::string& what) {
    if (expected == actual || ++mismatches > 20) return;
    ADD_FAILURE() << what << ": gfortran '" << expected << "', ours '" << actual << "'";
  };
  int signedZeros = 0;
  for (std::size_t i = 0; i < reals.size(); ++i) {
    const float value = std::bit_cast<float>(reals[i]);
    const std::vector<std::string> fields = split(lines[i]);
    ASSERT_EQ(fields.size(), kRealFields.size()) << lines[i];
    for (std::size_t f = 0; f < kRealFields.size(); ++f) {
      std::string expected = fields[f];
      // A negative value that rounds to zero prints as its positive twin
      // here, where gfortran keeps the sign (or overflows the field with it).
      const std::string twin = std::signbit(value) ? split(lines[i - 1])[f] : "";
      if (std::signbit(value) && showsNoDigitButZero(twin) && twin.find('*') == std::string::npos) {
        ++signedZeros;
        expected = twin;
      }
      const RealField& field = kRealFields[f];
      std::ostringstream what;
      what << field.kind << field.w << '.' << field.d << " of " << std::hexfloat << value;
      check(expected, ours(field, value), what.str());
    }
  }
  EXPECT_GT(signedZeros, 0);  // the adjustment was exercised
  for (std::size_t i = 0; i < ints.size(); ++i) {
    const std::vector<std::string> fields = split(lines[reals.size() + i]);
    ASSERT_EQ(fields.size(), kIntWidths.size());
    for (std::size_t f = 0; f < kIntWidths.size(); ++f)
      check(fields[f], formatI(ints[i], kIntWidths[f]),
            "I" + std::to_string(kIntWidths[f]) + " of " + std::to_string(ints[i]));
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace rf
