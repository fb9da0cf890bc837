// The picture of a run, written as SVG. Its sections, in order:
//   Layout         the canvas, its colours, the two plot areas and the spans of frames drawn as
//                  one line
//   Text and axes  labels, lines, ticks and grid
//   Lines          the paths from above and the height over time, thinned to the picture
//   Heading marks  arrows along a balloon's path, never one on another
//   Symbols        the marks of spawns and clean-ups, and the legend
//   The picture    the two views, the style sheet and writeSvg

#include "tools/aerostat-sim/SvgPicture.h"

#include "tools/aerostat-sim/PathThinning.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace simtool {
namespace {

// Layout

constexpr double canvasWidth = 760;
constexpr double canvasHeight = 850;
constexpr double minimumSpan = 20; // units shown at least across the view from above
constexpr int framesBetweenHeadingMarks = 60;
constexpr double headingMarkLength = 18;  // pixels
constexpr double headingMarkSpacing = 14; // pixels at least between the feet of two marks
constexpr double pixelsPerTick = 60;

const char* const balloonColour = "#1f5fbf";
const char* const playerColour = "#8a8a8a";
const char* const headingColour = "#e08a00";
const char* const spawnColour = "#2e9e3e";
const char* const cleanUpColour = "#d03030";
const char* const aboardColour = "#dbe9fb";

struct Range {
    double low = 0;
    double high = 0;
    double span() const { return high - low; }
};

// A rectangle on the canvas showing a range of data on each axis; data y grows upwards.
struct PlotArea {
    double left, top, width, height;
    Range x, y;
    double toX(double value) const { return left + (value - x.low) / x.span() * width; }
    double toY(double value) const { return top + height - (value - y.low) / y.span() * height; }
};

// A run of consecutive frames with the same balloon, [first, end).
struct Span {
    size_t first;
    size_t end;
};

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string tickLabel(double value, double step) {
    const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step))));
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value == 0 ? 0.0 : value);
    return text;
}

// Round steps (1, 2 or 5 times a power of ten), about one per pixelsPerTick along the axis.
double tickStep(const Range& range, double pixels) {
    const double rough = range.span() / std::max(3.0, pixels / pixelsPerTick);
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough) {
            return factor * power;
        }
    }
    return 10 * power;
}

std::vector<double> ticks(const Range& range, double step) {
    std::vector<double> values;
    for (double tick = std::ceil(range.low / step) * step; tick <= range.high + step * 1e-9;
         tick += step) {
        values.push_back(std::round(tick / step) * step);
    }
    return values;
}

Range widenedTo(const Range& range, double span) {
    const double middle = (range.low + range.high) / 2;
    return {middle - span / 2, middle + span / 2};
}

void include(Range& range, double value, bool& first) {
    range.low = first ? value : std::min(range.low, value);
    range.high = first ? value : std::max(range.high, value);
    first = false;
}

std::vector<Span> balloonSpans(const std::vector<FrameSample>& frames) {
    std::vector<Span> spans;
    for (size_t i = 0; i < frames.size(); ++i) {
        const bool continues = i > 0 && frames[i].balloon && frames[i - 1].balloon &&
                               frames[i].balloon->handle == frames[i - 1].balloon->handle;
        if (continues) {
            spans.back().end = i + 1;
        } else if (frames[i].balloon) {
            spans.push_back({i, i + 1});
        }
    }
    return spans;
}

std::vector<Span> aboardSpans(const std::vector<FrameSample>& frames) {
    std::vector<Span> spans;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].aboard && i > 0 && frames[i - 1].aboard) {
            spans.back().end = i + 1;
        } else if (frames[i].aboard) {
            spans.push_back({i, i + 1});
        }
    }
    return spans;
}

// The view from above shows every place visited at one scale on both axes.
PlotArea viewFromAbove(const Recording& recording) {
    Range x, y;
    bool first = true;
    for (const FrameSample& sample : recording.frames) {
        include(x, sample.playerPosition.x, first);
        include(y, sample.playerPosition.y, first);
        if (sample.balloon) {
            include(x, sample.balloon->position.x, first);
            include(y, sample.balloon->position.y, first);
        }
    }
    PlotArea area{80, 70, 640, 440, x, y};
    const double unitsPerPixel = std::max(
        {x.span() * 1.1 / area.width, y.span() * 1.1 / area.height, minimumSpan / area.height});
    area.x = widenedTo(x, unitsPerPixel * area.width);
    area.y = widenedTo(y, unitsPerPixel * area.height);
    return area;
}

