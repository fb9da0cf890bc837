/*
 * Produces a run's text summary and CSV from the listener stream. SummaryTotals keeps running
 * counts as calls arrive and holds only the last balloon seen, so its memory does not grow with
 * the flight. summarize replays a whole Recording into a SummaryTotals. CsvWriter writes the
 * header when it is constructed, then one row per frame sample; it ignores events and reloads.
 */
#include "tools/aerostat-sim/Report.h"

#include <algorithm>
#include <cstdio>

namespace simtool {
namespace {

// The precision comes from the argument, so 3.14159 with 2 decimals gives "3.14"; snprintf cuts
// anything longer than the 48-byte buffer.
std::string formatNumber(float value, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(value));
    return text;
}

// An empty value reads as having had no balloon; otherwise one decimal and the unit, so 12.34 with
// " degrees" gives "12.3 degrees".
std::string optionalNumber(const std::optional<float>& value, const char* unit) {
    return value ? formatNumber(*value, 1) + unit : "none (no balloon)";
}

std::string spawnsText(const Summary& summary) {
    if (summary.spawns == 0) {
        return "0";
    }
    // For example, three spawns, two by key and one by gamepad, read "3 (2 by the spawn key, 1 by
    // the gamepad)".
    return std::to_string(summary.spawns) + " (" + std::to_string(summary.spawnsByKey) +
           " by the spawn key, " + std::to_string(summary.spawnsByGamepad) + " by the gamepad)";
}

void writeVectorCells(std::ostream& out, const Vec3& v) {
    out << ',' << formatNumber(v.x, 4) << ',' << formatNumber(v.y, 4) << ','
        << formatNumber(v.z, 4);
}

void writeBalloonCells(std::ostream& out, const std::optional<BalloonSample>& balloon) {
    if (!balloon) {
        // These are the same ten cells a present balloon writes, so the columns stay aligned with
        // the header: exists 0, eight empty cells, then blip 0.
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

void SummaryTotals::onEvent(const WorldEvent& event) {
    switch (event.kind) {
    case WorldEvent::Kind::spawn:
        ++totals.spawns;
        // Any trigger other than the gamepad counts as the key.
        ++(event.trigger == SpawnTrigger::gamepad ? totals.spawnsByGamepad : totals.spawnsByKey);
        break;
    case WorldEvent::Kind::cleanUp:
        ++totals.cleanUps;
        break;
    // Removals count toward nothing in the summary.
    case WorldEvent::Kind::removal:
        break;
    }
}

void SummaryTotals::onReload(const SettingsReload&) {
    ++totals.reloads;
}

// The distance counts only from one frame to the next of the same balloon: a new balloon is no
// jump.
void SummaryTotals::onFrame(const FrameSample& sample) {
    ++totals.frames;
    framesAboard += sample.aboard ? 1 : 0;
    // This is recomputed from the whole-frame count each time rather than by adding fractions of a
    // second, so the error does not accumulate.
    totals.secondsAboard = secondsOf(framesAboard);
    if (sample.balloon) {
        const BalloonSample& balloon = *sample.balloon;
        // A frame without a balloon clears lastBalloon, so the first frame of the next balloon
        // adds no distance even if it reuses a handle.
        if (lastBalloon && lastBalloon->handle == balloon.handle) {
            totals.distanceFlown += distanceBetween(lastBalloon->position, balloon.position);
        }
        const float height = balloon.heightAboveGround;
        // value_or seeds the maximum with the first height seen; before any balloon, highestPoint
        // stays empty.
        totals.highestPoint = std::max(totals.highestPoint.value_or(height), height);
        totals.finalHeading = balloon.heading;
    }
    // This is assigned even when the sample has no balloon, which breaks the distance chain.
    lastBalloon = sample.balloon;
}

Summary summarize(const Recording& recording) {
    SummaryTotals totals;
    replay(recording, totals);
    return totals.summary();
}

void printSummary(std::ostream& out, const std::string& title, const Summary& summary,
                  const std::string& logText) {
    out << title << '\n'
        << "  frames:          " << summary.frames << " ("
        << formatNumber(secondsOf(summary.frames), 1) << " s)\n"
        << "  spawns:          " << spawnsText(summary) << '\n'
        << "  clean-ups:       " << summary.cleanUps << '\n'
        << "  reloads:         " << summary.reloads << '\n'
        << "  time aboard:     " << formatNumber(summary.secondsAboard, 1) << " s\n"
        << "  distance flown:  " << formatNumber(summary.distanceFlown, 1) << " units\n"
        << "  highest point:   " << optionalNumber(summary.highestPoint, " units above ground")
        << '\n'
        << "  final heading:   " << optionalNumber(summary.finalHeading, " degrees") << '\n';
    if (!logText.empty()) {
        out << "  log:             " << logText << '\n';
    }
}

void writeCsvHeader(std::ostream& out) {
    out << "frame,time,player_x,player_y,player_z,player_heading,aboard,balloon_exists,"
           "balloon_x,balloon_y,balloon_z,balloon_heading,velocity_x,velocity_y,velocity_z,"
           "height_above_ground,blip,prompts_shown\n";
}

void writeCsvRow(std::ostream& out, const FrameSample& sample) {
    // The time column is derived from the frame number, with three decimals.
    out << sample.frame << ',' << formatNumber(secondsOf(sample.frame), 3);
    writeVectorCells(out, sample.playerPosition);
    out << ',' << formatNumber(sample.playerHeading, 4) << ',' << (sample.aboard ? 1 : 0);
    writeBalloonCells(out, sample.balloon);
    out << ',' << sample.promptsShown << '\n';
}

CsvWriter::CsvWriter(std::ostream& out) : out(out) {
    // Writing the header in the constructor ensures it comes before any row the listener writes.
    writeCsvHeader(out);
}

void writeCsv(std::ostream& out, const Recording& recording) {
    CsvWriter writer(out);
    replay(recording, writer);
}

} // namespace simtool
