#include "tools/aerostat-sim/Report.h"

#include <algorithm>
#include <cstdio>

namespace simtool {
namespace {

std::string formatNumber(float value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    return text;
}

int countEvents(const Recording& recording, WorldEvent::Kind kind) {
    return static_cast<int>(
        std::count_if(recording.events.begin(), recording.events.end(),
                      [kind](const WorldEvent& event) { return event.kind == kind; }));
}

bool sameBalloon(const FrameSample& earlier, const FrameSample& later) {
    return earlier.balloon && later.balloon && earlier.balloon->handle == later.balloon->handle;
}

float distanceFlown(const std::vector<FrameSample>& frames) {
    float distance = 0.0f;
    for (size_t i = 1; i < frames.size(); ++i) {
        if (sameBalloon(frames[i - 1], frames[i])) {
            distance +=
                distanceBetween(frames[i - 1].balloon->position, frames[i].balloon->position);
        }
    }
    return distance;
}

void addBalloonFacts(Summary& summary, const FrameSample& sample) {
    if (!sample.balloon) {
        return;
    }
    const float height = sample.balloon->heightAboveGround;
    summary.highestPoint = std::max(summary.highestPoint.value_or(height), height);
    summary.finalHeading = sample.balloon->heading;
}

std::string optionalNumber(const std::optional<float>& value, const char* unit) {
    return value ? formatNumber(*value, 1) + unit : "none (no balloon)";
}

void writeVectorCells(std::ostream& out, const Vec3& v) {
    out << ',' << formatNumber(v.x, 4) << ',' << formatNumber(v.y, 4) << ','
        << formatNumber(v.z, 4);
}

void writeBalloonCells(std::ostream& out, const std::optional<BalloonSample>& balloon) {
    if (!balloon) {
        out << ",0,,,,,,,,,0";
        return;
    }
    out << ",1";
    writeVectorCells(out, balloon->position);
    out << ',' << formatNumber(balloon->heading, 4);
    writeVectorCells(out, balloon->velocity);
    out << ',' << formatNumber(balloon->heightAboveGround, 4) << ',' << (balloon->blip ? 1 : 0);
}

} // namespace

FrameSample sampleFrame(const FlightWorld& world, int frame) {
    const Player& player = world.player();
    FrameSample sample{frame, player.position,       player.heading, player.seatedIn != 0,
                       {},    world.visiblePrompts()};
    const Handle newest = world.newestVehicle();
    if (const Vehicle* balloon = world.findVehicle(newest)) {
        sample.balloon = BalloonSample{newest,
                                       balloon->position,
                                       balloon->rotation.z,
                                       balloon->velocity,
                                       balloon->position.z - groundHeight,
                                       world.hasBlipFor(newest)};
    }
    return sample;
}

float secondsOf(int frames) {
    return static_cast<float>(frames) / framesPerSecond;
}

Summary summarize(const Recording& recording) {
    Summary summary;
    summary.frames = static_cast<int>(recording.frames.size());
    summary.spawns = countEvents(recording, WorldEvent::Kind::spawn);
    summary.cleanUps = countEvents(recording, WorldEvent::Kind::cleanUp);
    int framesAboard = 0;
    for (const FrameSample& sample : recording.frames) {
        framesAboard += sample.aboard ? 1 : 0;
        addBalloonFacts(summary, sample);
    }
    summary.secondsAboard = secondsOf(framesAboard);
    summary.distanceFlown = distanceFlown(recording.frames);
    return summary;
}

void printSummary(std::ostream& out, const Recording& recording) {
    const Summary summary = summarize(recording);
    out << recording.title << '\n'
        << "  frames:          " << summary.frames << " ("
        << formatNumber(secondsOf(summary.frames), 1) << " s)\n"
        << "  spawns:          " << summary.spawns << '\n'
        << "  clean-ups:       " << summary.cleanUps << '\n'
        << "  time aboard:     " << formatNumber(summary.secondsAboard, 1) << " s\n"
        << "  distance flown:  " << formatNumber(summary.distanceFlown, 1) << " units\n"
        << "  highest point:   " << optionalNumber(summary.highestPoint, " units above ground")
        << '\n'
        << "  final heading:   " << optionalNumber(summary.finalHeading, " degrees") << '\n';
}

void writeCsv(std::ostream& out, const Recording& recording) {
    out << "frame,time,player_x,player_y,player_z,player_heading,aboard,balloon_exists,"
           "balloon_x,balloon_y,balloon_z,balloon_heading,velocity_x,velocity_y,velocity_z,"
           "height_above_ground,blip,prompts_shown\n";
    for (const FrameSample& sample : recording.frames) {
        out << sample.frame << ',' << formatNumber(secondsOf(sample.frame), 3);
        writeVectorCells(out, sample.playerPosition);
        out << ',' << formatNumber(sample.playerHeading, 4) << ',' << (sample.aboard ? 1 : 0);
        writeBalloonCells(out, sample.balloon);
        out << ',' << sample.promptsShown << '\n';
    }
}

} // namespace simtool