PlotArea heightOverTime(const Recording& recording) {
    double highest = 5;
    for (const FrameSample& sample : recording.frames) {
        if (sample.balloon) {
            highest = std::max(highest, sample.balloon->heightAboveGround * 1.1);
        }
    }
    const double seconds = std::max(1.0f, secondsOf(static_cast<int>(recording.frames.size())));
    return {80, 620, 640, 150, {0, seconds}, {0, highest}};
}

// Text and axes

void writeText(std::ostream& out, double x, double y, const std::string& text,
               const std::string& extra = "") {
    out << "<text x=\"" << number(x) << "\" y=\"" << number(y) << "\"" << extra << ">"
        << escapeXml(text) << "</text>\n";
}

void writeLine(std::ostream& out, double x1, double y1, double x2, double y2,
               const std::string& style) {
    out << "<line x1=\"" << number(x1) << "\" y1=\"" << number(y1) << "\" x2=\"" << number(x2)
        << "\" y2=\"" << number(y2) << "\" " << style << "/>\n";
}

void writeXTicks(std::ostream& out, const PlotArea& area) {
    const double step = tickStep(area.x, area.width);
    const double bottom = area.top + area.height;
    for (double tick : ticks(area.x, step)) {
        writeLine(out, area.toX(tick), area.top, area.toX(tick), bottom, "class=\"grid\"");
        writeText(out, area.toX(tick), bottom + 16, tickLabel(tick, step),
                  " text-anchor=\"middle\"");
    }
}

void writeYTicks(std::ostream& out, const PlotArea& area) {
    const double step = tickStep(area.y, area.height);
    for (double tick : ticks(area.y, step)) {
        writeLine(out, area.left, area.toY(tick), area.left + area.width, area.toY(tick),
                  "class=\"grid\"");
        writeText(out, area.left - 6, area.toY(tick) + 4, tickLabel(tick, step),
                  " text-anchor=\"end\"");
    }
}

void writeAxes(std::ostream& out, const PlotArea& area, const std::string& xLabel,
               const std::string& yLabel) {
    writeXTicks(out, area);
    writeYTicks(out, area);
    out << "<rect x=\"" << number(area.left) << "\" y=\"" << number(area.top) << "\" width=\""
        << number(area.width) << "\" height=\"" << number(area.height)
        << "\" fill=\"none\" stroke=\"#333\"/>\n";
    writeText(out, area.left + area.width / 2, area.top + area.height + 36, xLabel,
              " text-anchor=\"middle\" class=\"axis\"");
    const double labelX = area.left - 48;
    const double labelY = area.top + area.height / 2;
    writeText(out, labelX, labelY, yLabel,
              " text-anchor=\"middle\" class=\"axis\" transform=\"rotate(-90 " + number(labelX) +
                  " " + number(labelY) + ")\"");
}

// Lines

// A line of one point per frame, thinned to what the picture can show.
void writePolyline(std::ostream& out, const CanvasLine& line, const char* className) {
    const CanvasLine points = thinned(line);
    out << "<polyline class=\"" << className << "\" points=\"";
    for (size_t i = 0; i < points.size(); ++i) {
        out << (i == 0 ? "" : " ") << number(points[i].x) << ',' << number(points[i].y);
    }
    out << "\"/>\n";
}

CanvasLine playerPathFromAbove(const PlotArea& area, const std::vector<FrameSample>& frames) {
    CanvasLine points;
    for (const FrameSample& sample : frames) {
        points.push_back({area.toX(sample.playerPosition.x), area.toY(sample.playerPosition.y)});
    }
    return points;
}

CanvasLine balloonPathFromAbove(const PlotArea& area, const std::vector<FrameSample>& frames,
                                Span span) {
    CanvasLine points;
    for (size_t i = span.first; i < span.end; ++i) {
        const Vec3& position = frames[i].balloon->position;
        points.push_back({area.toX(position.x), area.toY(position.y)});
    }
    return points;
}

CanvasLine balloonHeights(const PlotArea& area, const std::vector<FrameSample>& frames, Span span) {
    CanvasLine points;
    for (size_t i = span.first; i < span.end; ++i) {
        points.push_back(
            {area.toX(secondsOf(frames[i].frame)), area.toY(frames[i].balloon->heightAboveGround)});
    }
    return points;
}

