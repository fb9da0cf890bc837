#pragma once

// The pieces the picture is drawn with: numbers and text, lines, axes with their ticks and grid,
// polylines thinned to the picture, and the marks of what happened, which the legend shows too.

#include "tools/aerostat-sim/FlightWorld.h"
#include "tools/aerostat-sim/PictureLayout.h"

#include <ostream>
#include <string>

namespace simtool {

// Text made safe for XML content and attribute values.
std::string escapeXml(const std::string& text);

// A coordinate: two decimals.
std::string svgNumber(double value);

void writeText(std::ostream& out, double x, double y, const std::string& text,
               const std::string& extra = "");
void writeLine(std::ostream& out, double x1, double y1, double x2, double y2,
               const std::string& style);
void writeRect(std::ostream& out, double x, double y, double width, double height,
               const std::string& style);

// Round ticks with their grid lines and labels, the frame and the two axis labels.
void writeAxes(std::ostream& out, const PlotArea& area, const std::string& xLabel,
               const std::string& yLabel);

// A line of canvas points, thinned to what the picture can show.
void writePolyline(std::ostream& out, const CanvasLine& line, const char* className);

enum class Symbol {
    balloonLine,
    playerLine,
    headingArrow,
    keySpawnDot,
    gamepadSpawnDiamond,
    cleanUpCross,
    removalCross,
    reloadLine,
    aboardBand,
};

// Marks and legend samples alike are centred on (x, y).
void writeSymbol(std::ostream& out, Symbol symbol, double x, double y);

// A spawn (by the key or by the gamepad), clean-up or removal, with its kind and frame as a title
// that viewers show on hovering.
void writeEventMark(std::ostream& out, const WorldEvent& event, double x, double y);

} // namespace simtool
