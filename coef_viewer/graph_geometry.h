#pragma once
// The coefficient viewer's pictures as data: the coefficient and ratio graphs, the enlarged
// view and the composition table, step by step in user coordinates. The windows play them.
#include "coef_viewer/coefficient_module.h"
#include "xsec_viewer/graph_geometry.h"

namespace coef {

using xsec::GraphStep;
using xsec::GraphSteps;
using xsec::Rgb;

// x = ln E + 3 ln 10 (E in MeV); y = ln v + 3 ln 10 (v in cm2/g).
double graphX(double energyMeV);
double graphY(double value);

// Picture1 and Picture2 of the graph window, from rows 1..PointCount.
GraphSteps coefficientGraph(const CoefficientModule& m);
GraphSteps ratioGraph(const CoefficientModule& m);

// The enlarged view: the empty graph with every label, and one material's curves (rings on
// rows 2.. when `inUse` is 1).
GraphSteps enlargedReset();
GraphSteps enlargedAdd(const CoefficientModule& m, int inUse);

// The composition table: frame, grid, headings and rows 1..CompositionCount.
GraphSteps compositionTable(const CoefficientModule& m);

// "H" .. "U" for 1 .. 92; "" for any other number.
std::string elementSymbol(double atomicNumber);

} // namespace coef
