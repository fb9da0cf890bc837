#pragma once

// What the picture of a flight is drawn from, gathered frame by frame as the run goes: the
// player's and the balloons' lines, thinned as they come; the box the flight covers and its
// highest point; heading marks spaced out as they come; the times aboard; and what happened
// (spawns, clean-ups, reloads). None of it grows with the number of frames: the lines and the
// marks stay within their budgets, and the rest comes one at most from each command of the
// scenario.

#include "tools/aerostat-sim/PathThinning.h"
#include "tools/aerostat-sim/PictureLayout.h"
#include "tools/aerostat-sim/Recording.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace simtool {

constexpr int framesBetweenHeadingMarks = 60;
constexpr double headingMarkSpacing = 14; // pixels at least between the feet of two marks

// Points no closer than spacing to one another: a point closer than that to one kept before it
// is not kept. The points are held by the square of the grid they stand in, so that a path that
// passes the same place again and again costs no more to check.
class SpacedPoints {
  public:
    explicit SpacedPoints(double spacing) : spacing(spacing) {}
    double apart() const { return spacing; }
    // True when the point is kept.
    bool keep(const CanvasPoint& point);

  private:
    std::pair<long, long> squareOf(const CanvasPoint& point) const;
    bool crowded(const CanvasPoint& point) const;

    double spacing;
    std::map<std::pair<long, long>, std::vector<CanvasPoint>> bySquare;
};

// A balloon's life from its first frame to its last.
struct BalloonTrack {
    Handle handle = 0;
    StreamedLine fromAbove; // x and y
    StreamedLine heights;   // seconds and height above the ground
    int framesSeen = 0;
};

struct HeadingMark {
    CanvasPoint foot; // in the world's units
    float heading = 0.0f;
};

// Frames first to last, both counted.
struct FrameSpan {
    int first = 0;
    int last = 0;
};

struct FlightPicture {
    std::string title;
    int frames = 0;
    GroundExtents ground;
    double highest = 0; // above the ground, of any balloon
    StreamedLine playerPath;
    std::vector<BalloonTrack> balloons;
    // Every few seconds of each balloon's life, thinned out to those no closer to one another
    // than the view from above could draw.
    std::vector<HeadingMark> headingMarks;
    std::vector<FrameSpan> aboard;
    std::vector<WorldEvent> events;
    std::vector<SettingsReload> reloads;
    // Where the balloon was at each reload, in the world's units; nothing while there was none.
    std::vector<std::optional<CanvasPoint>> reloadPlaces;
};

class PictureBuilder : public FlightListener {
  public:
    explicit PictureBuilder(std::string title);
    void onEvent(const WorldEvent& event) override { drawn.events.push_back(event); }
    void onReload(const SettingsReload& reload) override { drawn.reloads.push_back(reload); }
    void onFrame(const FrameSample& sample) override;

    const FlightPicture& picture() const { return drawn; }
    // The points the lines hold and the heading marks kept: bounded, however long the flight.
    size_t pointsHeld() const;

  private:
    void addBalloon(const BalloonSample& balloon, const Scale& fromAbove, const Scale& height);
    void addHeadingMark(const HeadingMark& mark, const Scale& fromAbove);

    FlightPicture drawn;
    SpacedPoints markSpacing;
    bool balloonLastFrame = false;
};

// The picture of a whole recorded flight.
FlightPicture pictureOf(const Recording& recording);

} // namespace simtool
