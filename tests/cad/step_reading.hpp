#pragma once

// Reads a STEP file back through OpenCASCADE's XCAF reader: its named free
// shapes, in the length unit asked for.

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Static.hxx>
#include <STEPCAFControl_Controller.hxx>
#include <STEPCAFControl_Reader.hxx>
#include <TDF_LabelSequence.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <map>
#include <string>

namespace rf::test {

// The free shapes of a STEP file by name, lengths in `unit` (a STEP unit
// name such as "MM").
inline std::map<std::string, TopoDS_Shape> readStepParts(const std::string& path, const char* unit) {
  STEPCAFControl_Controller::Init();
  Interface_Static::SetCVal("xstep.cascade.unit", unit);
  STEPCAFControl_Reader reader;
  reader.SetNameMode(true);
  std::map<std::string, TopoDS_Shape> parts;
  if (reader.ReadFile(path.c_str()) != IFSelect_RetDone) return parts;
  Handle(TDocStd_Document) doc;
  XCAFApp_Application::GetApplication()->NewDocument("MDTV-XCAF", doc);
  if (!reader.Transfer(doc)) return parts;
  const Handle(XCAFDoc_ShapeTool) shapes = XCAFDoc_DocumentTool::ShapeTool(doc->Main());
  TDF_LabelSequence labels;
  shapes->GetFreeShapes(labels);
  for (const TDF_Label& label : labels) {
    Handle(TDataStd_Name) name;
    if (!label.FindAttribute(TDataStd_Name::GetID(), name)) continue;
    parts[TCollection_AsciiString(name->Get()).ToCString()] = XCAFDoc_ShapeTool::GetShape(label);
  }
  XCAFApp_Application::GetApplication()->Close(doc);
  return parts;
}

// The tight bounding box of a shape, from its exact geometry.
inline Bnd_Box tightBox(const TopoDS_Shape& shape) {
  Bnd_Box box;
  BRepBndLib::AddOptimal(shape, box, false, false);
  return box;
}

}  // namespace rf::test