// Heading marks

// The feet of the heading marks drawn so far, by the square of the canvas they stand in, so that
// a path that passes the same place again and again draws no mark on another.
struct MarkFeet {
    std::map<std::pair<long, long>, std::vector<CanvasPoint>> bySquare;
};

std::pair<long, long> squareOf(const CanvasPoint& foot) {
    return {std::lround(std::floor(foot.x / headingMarkSpacing)),
            std::lround(std::floor(foot.y / headingMarkSpacing))};
}

// A foot closer than headingMarkSpacing to one drawn is in its square or in one next to it.
bool crowded(const MarkFeet& feet, const CanvasPoint& foot) {
    const auto [column, row] = squareOf(foot);
    for (long nearColumn = column - 1; nearColumn <= column + 1; ++nearColumn) {
        for (long nearRow = row - 1; nearRow <= row + 1; ++nearRow) {
            const auto square = feet.bySquare.find({nearColumn, nearRow});
            if (square == feet.bySquare.end()) {
                continue;
            }
            for (const CanvasPoint& drawn : square->second) {
                if (std::hypot(foot.x - drawn.x, foot.y - drawn.y) < headingMarkSpacing) {
                    return true;
                }
            }
        }
    }
    return false;
}

// A mark every few seconds of a balloon's life, unless it would sit on one already drawn.
void writeHeadingMarks(std::ostream& out, const PlotArea& area,
                       const std::vector<FrameSample>& frames, Span span, MarkFeet& feet) {
    for (size_t i = span.first; i < span.end; i += framesBetweenHeadingMarks) {
        const BalloonSample& balloon = *frames[i].balloon;
        const CanvasPoint foot{area.toX(balloon.position.x), area.toY(balloon.position.y)};
        if (crowded(feet, foot)) {
            continue;
        }
        const Vec3 facing = forwardOf(balloon.heading);
        writeLine(out, foot.x, foot.y, foot.x + facing.x * headingMarkLength,
                  foot.y - facing.y * headingMarkLength,
                  "class=\"heading\" marker-end=\"url(#arrow)\"");
        feet.bySquare[squareOf(foot)].push_back(foot);
    }
}

// Symbols

enum class Symbol { balloonLine, playerLine, headingArrow, spawnDot, cleanUpCross, removalCross };

void writeCross(std::ostream& out, double x, double y, const char* colour) {
    const std::string style = std::string("stroke=\"") + colour + "\" stroke-width=\"3\"";
    writeLine(out, x - 6, y - 6, x + 6, y + 6, style);
    writeLine(out, x - 6, y + 6, x + 6, y - 6, style);
}

// Marks and legend samples alike are centred on (x, y).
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
    case Symbol::spawnDot:
        out << "<circle cx=\"" << number(x) << "\" cy=\"" << number(y) << "\" r=\"6\" fill=\""
            << spawnColour << "\"/>\n";
        break;
    case Symbol::cleanUpCross:
        writeCross(out, x, y, cleanUpColour);
        break;
    case Symbol::removalCross:
        writeCross(out, x, y, playerColour);
        break;
    }
}

struct EventLook {
    const char* name;
    Symbol symbol;
};

EventLook lookOf(WorldEvent::Kind kind) {
    switch (kind) {
    case WorldEvent::Kind::spawn:
        return {"spawn", Symbol::spawnDot};
    case WorldEvent::Kind::cleanUp:
        return {"clean-up", Symbol::cleanUpCross};
    case WorldEvent::Kind::removal:
        return {"removal", Symbol::removalCross};
    }
    return {"", Symbol::spawnDot};
}

void writeEventMark(std::ostream& out, const WorldEvent& event, double x, double y) {
    const EventLook look = lookOf(event.kind);
    out << "<g class=\"" << look.name << "\"><title>" << look.name << ", frame " << event.frame
        << "</title>\n";
    writeSymbol(out, look.symbol, x, y);
    out << "</g>\n";
}

struct LegendEntry {
    Symbol symbol;
    const char* label;
    double width; // pixels, symbol and label
};

constexpr LegendEntry legendEntries[] = {
    {Symbol::balloonLine, "balloon", 90},
    {Symbol::playerLine, "player", 85},
    {Symbol::headingArrow, "heading", 90},
    {Symbol::spawnDot, "spawn", 80},
    {Symbol::cleanUpCross, "clean-up (left behind)", 175},
    {Symbol::removalCross, "replaced", 80},
};

