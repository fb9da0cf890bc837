// The picture's pieces. Sections, in order:
//   Text      numbers, escaping, text, lines and rectangles
//   Axes      round tick steps, ticks, grid and labels
//   Lines     polylines thinned to the picture
//   Symbols   the marks of what happened, and the legend's samples of them

#include "tools/aerostat-sim/SvgElements.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace simtool {
namespace {

// The spacing, in pixels, that tickStep aims for between ticks: a 300-pixel axis asks for about
// five intervals.
constexpr double pixelsPerTick = 60;

// Decimals follow the step's power of ten: a step of 0.5 gives floor(log10 0.5) = -1, so one
// decimal, and a step of 20 gives floor(1.3) = 1, clamped to none. A value equal to zero is
// printed as plain 0.0, so a negative zero never shows as "-0".
std::string tickLabel(double value, double step) {
    const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step))));
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value == 0 ? 0.0 : value);
    return text;
}

// Round steps (1, 2 or 5 times a power of ten), about one per pixelsPerTick along the axis.
double tickStep(const Range& range, double pixels) {
    // At least three intervals even on a short axis. For example, a span of 70 over 300 pixels
    // gives 5 intervals and a rough step of 14. The power is then 10, 1×10 falls short and 2×10 =
    // 20 is taken.
    const double rough = range.span() / std::max(3.0, pixels / pixelsPerTick);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough) {
            return factor * power;
        }
    }
    // Reached when the rough step is above five times its power, e.g. a rough 7 gives 10.
    return 10 * power;
}

std::vector<double> ticks(const Range& range, double step) {
    // Starts at the first multiple of the step at or above range.low (low -12, step 5 gives -10,
    // -5, 0, ...). The tiny tolerance keeps a tick that lands on range.high despite added-up float
    // error. Rounding snaps each value back to an exact multiple, so labels show no drift.
    std::vector<double> values;
    for (double tick = std::ceil(range.low / step) * step; tick <= range.high + step * 1e-9;
         tick += step) {
        values.push_back(std::round(tick / step) * step);
    }
    return values;
}

void writeXTicks(std::ostream& out, const PlotArea& area) {
    // Vertical grid lines span the full height, with each label centred 16 pixels below the bottom
    // edge.
    const double step = tickStep(area.x, area.width);
    const double bottom = area.top + area.height;
    for (double tick : ticks(area.x, step)) {
        writeLine(out, area.toX(tick), area.top, area.toX(tick), bottom, "class=\"grid\"");
        writeText(out, area.toX(tick), bottom + 16, tickLabel(tick, step),
                  " text-anchor=\"middle\"");
    }
}

void writeYTicks(std::ostream& out, const PlotArea& area) {
    // Horizontal grid lines span the full width, with each label ending 6 pixels left of the area.
    // The +4 roughly centres the text on its line.
    const double step = tickStep(area.y, area.height);
    for (double tick : ticks(area.y, step)) {
        writeLine(out, area.left, area.toY(tick), area.left + area.width, area.toY(tick),
                  "class=\"grid\"");
        writeText(out, area.left - 6, area.toY(tick) + 4, tickLabel(tick, step),
                  " text-anchor=\"end\"");
    }
}

void writeCross(std::ostream& out, double x, double y, const char* colour) {
    // Two diagonals of a 12 by 12 square centred on (x, y), 3 pixels thick.
    const std::string style = std::string("stroke=\"") + colour + "\" stroke-width=\"3\"";
    writeLine(out, x - 6, y - 6, x + 6, y + 6, style);
    writeLine(out, x - 6, y + 6, x + 6, y - 6, style);
}

struct EventLook {
    const char* name;
    // The name becomes the mark's group class, and the words start its hover title.
    const char* words; // the title's, before the frame
    Symbol symbol;
};

EventLook lookOf(const WorldEvent& event) {
    // A gamepad trigger gets the diamond and any other trigger the dot.
    switch (event.kind) {
    case WorldEvent::Kind::spawn:
        return event.trigger == SpawnTrigger::gamepad
                   ? EventLook{"spawn-gamepad", "spawned by the gamepad",
                               Symbol::gamepadSpawnDiamond}
                   : EventLook{"spawn-key", "spawned by the spawn key", Symbol::keySpawnDot};
    case WorldEvent::Kind::cleanUp:
        return {"clean-up", "clean-up of the balloon left behind", Symbol::cleanUpCross};
    case WorldEvent::Kind::removal:
        return {"removal", "replaced by a new balloon", Symbol::removalCross};
    }
    // Only for a kind outside the cases above: empty names with the dot.
    return {"", "", Symbol::keySpawnDot};
}

} // namespace

// Text

