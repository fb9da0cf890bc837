#include "tools/aerostat-sim/PictureLayout.h"

#include "tools/aerostat-sim/TerminalText.h"

#include <algorithm>

namespace simtool {
namespace {

constexpr size_t titleLineBytes = 76; // about what 860 pixels of the title's font hold

// The same units per pixel across and up, so that the view is not stretched; a little room around
// what it holds.
double unitsPerPixel(const Extents& extents, double width, double height) {
    return std::max(
        {extents.x.span() * 1.1 / width, extents.y.span() * 1.1 / height, minimumSpan / height});
}

// The scale that holds the flight and as much of the player's path as walkAllowance lets in.
double walkCappedUnitsPerPixel(const GroundExtents& ground) {
    const double every = unitsPerPixel(ground.every, fromAboveWidth, fromAboveHeight);
    const double flight = unitsPerPixel(ground.flight, fromAboveWidth, fromAboveHeight);
    return std::min(every, walkAllowance * flight);
}

double fromAboveUnitsPerPixel(const GroundExtents& ground) {
    const double every = unitsPerPixel(ground.every, fromAboveWidth, fromAboveHeight);
    return every <= walkShownWhole / fromAboveHeight ? every : walkCappedUnitsPerPixel(ground);
}

Range centredOn(double middle, double span) {
    return {middle - span / 2, middle + span / 2};
}

// The area showing everything in extents at one scale on both axes, centred.
PlotArea centredOnAll(PlotArea area, const Extents& extents) {
    const double perPixel = unitsPerPixel(extents, area.width, area.height);
    area.x = centredOn(extents.x.middle(), perPixel * area.width);
    area.y = centredOn(extents.y.middle(), perPixel * area.height);
    return area;
}

// A window of the span given along one axis: everything when it fits, centred; otherwise the
// flight whole, with as much room around it as it can have, as near to centred on everything as
// that allows.
Range window(const Range& flight, const Range& every, double span) {
    if (every.span() <= span) {
        return centredOn(every.middle(), span);
    }
    const double room = std::min(span * 0.05, (span - flight.span()) / 2);
    const double low =
        std::clamp(every.middle() - span / 2, flight.high + room - span, flight.low - room);
    return {low, low + span};
}

// Where the next line of the title ends: after the last slash, space, dash, underscore or dot that
// leaves the line at least half full, or else at the limit, never inside a UTF-8 character.
size_t lineEnd(const std::string& title, size_t start) {
    if (title.size() - start <= titleLineBytes) {
        return title.size();
    }
    const size_t limit = start + titleLineBytes;
    const size_t breakAt = title.find_last_of("/ -_.", limit - 1);
    if (breakAt != std::string::npos && breakAt >= start + titleLineBytes / 2) {
        return breakAt + 1;
    }
    return characterStart(title, limit, start + 1);
}

std::vector<std::string> titleLines(const std::string& title) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < title.size();) {
        const size_t end = lineEnd(title, start);
        lines.push_back(title.substr(start, end - start));
        start = end;
    }
    if (lines.empty()) {
        lines.emplace_back();
    }
    return lines;
}

} // namespace

void Extents::include(double pointX, double pointY) {
    if (!any) {
        x = {pointX, pointX};
        y = {pointY, pointY};
        any = true;
        return;
    }
    x = {std::min(x.low, pointX), std::max(x.high, pointX)};
    y = {std::min(y.low, pointY), std::max(y.high, pointY)};
}

bool PlotArea::holds(const Extents& extents) const {
    return !extents.any || (extents.x.low >= x.low && extents.x.high <= x.high &&
                            extents.y.low >= y.low && extents.y.high <= y.high);
}

PictureLayout pictureLayout(const std::string& title, size_t reloadKeyLines) {
    PictureLayout layout;
    layout.titleLines = titleLines(title);
    const double lastTitleLine =
        firstTitleLine + titleLineHeight * static_cast<double>(layout.titleLines.size() - 1);
    layout.fromAboveTop = lastTitleLine + 46;
    layout.heightTop = layout.fromAboveTop + fromAboveHeight + 80;
    const double heightBottom = layout.heightTop + heightViewHeight;
    layout.reloadKeyTop = heightBottom + 62;
    layout.footnoteTop =
        reloadKeyLines == 0
            ? heightBottom + 66
            : layout.reloadKeyTop + reloadKeyLineHeight * static_cast<double>(reloadKeyLines) + 8;
    layout.canvasHeight = layout.footnoteTop + 14;
    return layout;
}

PlotArea viewFromAbove(const GroundExtents& ground, double top) {
    PlotArea area{marginLeft, top, fromAboveWidth, fromAboveHeight, {}, {}};
    if (!ground.flight.any) {
        // No balloon: the player's path is all there is to show.
        return centredOnAll(area, ground.every);
    }
    const double perPixel = fromAboveUnitsPerPixel(ground);
    area.x = window(ground.flight.x, ground.every.x, perPixel * area.width);
    area.y = window(ground.flight.y, ground.every.y, perPixel * area.height);
    return area;
}

Scale finestFromAboveScale(const GroundExtents& ground) {
    const double perPixel = walkCappedUnitsPerPixel(ground);
    return {1 / perPixel, 1 / perPixel};
}

PlotArea overview(const GroundExtents& ground, double top) {
    return centredOnAll({sideColumnLeft, top, sideColumnWidth, overviewHeight, {}, {}},
                        ground.every);
}

PlotArea heightOverTime(double seconds, double highest, double top) {
    return {marginLeft,
            top,
            heightViewWidth,
            heightViewHeight,
            {0, std::max(1.0, seconds)},
            {0, std::max(5.0, highest * 1.1)}};
}

} // namespace simtool
