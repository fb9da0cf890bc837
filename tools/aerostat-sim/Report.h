#pragma once

// The summary of a run, from running totals, and the CSV of its frames, written as they come.

#include "tools/aerostat-sim/Recording.h"

#include <optional>
#include <ostream>
#include <string>

namespace simtool {

struct Summary {
    int frames = 0;
    int spawns = 0;
    int spawnsByKey = 0;
    int spawnsByGamepad = 0;
    int cleanUps = 0;
    int reloads = 0;
    float secondsAboard = 0.0f;
    float distanceFlown = 0.0f;        // along the path of each balloon, in three dimensions
    std::optional<float> highestPoint; // above the ground
    std::optional<float> finalHeading; // of the last balloon seen
};

// The summary kept up to date frame by frame: nothing of the flight is kept but the last balloon.
class SummaryTotals : public FlightListener {
  public:
    void onEvent(const WorldEvent& event) override;
    void onReload(const SettingsReload& reload) override;
    void onFrame(const FrameSample& sample) override;
    const Summary& summary() const { return totals; }

  private:
    Summary totals;
    int framesAboard = 0;
    std::optional<BalloonSample> lastBalloon;
};

Summary summarize(const Recording& recording);

// The title, then a line for each count; last, when logText is not empty, what became of the
// plug-in's log.
void printSummary(std::ostream& out, const std::string& title, const Summary& summary,
                  const std::string& logText = "");

// A header row, then one row per frame; the balloon's cells are empty while there is none.
void writeCsvHeader(std::ostream& out);
void writeCsvRow(std::ostream& out, const FrameSample& sample);

// The header at once, then a row for each frame as it comes.
class CsvWriter : public FlightListener {
  public:
    explicit CsvWriter(std::ostream& out);
    void onEvent(const WorldEvent&) override {}
    void onReload(const SettingsReload&) override {}
    void onFrame(const FrameSample& sample) override { writeCsvRow(out, sample); }

  private:
    std::ostream& out;
};

void writeCsv(std::ostream& out, const Recording& recording);

} // namespace simtool
