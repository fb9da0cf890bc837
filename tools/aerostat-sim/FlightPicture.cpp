#include "tools/aerostat-sim/FlightPicture.h"

#include <algorithm>
#include <cmath>

namespace simtool {
namespace {

// The height view's scale with the flight as long and as high as it is so far; both only shrink.
Scale heightScale(const FlightPicture& picture) {
    return heightOverTime(secondsOf(picture.frames), picture.highest, 0).scale();
}

CanvasPoint groundPoint(const Vec3& position) {
    return {position.x, position.y};
}

} // namespace

std::pair<long, long> SpacedPoints::squareOf(const CanvasPoint& point) const {
    return {std::lround(std::floor(point.x / spacing)), std::lround(std::floor(point.y / spacing))};
}

// A point closer than spacing to one kept is in its square or in one next to it.
bool SpacedPoints::crowded(const CanvasPoint& point) const {
    const auto [column, row] = squareOf(point);
    for (long nearColumn = column - 1; nearColumn <= column + 1; ++nearColumn) {
        for (long nearRow = row - 1; nearRow <= row + 1; ++nearRow) {
            const auto square = bySquare.find({nearColumn, nearRow});
            if (square == bySquare.end()) {
                continue;
            }
            for (const CanvasPoint& kept : square->second) {
                if (std::hypot(point.x - kept.x, point.y - kept.y) < spacing) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool SpacedPoints::keep(const CanvasPoint& point) {
    if (crowded(point)) {
        return false;
    }
    bySquare[squareOf(point)].push_back(point);
    return true;
}

PictureBuilder::PictureBuilder(std::string title)
    : markSpacing(headingMarkSpacing / finestFromAboveScale({}).x) {
    drawn.title = std::move(title);
}

void PictureBuilder::onFrame(const FrameSample& sample) {
    ++drawn.frames;
    drawn.ground.every.include(sample.playerPosition.x, sample.playerPosition.y);
    if (sample.balloon) {
        const Vec3& position = sample.balloon->position;
        drawn.ground.flight.include(position.x, position.y);
        drawn.ground.every.include(position.x, position.y);
        drawn.highest = std::max<double>(drawn.highest, sample.balloon->heightAboveGround);
    }
    const Scale fromAbove = finestFromAboveScale(drawn.ground);
    const Scale height = heightScale(drawn);
    drawn.playerPath.add(groundPoint(sample.playerPosition), fromAbove);
    if (sample.balloon) {
        addBalloon(*sample.balloon, fromAbove, height);
    }
    balloonLastFrame = sample.balloon.has_value();
    // The reloads told before this frame's sample happened in it.
    while (drawn.reloadPlaces.size() < drawn.reloads.size()) {
        drawn.reloadPlaces.push_back(
            sample.balloon ? std::optional(groundPoint(sample.balloon->position)) : std::nullopt);
    }
    if (sample.aboard) {
        if (!drawn.aboard.empty() && drawn.aboard.back().last == sample.frame - 1) {
            drawn.aboard.back().last = sample.frame;
        } else {
            drawn.aboard.push_back({sample.frame, sample.frame});
        }
    }
}

// A balloon other than the one of the frame before starts a track of its own; the one before is
// done with.
void PictureBuilder::addBalloon(const BalloonSample& balloon, const Scale& fromAbove,
                                const Scale& height) {
    if (!balloonLastFrame || drawn.balloons.back().handle != balloon.handle) {
        if (!drawn.balloons.empty()) {
            drawn.balloons.back().fromAbove.finish(fromAbove);
            drawn.balloons.back().heights.finish(height);
        }
        drawn.balloons.emplace_back();
        drawn.balloons.back().handle = balloon.handle;
    }
    BalloonTrack& track = drawn.balloons.back();
    track.fromAbove.add(groundPoint(balloon.position), fromAbove);
    track.heights.add({secondsOf(drawn.frames), balloon.heightAboveGround}, height);
    if (track.framesSeen % framesBetweenHeadingMarks == 0) {
        addHeadingMark({groundPoint(balloon.position), balloon.heading}, fromAbove);
    }
    ++track.framesSeen;
}

// Spaced out in the world's units at the finest scale the view may yet have; as the flight grows
// and the scale with it, the marks kept are spaced out again, so that they stay as few as the
// view can draw.
void PictureBuilder::addHeadingMark(const HeadingMark& mark, const Scale& fromAbove) {
    const double spacing = headingMarkSpacing / fromAbove.x;
    if (spacing > 2 * markSpacing.apart()) {
        markSpacing = SpacedPoints(spacing);
        std::erase_if(drawn.headingMarks,
                      [this](const HeadingMark& kept) { return !markSpacing.keep(kept.foot); });
    }
    if (markSpacing.keep(mark.foot)) {
        drawn.headingMarks.push_back(mark);
    }
}

size_t PictureBuilder::pointsHeld() const {
    size_t points = drawn.playerPath.pointsHeld() + drawn.headingMarks.size();
    for (const BalloonTrack& track : drawn.balloons) {
        points += track.fromAbove.pointsHeld() + track.heights.pointsHeld();
    }
    return points;
}

FlightPicture pictureOf(const Recording& recording) {
    PictureBuilder builder(recording.title);
    replay(recording, builder);
    return builder.picture();
}

} // namespace simtool
