// Rendering and writing row after row must not allocate once the buffers have
// grown: this binary counts every call of the global operator new. The row
// holds a field wider than any short-string buffer, so a temporary string per
// field would show.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <new>

#include "alloc_count/alloc_count.hpp"
#include "dialog/console_out.hpp"
#include "layout/layout.hpp"

namespace rf {
namespace {

TEST(LayoutAllocation, RowsAfterTheFirstAllocateNothing) {
  const Layout row("(F8.2,F11.3,F12.3,F10.3,E18.10,1P,E13.6,' ',A3,I4)");
  const int fd = ::open("/dev/null", O_WRONLY);
  ASSERT_GE(fd, 0);
  ConsoleOut console(fd, true);
  ConsoleOut pipe(fd, false);
  Record record;
  // Warm up with the widest rows so that every buffer has its final size
  // (the terminal's second line also carries the first one's line end).
  const float big = -1.0e30f;
  row.render(std::array<FieldValue, 8>{big, big, big, big, big, big, "abc", -999}, record);
  for (int i = 0; i < 2; ++i) {
    console.put(row, big, big, big, big, big, big, "abc", -999);
    pipe.put(row, big, big, big, big, big, big, "abc", -999);
  }

  const long before = allocationCount();
  for (int i = 0; i < 200; ++i) {
    const float x = static_cast<float>(i) * 0.37f - 20.0f;
    row.render(std::array<FieldValue, 8>{x, x, -x, x * x, x, x, " m ", i}, record);
    console.put(row, x, x, -x, x * x, x, x, " in", i);
    pipe.put(row, x, x, -x, x * x, x, x, " ft", i);
  }
  EXPECT_EQ(allocationCount(), before);
  ::close(fd);
}

}  // namespace
}  // namespace rf
