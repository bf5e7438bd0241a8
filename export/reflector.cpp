#include "export/reflector.hpp"

namespace rf {

float mainReflectorHeight(const DESIGN& d, float r) {
  const double u = double(r) + double(d.AXOFF);
  const double a = double(d.DSUB) / 2.0 + double(d.AXOFF);
  return float((u * u - a * a) / 4.0 / double(d.FOCAL));
}

float reflectorHeight(Reflector which, const DESIGN& d, const SUBPROF& prof, float r) {
  return which == Reflector::Sub ? prof.heightAt(r) : mainReflectorHeight(d, r);
}

float pointStep(float start, float stop, int count) {
  if (count == 1) return 0.0f;
  return (stop - start) / float(static_cast<long long>(count) - 1);
}

}  // namespace rf
