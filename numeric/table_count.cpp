#include "numeric/table_count.hpp"

#include <cmath>

namespace rf {

int tableCount(float start, float stop, float step, float extra) {
  const double sum = (static_cast<double>(stop) - start) / step + static_cast<double>(extra);
  // The negated test also rejects NaN.
  if (!(sum > -2147483649.0 && sum < 2147483648.0)) return 0;
  const double rows = std::trunc(sum);
  return rows < 1.0 ? 0 : static_cast<int>(rows);
}

}  // namespace rf