std::string escapeXml(const std::string& text) {
    // Only these four characters are replaced. An apostrophe passes unchanged, which holds as long
    // as attributes are written in double quotes, as every writer here does.
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string svgNumber(double value) {
    char text[32];
    // Always fixed-point with two decimals, e.g. 3.14159 becomes "3.14".
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

void writeText(std::ostream& out, double x, double y, const std::string& text,
               const std::string& extra) {
    // extra is pasted as it stands straight after the y attribute, so it must begin with a space,
    // as every caller's does.
    out << "<text x=\"" << svgNumber(x) << "\" y=\"" << svgNumber(y) << "\"" << extra << ">"
        << escapeXml(text) << "</text>\n";
}

void writeLine(std::ostream& out, double x1, double y1, double x2, double y2,
               const std::string& style) {
    // style is pasted as it stands after a space, as complete attributes.
    out << "<line x1=\"" << svgNumber(x1) << "\" y1=\"" << svgNumber(y1) << "\" x2=\""
        << svgNumber(x2) << "\" y2=\"" << svgNumber(y2) << "\" " << style << "/>\n";
}

void writeRect(std::ostream& out, double x, double y, double width, double height,
               const std::string& style) {
    out << "<rect x=\"" << svgNumber(x) << "\" y=\"" << svgNumber(y) << "\" width=\""
        << svgNumber(width) << "\" height=\"" << svgNumber(height) << "\" " << style << "/>\n";
}

// Axes

void writeAxes(std::ostream& out, const PlotArea& area, const std::string& xLabel,
               const std::string& yLabel) {
    // Ticks and grid are written first, so the frame rectangle, written later, is painted over
    // their ends.
    writeXTicks(out, area);
    writeYTicks(out, area);
    writeRect(out, area.left, area.top, area.width, area.height, "fill=\"none\" stroke=\"#333\"");
    writeText(out, area.left + area.width / 2, area.top + area.height + 36, xLabel,
              " text-anchor=\"middle\" class=\"axis\"");
    // The y label sits 48 pixels left of the area and is rotated -90 degrees about its own point,
    // so it reads bottom to top.
    const double labelX = area.left - 48;
    const double labelY = area.top + area.height / 2;
    writeText(out, labelX, labelY, yLabel,
              " text-anchor=\"middle\" class=\"axis\" transform=\"rotate(-90 " + svgNumber(labelX) +
                  " " + svgNumber(labelY) + ")\"");
}

// Lines

void writePolyline(std::ostream& out, const CanvasLine& line, const char* className) {
    const CanvasLine points = thinned(line);
    // Only the thinned points are written, as space-separated "x,y" pairs.
    out << "<polyline class=\"" << className << "\" points=\"";
    for (size_t i = 0; i < points.size(); ++i) {
        out << (i == 0 ? "" : " ") << svgNumber(points[i].x) << ',' << svgNumber(points[i].y);
    }
    out << "\"/>\n";
}

// Symbols

void writeSymbol(std::ostream& out, Symbol symbol, double x, double y) {
    switch (symbol) {
    case Symbol::balloonLine:
        writeLine(out, x - 10, y, x + 10, y, "class=\"balloon\"");
        break;
    case Symbol::playerLine:
        writeLine(out, x - 10, y, x + 10, y, "class=\"player\"");
        break;
    case Symbol::headingArrow:
        writeLine(out, x - 9, y, x + 9, y, "class=\"heading\" marker-end=\"url(#arrow)\"");
        break;
    case Symbol::keySpawnDot:
        out << "<circle cx=\"" << svgNumber(x) << "\" cy=\"" << svgNumber(y) << "\" r=\"6\" fill=\""
            << spawnColour << "\"/>\n";
        break;
    case Symbol::gamepadSpawnDiamond:
        out << "<path d=\"M " << svgNumber(x) << ' ' << svgNumber(y - 8) << " L "
            << svgNumber(x + 8) << ' ' << svgNumber(y) << " L " << svgNumber(x) << ' '
            << svgNumber(y + 8) << " L " << svgNumber(x - 8) << ' ' << svgNumber(y)
            << " Z\" fill=\"" << spawnColour << "\" stroke=\"white\" stroke-width=\"1.5\"/>\n";
        break;
    case Symbol::cleanUpCross:
        writeCross(out, x, y, cleanUpColour);
        break;
    case Symbol::removalCross:
        // A removal draws its cross in the player's colour, while a clean-up uses its own colour.
        writeCross(out, x, y, playerColour);
        break;
    case Symbol::reloadLine:
        writeLine(out, x, y - 8, x, y + 8, "class=\"reload-line\"");
        break;
    case Symbol::aboardBand:
        writeRect(out, x - 10, y - 7, 20, 14, std::string("fill=\"") + aboardColour + "\"");
        break;
    }
}

void writeEventMark(std::ostream& out, const WorldEvent& event, double x, double y) {
    const EventLook look = lookOf(event);
    // The title is the group's first child and holds the look's words and the event's frame.
    out << "<g class=\"" << look.name << "\"><title>" << look.words << ", frame " << event.frame
        << "</title>\n";
    writeSymbol(out, look.symbol, x, y);
    out << "</g>\n";
}

} // namespace simtool