void writeLegend(std::ostream& out, double y) {
    double x = 90;
    for (const LegendEntry& entry : legendEntries) {
        writeSymbol(out, entry.symbol, x, y);
        writeText(out, x + 16, y + 4, entry.label);
        x += entry.width;
    }
}

// The picture

void writeViewFromAbove(std::ostream& out, const Recording& recording) {
    const PlotArea area = viewFromAbove(recording);
    writeText(out, area.left, area.top - 10, "Path seen from above", " class=\"title\"");
    writeAxes(out, area, "x (units)", "y (units)");
    writePolyline(out, playerPathFromAbove(area, recording.frames), "player");
    MarkFeet headingMarkFeet;
    for (const Span span : balloonSpans(recording.frames)) {
        writePolyline(out, balloonPathFromAbove(area, recording.frames, span), "balloon");
        writeHeadingMarks(out, area, recording.frames, span, headingMarkFeet);
    }
    for (const WorldEvent& event : recording.events) {
        writeEventMark(out, event, area.toX(event.position.x), area.toY(event.position.y));
    }
}

void writeAboardBands(std::ostream& out, const PlotArea& area,
                      const std::vector<FrameSample>& frames) {
    for (const Span span : aboardSpans(frames)) {
        const double from = area.toX(secondsOf(frames[span.first].frame - 1));
        const double to = area.toX(secondsOf(frames[span.end - 1].frame));
        out << "<rect x=\"" << number(from) << "\" y=\"" << number(area.top) << "\" width=\""
            << number(to - from) << "\" height=\"" << number(area.height) << "\" fill=\""
            << aboardColour << "\"/>\n";
    }
}

void writeHeightOverTime(std::ostream& out, const Recording& recording) {
    const PlotArea area = heightOverTime(recording);
    writeText(out, area.left, area.top - 10, "Height of the balloon over time", " class=\"title\"");
    writeAboardBands(out, area, recording.frames);
    writeAxes(out, area, "time (s)", "height (units)");
    for (const Span span : balloonSpans(recording.frames)) {
        writePolyline(out, balloonHeights(area, recording.frames, span), "balloon");
    }
    for (const WorldEvent& event : recording.events) {
        writeEventMark(out, event, area.toX(secondsOf(event.frame)),
                       area.toY(event.position.z - groundHeight));
    }
}

void writeStyle(std::ostream& out) {
    out << "<defs>\n<marker id=\"arrow\" viewBox=\"0 0 10 10\" refX=\"5\" refY=\"5\" "
           "markerWidth=\"5\" markerHeight=\"5\" orient=\"auto-start-reverse\">"
           "<path d=\"M 0 0 L 10 5 L 0 10 z\" fill=\""
        << headingColour << "\"/></marker>\n</defs>\n"
        << "<style>\n"
        << ".grid { stroke: #e4e4e4; }\n"
        << ".axis { font-weight: bold; }\n"
        << ".title { font-size: 15px; font-weight: bold; }\n"
        << ".balloon { stroke: " << balloonColour << "; stroke-width: 2; fill: none; }\n"
        << ".player { stroke: " << playerColour
        << "; stroke-width: 1.5; stroke-dasharray: 5 4; fill: none; }\n"
        << ".heading { stroke: " << headingColour << "; stroke-width: 2; }\n"
        << "</style>\n";
}

} // namespace

std::string escapeXml(const std::string& text) {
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

void writeSvg(std::ostream& out, const Recording& recording) {
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << canvasWidth << "\" height=\""
        << canvasHeight << "\" viewBox=\"0 0 " << canvasWidth << ' ' << canvasHeight
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        << "<title>" << escapeXml("Aerostat flight: " + recording.title) << "</title>\n";
    writeStyle(out);
    out << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    writeText(out, 80, 30, "Aerostat flight: " + recording.title,
              " font-size=\"18\" font-weight=\"bold\"");
    writeViewFromAbove(out, recording);
    writeLegend(out, 560);
    writeHeightOverTime(out, recording);
    writeText(out, 80, 836,
              "Shaded: the player is aboard. The world is a simple model, not the game.",
              " fill=\"#555\"");
    out << "</svg>\n";
}

} // namespace simtool
