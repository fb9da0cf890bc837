// The picture of a run, written as SVG. Its sections, in order:
//   Reloads          the key to the reloads (when each came and what it changed), their tags
//   From above       the view from above: the paths, the heading marks and what happened
//   Overview         all the ground covered, when the view from above does not hold it
//   Height           the height over time, the times aboard and the reloads
//   The picture      the legend, the style sheet and writeSvg

#include "tools/aerostat-sim/SvgPicture.h"

#include "tools/aerostat-sim/SvgElements.h"
#include "tools/aerostat-sim/TerminalText.h"

#include <algorithm>
#include <array>
#include <optional>

namespace simtool {
namespace {

// Reloads

constexpr size_t mostReloadKeyLines = 14;
constexpr size_t reloadKeyLineBytes = 120; // about what the canvas holds at the text's size

// A line of the key: a reload's first change after when it came, or one of its other changes.
struct ReloadKeyLine {
    std::string text;
    bool first;
};

// Cut between two characters, never inside one.
std::string cutToLine(const std::string& text) {
    if (text.size() <= reloadKeyLineBytes) {
        return text;
    }
    return text.substr(0, characterStart(text, reloadKeyLineBytes - 3)) + "...";
}

// One line for each change, up to the last line there is room for, which says how many reloads
// were left out when there were more.
std::vector<ReloadKeyLine> reloadKey(const std::vector<SettingsReload>& reloads) {
    std::vector<ReloadKeyLine> lines;
    for (size_t at = 0; at < reloads.size(); ++at) {
        const SettingsReload& reload = reloads[at];
        const bool last = at + 1 == reloads.size();
        const size_t room = mostReloadKeyLines - lines.size() - (last ? 0 : 1);
        if (reload.changes.size() > room) {
            const size_t left = reloads.size() - at;
            lines.push_back(
                {"and " + std::to_string(left) + " more " +
                     (left == 1 ? "reload, marked above" : "reloads, each marked above"),
                 true});
            break;
        }
        char when[64];
        std::snprintf(when, sizeof when, "Reload %zu at %.1f s (frame %d): ", at + 1,
                      static_cast<double>(secondsOf(reload.frame)), reload.frame);
        for (size_t change = 0; change < reload.changes.size(); ++change) {
            lines.push_back(
                {cutToLine((change == 0 ? when : "") + reload.changes[change]), change == 0});
        }
    }
    return lines;
}

std::string changesText(const SettingsReload& reload) {
    std::string text;
    for (const std::string& change : reload.changes) {
        text += (text.empty() ? "" : "; ") + change;
    }
    return text;
}

// A reload's further changes stand under its first.
void writeReloadKey(std::ostream& out, const std::vector<ReloadKeyLine>& key, double top) {
    for (size_t at = 0; at < key.size(); ++at) {
        writeText(out, marginLeft + (key[at].first ? 0 : 40),
                  top + reloadKeyLineHeight * static_cast<double>(at), key[at].text,
                  " class=\"reload-key\"");
    }
}

double reloadTagWidth(const std::string& number) {
    return 8 + 7 * static_cast<double>(number.size());
}

// The reload's number in a box whose top middle is at (x, y).
void writeReloadTag(std::ostream& out, double x, double y, const std::string& number) {
    const double width = reloadTagWidth(number);
    writeRect(out, x - width / 2, y, width, 16, "class=\"reload-tag\"");
    writeText(out, x, y + 12, number, " text-anchor=\"middle\" class=\"reload-number\"");
}

// From above

void writeClip(std::ostream& out, const char* id, const PlotArea& area) {
    out << "<clipPath id=\"" << id << "\">";
    writeRect(out, area.left, area.top, area.width, area.height, "");
    out << "</clipPath>\n";
}

CanvasLine onCanvas(const PlotArea& area, const StreamedLine& line) {
    CanvasLine points = line.points();
    for (CanvasPoint& point : points) {
        point = area.toCanvas(point);
    }
    return points;
}

// The player's path and each balloon's, from above.
void writePathsFromAbove(std::ostream& out, const FlightPicture& picture, const PlotArea& area) {
    writePolyline(out, onCanvas(area, picture.playerPath), "player");
    for (const BalloonTrack& track : picture.balloons) {
        writePolyline(out, onCanvas(area, track.fromAbove), "balloon");
    }
}

// A mark every few seconds of a balloon's life, unless it would sit on one already drawn.
void writeHeadingMarks(std::ostream& out, const PlotArea& area,
                       const std::vector<HeadingMark>& marks) {
    constexpr double markLength = 18; // pixels
    SpacedPoints feet(headingMarkSpacing);
    for (const HeadingMark& mark : marks) {
        const CanvasPoint foot = area.toCanvas(mark.foot);
        if (!feet.keep(foot)) {
            continue;
        }
        const Vec3 facing = forwardOf(mark.heading);
        writeLine(out, foot.x, foot.y, foot.x + facing.x * markLength,
                  foot.y - facing.y * markLength, "class=\"heading\" marker-end=\"url(#arrow)\"");
    }
}

// Where the balloon was at each reload: a ring on its path, the reload's number beside it.
void writeReloadPlaces(std::ostream& out, const PlotArea& area,
                       const std::vector<std::optional<CanvasPoint>>& places) {
    for (size_t at = 0; at < places.size(); ++at) {
        if (!places[at]) {
            continue;
        }
        const CanvasPoint place = area.toCanvas(*places[at]);
        out << "<g class=\"reload-place\">";
        out << "<circle cx=\"" << svgNumber(place.x) << "\" cy=\"" << svgNumber(place.y)
            << "\" r=\"4\" class=\"reload-ring\"/>\n";
        writeReloadTag(out, place.x + 14, place.y - 22, std::to_string(at + 1));
        out << "</g>\n";
    }
}

void writeViewFromAbove(std::ostream& out, const FlightPicture& picture, const PlotArea& area) {
    writeText(out, area.left, area.top - 10, "Path seen from above", " class=\"title\"");
    writeAxes(out, area, "x (units)", "y (units)");
    // The player may go beyond the view; the balloons' path and marks are inside it.
    writeClip(out, "from-above", area);
    out << "<g clip-path=\"url(#from-above)\">\n";
    writePathsFromAbove(out, picture, area);
    out << "</g>\n";
    writeHeadingMarks(out, area, picture.headingMarks);
    for (const WorldEvent& event : picture.events) {
        writeEventMark(out, event, area.toX(event.position.x), area.toY(event.position.y));
    }
    writeReloadPlaces(out, area, picture.reloadPlaces);
}

// Overview

// The player's path and the balloons' at a scale that holds them all, with the frame of the view
// from above, so that a long walk is seen whole without shrinking the flight.
void writeOverview(std::ostream& out, const FlightPicture& picture, const PlotArea& fromAbove,
                   double top) {
    const PlotArea area = overview(picture.ground, top);
    writeText(out, area.left, area.top - 8, "All the ground covered", " class=\"subtitle\"");
    writeRect(out, area.left, area.top, area.width, area.height, "fill=\"white\" stroke=\"#333\"");
    writeClip(out, "overview", area);
    out << "<g clip-path=\"url(#overview)\" class=\"overview\">\n";
    writePathsFromAbove(out, picture, area);
    const double left = area.toX(fromAbove.x.low);
    const double topEdge = area.toY(fromAbove.y.high);
    writeRect(out, left, topEdge, area.toX(fromAbove.x.high) - left,
              area.toY(fromAbove.y.low) - topEdge, "class=\"view-frame\"");
    out << "</g>\n";
    writeText(out, area.left, area.top + area.height + 16, "the box: the view on the left",
              " class=\"note\"");
}

// Height

void writeAboardBands(std::ostream& out, const PlotArea& area,
                      const std::vector<FrameSpan>& aboard) {
    for (const FrameSpan& span : aboard) {
        const double from = area.toX(secondsOf(span.first - 1));
        const double to = area.toX(secondsOf(span.last));
        writeRect(out, from, area.top, to - from, area.height,
                  std::string("fill=\"") + aboardColour + "\"");
    }
}

// A dashed line at each reload, numbered as in the key below; numbers that would touch go to
// the next of three rows.
void writeReloadMarks(std::ostream& out, const PlotArea& area,
                      const std::vector<SettingsReload>& reloads) {
    std::array<double, 3> rowEnds;
    rowEnds.fill(-1e9);
    for (size_t at = 0; at < reloads.size(); ++at) {
        const double x = area.toX(secondsOf(reloads[at].frame));
        const std::string number = std::to_string(at + 1);
        const double width = reloadTagWidth(number);
        const auto row = std::find_if(rowEnds.begin(), rowEnds.end(),
                                      [x, width](double end) { return end + 2 <= x - width / 2; });
        const auto chosen =
            row != rowEnds.end() ? row : std::min_element(rowEnds.begin(), rowEnds.end());
        *chosen = x + width / 2;
        out << "<g class=\"reload\"><title>reload " << number << ", frame " << reloads[at].frame
            << ": " << escapeXml(changesText(reloads[at])) << "</title>\n";
        writeLine(out, x, area.top, x, area.top + area.height, "class=\"reload-line\"");
        writeReloadTag(out, x, area.top + 4 + 19 * static_cast<double>(chosen - rowEnds.begin()),
                       number);
        out << "</g>\n";
    }
}

void writeHeightOverTime(std::ostream& out, const FlightPicture& picture, double top) {
    const PlotArea area = heightOverTime(secondsOf(picture.frames), picture.highest, top);
    writeText(out, area.left, area.top - 10, "Height of the balloon over time", " class=\"title\"");
    writeAboardBands(out, area, picture.aboard);
    writeAxes(out, area, "time (s)", "height (units)");
    for (const BalloonTrack& track : picture.balloons) {
        writePolyline(out, onCanvas(area, track.heights), "balloon");
    }
    for (const WorldEvent& event : picture.events) {
        writeEventMark(out, event, area.toX(secondsOf(event.frame)),
                       area.toY(event.position.z - groundHeight));
    }
    writeReloadMarks(out, area, picture.reloads);
}

// The picture

struct LegendEntry {
    Symbol symbol;
    const char* label;
};

constexpr LegendEntry legendEntries[] = {
    {Symbol::balloonLine, "balloon"},
    {Symbol::playerLine, "player"},
    {Symbol::headingArrow, "heading"},
    {Symbol::keySpawnDot, "spawn by the key"},
    {Symbol::gamepadSpawnDiamond, "spawn by the gamepad"},
    {Symbol::cleanUpCross, "clean-up (left behind)"},
    {Symbol::removalCross, "replaced"},
    {Symbol::reloadLine, "settings reloaded"},
    {Symbol::aboardBand, "the player aboard"},
};

void writeLegend(std::ostream& out, double top) {
    double y = top + 8;
    for (const LegendEntry& entry : legendEntries) {
        writeSymbol(out, entry.symbol, sideColumnLeft + 12, y);
        writeText(out, sideColumnLeft + 30, y + 4, entry.label);
        y += 22;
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
        << ".subtitle { font-size: 13px; font-weight: bold; }\n"
        << ".note { font-size: 11px; fill: #555; }\n"
        << ".balloon { stroke: " << balloonColour << "; stroke-width: 2; fill: none; }\n"
        << ".player { stroke: " << playerColour
        << "; stroke-width: 1.5; stroke-dasharray: 5 4; fill: none; }\n"
        << ".overview .balloon, .overview .player { stroke-width: 1; }\n"
        << ".view-frame { fill: none; stroke: #333; stroke-width: 1; }\n"
        << ".heading { stroke: " << headingColour << "; stroke-width: 2; }\n"
        << ".reload-line { stroke: " << reloadColour
        << "; stroke-width: 1.5; stroke-dasharray: 4 3; }\n"
        << ".reload-tag { fill: white; stroke: " << reloadColour << "; }\n"
        << ".reload-ring { fill: none; stroke: " << reloadColour << "; stroke-width: 2; }\n"
        << ".reload-number { font-size: 11px; font-weight: bold; fill: " << reloadColour << "; }\n"
        << ".reload-key { fill: " << reloadColour << "; }\n"
        << "</style>\n";
}

} // namespace

void writeSvg(std::ostream& out, const FlightPicture& picture) {
    const std::vector<ReloadKeyLine> key = reloadKey(picture.reloads);
    const PictureLayout layout = pictureLayout(picture.title, key.size());
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << canvasWidth << "\" height=\""
        << svgNumber(layout.canvasHeight) << "\" viewBox=\"0 0 " << canvasWidth << ' '
        << svgNumber(layout.canvasHeight) << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        << "<title>" << escapeXml(picture.title) << "</title>\n";
    writeStyle(out);
    out << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    for (size_t line = 0; line < layout.titleLines.size(); ++line) {
        writeText(out, marginLeft, firstTitleLine + titleLineHeight * static_cast<double>(line),
                  layout.titleLines[line],
                  " font-size=\"18\" font-weight=\"bold\" class=\"picture-title\"");
    }
    const PlotArea fromAbove = viewFromAbove(picture.ground, layout.fromAboveTop);
    writeViewFromAbove(out, picture, fromAbove);
    writeLegend(out, layout.fromAboveTop);
    if (!fromAbove.holds(picture.ground.every)) {
        writeOverview(out, picture, fromAbove,
                      layout.fromAboveTop + fromAboveHeight - overviewHeight);
    }
    writeHeightOverTime(out, picture, layout.heightTop);
    writeReloadKey(out, key, layout.reloadKeyTop);
    writeText(out, marginLeft, layout.footnoteTop,
              "Shaded: the player is aboard. The world is a simple model, not the game.",
              " fill=\"#555\"");
    out << "</svg>\n";
}

void writeSvg(std::ostream& out, const Recording& recording) {
    writeSvg(out, pictureOf(recording));
}

} // namespace simtool
