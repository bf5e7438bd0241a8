#pragma once

#include "analysis/apmap.hpp"
#include "analysis/pattern.hpp"
#include "export/range.hpp"
#include "geometry/design.hpp"
#include "geometry/subprof.hpp"

namespace rf {

// Start, stop and step of the pattern tables, kept from one table to the next.
struct TableRange {
  float start = 0.0f, stop = 0.0f, step = 0.0f;
};

// What the loss sweep asked last time; a null answer keeps these.
struct SweepInputs {
  int kind = 0;
  float fixedLevel = 0.0f;
  float fixedBeamwidth = 0.0f;
  float start = 0.0f, stop = 0.0f, step = 0.0f;
};

// Everything a run keeps from one question to the next.
struct RunState {
  DESIGN design;
  SUBPROF subprof;
  RAYMAP raymap;
  APMAP apmap;
  FEED feed;
  PATTERN pattern;
  TableRange table;
  SweepInputs sweep;
  RANGEVARS range;
  int LUNIT = 0;
};

}  // namespace rf
