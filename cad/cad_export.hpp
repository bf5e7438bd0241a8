#pragma once

#include <memory>
#include <string>

#include "geometry/solved_antenna.hpp"
#include "geometry/units.hpp"

namespace rf::cad {

// The chord tolerance of an STL mesh when none is given: 0.05 mm in `unit`.
double defaultStlTolerance(LengthUnit unit);

// What the CAD files hold besides the design: every length in the design's unit.
struct CadSettings {
  LengthUnit unit = LengthUnit::Metre;
  double thickness = 0.0;      // 0: bare surfaces; otherwise solids this thick
  bool withExtension = false;  // the subreflector runs on past its rim
  double stlTolerance = 0.0;   // chord tolerance of the STL mesh
};

// Both reflectors of a design, built once for every file written of them.
class CadModel {
 public:
  // The antenna's reflectors, the main reflector's arc for the hole mainInner.
  CadModel(const SolvedAntenna& antenna, double mainInner, const CadSettings& settings);
  ~CadModel();
  CadModel(const CadModel&) = delete;
  CadModel& operator=(const CadModel&) = delete;

  // Why the parts could not be built; empty when they were.
  const std::string& error() const;
  // How far the fitted meridians of a pair of general curves lie from them,
  // the design's unit; 0 for conic arcs.
  double fitError() const;
  // Each writer returns what went wrong, or an empty string; see below.
  std::string writeStep(const std::string& path) const;
  std::string writeStl(const std::string& path) const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  CadSettings settings_;
};

// Writes a STEP file (AP214) holding the parts "main reflector" and
// "subreflector", the main reflector from its inner edge DSUB/2. Returns
// what went wrong, or an empty string.
std::string writeStep(const std::string& path, const SolvedAntenna& antenna, const CadSettings& settings);

// Writes a binary STL mesh of both parts in millimetres, whatever the design's
// unit, as slicers read STL; the header says so. Returns what went wrong, or
// an empty string.
std::string writeStl(const std::string& path, const SolvedAntenna& antenna, const CadSettings& settings);

}  // namespace rf::cad
