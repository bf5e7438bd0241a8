/*
 * Gives the table writers one height function and one spacing rule.
 */
#include "export/reflector.hpp"

namespace rf {

float reflectorHeight(Reflector which, const DESIGN& d, const SUBPROF& prof, float r) {
  return which == Reflector::Sub ? prof.heightAt(r) : mainReflectorHeight(d, r);
}

float pointStep(float start, float stop, int count) {
  // One point would divide by zero; five from 10 to 20 step by 2.5.
  if (count == 1) return 0.0f;
  return (stop - start) / float(static_cast<long long>(count) - 1);
}

}  // namespace rf
