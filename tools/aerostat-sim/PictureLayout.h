#pragma once

// Where the picture puts things: the canvas, its colours, the title's lines and the three views
// (the path from above, the overview of all the ground covered when the player went far from the
// flight, and the height over time), each a plot area showing a range of the world on each axis.
// The scales here serve the drawing and, as the flight streams in, its thinning.

#include "tools/aerostat-sim/PathThinning.h"

#include <string>
#include <vector>

namespace simtool {

constexpr double canvasWidth = 960;
constexpr double marginLeft = 80;
constexpr double fromAboveWidth = 640; // pixels
constexpr double fromAboveHeight = 440;
constexpr double sideColumnLeft = 750; // the legend and the overview, right of the view from above
constexpr double sideColumnWidth = 190;
constexpr double overviewHeight = 180;
constexpr double heightViewWidth = 860;
constexpr double heightViewHeight = 150;
// The lines of the title and of the key to the reloads: the layout makes room for them, the
// picture writes them there.
constexpr double firstTitleLine = 34; // the baseline of the title's first line
constexpr double titleLineHeight = 24;
constexpr double reloadKeyLineHeight = 18;

constexpr double minimumSpan = 20; // units shown at least across the view from above
// The view from above holds the balloons' path whole. It holds the player's path whole too when
// everything fits within walkShownWhole units; past that it takes in as much of the player's path
// as fits within walkAllowance times the span the flight needs, and the overview shows the rest.
constexpr double walkAllowance = 3;
constexpr double walkShownWhole = 250;

const char* const balloonColour = "#1f5fbf";
const char* const playerColour = "#8a8a8a";
const char* const headingColour = "#e08a00";
const char* const spawnColour = "#2e9e3e";
const char* const cleanUpColour = "#d03030";
const char* const reloadColour = "#7b3fb0";
const char* const aboardColour = "#dbe9fb";

struct Range {
    double low = 0;
    double high = 0;
    double span() const { return high - low; }
    double middle() const { return (low + high) / 2; }
};

// The smallest box holding every point included; none at first.
struct Extents {
    Range x, y;
    bool any = false;
    void include(double pointX, double pointY);
};

// What the view from above is scaled to: the balloons' positions, and those and the player's.
struct GroundExtents {
    Extents flight;
    Extents every;
};

// A rectangle on the canvas showing a range of data on each axis; data y grows upwards.
struct PlotArea {
    double left, top, width, height;
    Range x, y;
    double toX(double value) const { return left + (value - x.low) / x.span() * width; }
    double toY(double value) const { return top + height - (value - y.low) / y.span() * height; }
    CanvasPoint toCanvas(const CanvasPoint& point) const { return {toX(point.x), toY(point.y)}; }
    Scale scale() const { return {width / x.span(), height / y.span()}; }
    bool holds(const Extents& extents) const;
};

// Where each part of the picture goes; everything below the title moves down with its lines.
struct PictureLayout {
    std::vector<std::string> titleLines;
    double fromAboveTop = 0;
    double heightTop = 0;
    double reloadKeyTop = 0;
    double footnoteTop = 0;
    double canvasHeight = 0;
};

// The title broken into lines that fit the canvas, at a slash, space, dash, underscore or dot
// where one comes late enough; reloadKeyLines is the number of lines the key to the reloads takes.
PictureLayout pictureLayout(const std::string& title, size_t reloadKeyLines);

// The view from above at the top given: one scale on both axes, the balloons' path whole, with as
// much of the player's as the walk rules above allow, centred on everything where it can be.
PlotArea viewFromAbove(const GroundExtents& ground, double top);

// The finest scale the view from above may yet be drawn at, as the flight goes on: everything
// seen so far may yet go beyond walkShownWhole, and a flight that has not yet flown may still
// stay small.
Scale finestFromAboveScale(const GroundExtents& ground);

// Everything seen from above, small, in the side column under the legend.
PlotArea overview(const GroundExtents& ground, double top);

// The height over the seconds the flight lasted, up to the highest height seen.
PlotArea heightOverTime(double seconds, double highest, double top);

} // namespace simtool
