/*
 * Builds the reflector shapes once, in CadModel's constructor, and writes STEP or STL files from
 * that stored result. A failed build is kept as text, which both writers return before they touch
 * a file. STEP goes through a named document and process-wide unit settings, STL through a mesh
 * scaled to millimetres. Kernel exceptions while writing become returned messages, so an empty
 * string means success.
 */
#include "cad/cad_export.hpp"

#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Builder.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_PrinterOStream.hxx>
#include <STEPCAFControl_Controller.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <Standard_Failure.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopoDS_Compound.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <array>
#include <cstddef>

#include "cad/reflector_parts.hpp"
#include "cad/stl_file.hpp"

namespace rf::cad {

namespace {

// The unit as STEP names it and as the kernel knows it.
struct StepUnit {
  const char* stepName;
  UnitsMethods_LengthUnit kernelUnit;
};

// Indexed by the numeric value of LengthUnit, so the rows must keep the order of its enumerators;
// a swapped pair would label the same numbers with the wrong unit.
constexpr std::array<StepUnit, 4> kStepUnits{{
    {"INCH", UnitsMethods_LengthUnit_Inch},
    {"FT", UnitsMethods_LengthUnit_Foot},
    {"MM", UnitsMethods_LengthUnit_Millimeter},
    {"M", UnitsMethods_LengthUnit_Meter},
}};

const StepUnit& stepUnit(LengthUnit unit) { return kStepUnits[static_cast<std::size_t>(unit)]; }

// The kernel reports progress and warnings on standard output, where the
// report may be writing JSON or HTML.
void silenceKernel() { Message::DefaultMessenger()->RemovePrinters(STANDARD_TYPE(Message_PrinterOStream)); }

// Both parts, named, in a new XCAF document whose length unit is the design's.
Handle(TDocStd_Document) partsDocument(const ReflectorParts& parts, const StepUnit& unit) {
  Handle(TDocStd_Document) doc;
  XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", doc);
  // One document unit is one design unit, so a radius of 50 in an inch design stays 50.
  XCAFDoc_DocumentTool::SetLengthUnit(doc, 1.0, unit.kernelUnit);
  const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(doc->Main());
  TDataStd_Name::Set(shapes->AddShape(parts.main, false), "main reflector");
  TDataStd_Name::Set(shapes->AddShape(parts.sub, false), "subreflector");
  return doc;
}

std::string transferAndWrite(const std::string& path, const Handle(TDocStd_Document)& doc, const StepUnit& unit) {
  // Registers the STEP parameters, so it has to come before the SetCVal calls that set them.
  STEPCAFControl_Controller::Init();
  Interface_Static::SetCVal("write.step.schema", "AP214IS");
  // The writer takes the unit when it is constructed: set it first, every time.
  Interface_Static::SetCVal("xstep.cascade.unit", unit.stepName);
  Interface_Static::SetCVal("write.step.unit", unit.stepName);
  STEPCAFControl_Writer writer;
  writer.SetNameMode(true);
  if (!writer.Transfer(doc, STEPControl_AsIs)) return "the parts could not be converted to STEP";
  if (writer.Write(path.c_str()) != IFSelect_RetDone) return "cannot write " + path;
  return {};
}

// Groups the two shapes without fusing them. Their faces are shared, not copied, so a mesh made on
// the compound is stored in the model's own faces.
TopoDS_Compound compound(const ReflectorParts& parts) {
  TopoDS_Compound both;
  BRep_Builder builder;
  builder.MakeCompound(both);
  builder.Add(both, parts.main);
  builder.Add(both, parts.sub);
  return both;
}

}  // namespace

// The quotient carries 0.05 mm into the design's unit: for inches 0.05 * 0.001 / 0.0254, about
// 0.00197.
double defaultStlTolerance(LengthUnit unit) { return 0.05 * metresPer(LengthUnit::Millimetre) / metresPer(unit); }

struct CadModel::Parts {
  ReflectorParts built;
};

CadModel::CadModel(const SolvedAntenna& a, double mainInner, const CadSettings& settings)
    : parts_(std::make_unique<Parts>()), settings_(settings) {
  silenceKernel();
  parts_->built = buildParts(a, mainInner, settings);
}

// Defined here because unique_ptr needs the complete Parts to delete it.
CadModel::~CadModel() = default;

const std::string& CadModel::error() const { return parts_->built.error; }

double CadModel::fitError() const { return parts_->built.fitError; }

std::string CadModel::writeStep(const std::string& path) const {
  if (!error().empty()) return error();
  try {
    const StepUnit& unit = stepUnit(settings_.unit);
    Handle(TDocStd_Document) doc = partsDocument(parts_->built, unit);
    // Held until the document is closed, so a write that returns a problem closes it too.
    const std::string problem = transferAndWrite(path, doc, unit);
    XCAFApp_Application::GetApplication()->Close(doc);
    return problem;
  } catch (const Standard_Failure& failure) {
    return std::string("the STEP writer failed: ") + failure.GetMessageString();
  }
}

std::string CadModel::writeStl(const std::string& path) const {
  if (!error().empty()) return error();
  try {
    const TopoDS_Compound both = compound(parts_->built);
    // The tolerance is an absolute chord length in the design's unit, and 0.5 is the angular limit
    // in radians. The scale below is taken from the same unit: 25.4 for inches.
    const BRepMesh_IncrementalMesh mesh(both, settings_.stlTolerance, false, 0.5, false);
    if (!mesh.IsDone()) return "the parts could not be meshed";
    return writeBinaryStl(path, both, metresPer(settings_.unit) / metresPer(LengthUnit::Millimetre),
                          "ringfocus-report reflectors, lengths in millimetres");
  } catch (const Standard_Failure& failure) {
    return std::string("the STL writer failed: ") + failure.GetMessageString();
  }
}

std::string writeStep(const std::string& path, const SolvedAntenna& a, const CadSettings& settings) {
  return CadModel(a, a.reflectors.mainInner, settings).writeStep(path);
}

std::string writeStl(const std::string& path, const SolvedAntenna& a, const CadSettings& settings) {
  return CadModel(a, a.reflectors.mainInner, settings).writeStl(path);
}

}  // namespace rf::cad
