// The picture of a run: what it marks and how (spawns by their cause, clean-ups, reloads with
// what they changed), its title, and the scale of the view from above.

#include "tests/aerostat-sim/SimFlight.h"
#include "tests/aerostat-sim/XmlCheck.h"
#include "tools/aerostat-sim/FlightPicture.h"
#include "tools/aerostat-sim/PictureLayout.h"
#include "tools/aerostat-sim/SvgPicture.h"
#include "tools/aerostat-sim/TerminalText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

using simtool::FrameSample;
using simtool::Recording;
using simtool::SpawnTrigger;
using simtool::WorldEvent;

constexpr double pi = 3.14159265358979;

TEST(SimToolPicture, ThePictureIsWellFormedAndMarksEverySpawnCleanUpAndReload) {
    for (const char* example :
         {"tour.txt", "heading-wrap.txt", "walk-away.txt", "live-tuning.txt"}) {
        SCOPED_TRACE(example);
        const Recording recording = flyExample(example);
        std::ostringstream svg;
        simtool::writeSvg(svg, recording);
        EXPECT_EQ(xmlProblem(svg.str()), "");
        const simtool::Summary summary = simtool::summarize(recording);
        // Each event is marked twice, from above and in the height over time; a reload once.
        EXPECT_EQ(occurrences(svg.str(), "<g class=\"spawn-key\">"), 2u * summary.spawnsByKey);
        EXPECT_EQ(occurrences(svg.str(), "<g class=\"spawn-gamepad\">"),
                  2u * summary.spawnsByGamepad);
        EXPECT_EQ(occurrences(svg.str(), "<g class=\"clean-up\">"), 2u * summary.cleanUps);
        EXPECT_EQ(occurrences(svg.str(), "<g class=\"reload\">"), 1u * summary.reloads);
        EXPECT_NE(svg.str().find("<polyline class=\"balloon\""), std::string::npos);
        EXPECT_NE(svg.str().find(">time (s)</text>"), std::string::npos);
        EXPECT_NE(svg.str().find(">height (units)</text>"), std::string::npos);
    }
}

std::string unescaped(std::string text) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
    for (const auto& [entity, character] : entities) {
        for (size_t at = text.find(entity); at != std::string::npos;
             at = text.find(entity, at + 1)) {
            text.replace(at, std::string(entity).size(), character);
        }
    }
    return text;
}

// The texts of the elements that open with start, up to the next '<', unescaped.
std::vector<std::string> textsAfter(const std::string& svg, const std::string& start) {
    std::vector<std::string> texts;
    for (size_t at = svg.find(start); at != std::string::npos; at = svg.find(start, at + 1)) {
        const size_t from = at + start.size();
        texts.push_back(unescaped(svg.substr(from, svg.find('<', from) - from)));
    }
    return texts;
}

// However long the scenario's file name, the picture's title is all of it, on as many lines as
// it takes, each short enough for the canvas and none cut inside a character.
TEST(SimToolPicture, TheTitleIsTheScenariosFileNameWhole) {
    std::string japanese;
    for (int i = 0; i < 40; ++i) {
        japanese += "\xE6\x97\xA5\xE6\x9C\xAC"; // two characters of three bytes each
    }
    const std::string titles[] = {
        "tour.txt",
        "a<b & \"c\".txt",
        "/home/player/Documents/Red Dead Redemption 2/balloon scenarios/the long way round "
        "the lake at dusk, with the gamepad/flight number 12.txt",
        std::string(200, 'x') + ".txt",
        japanese + ".txt",
    };
    for (const std::string& title : titles) {
        SCOPED_TRACE(title);
        Recording recording;
        recording.title = title;
        recording.frames = {sampleWithBalloon(1, {0, 0, 0}, 7)};
        const std::string svg = svgOf(recording);
        EXPECT_EQ(xmlProblem(svg), "");
        EXPECT_EQ(textsAfter(svg, "<title>").front(), title);
        const std::vector<std::string> lines = textsAfter(svg, "class=\"picture-title\">");
        std::string joined;
        for (size_t at = 0; at < lines.size(); ++at) {
            EXPECT_LE(lines[at].size(), 76u) << lines[at];
            if (at + 1 < lines.size()) {
                EXPECT_GE(lines[at].size(), 36u) << "a line broken too early: " << lines[at];
            }
            EXPECT_EQ(simtool::printable(lines[at]), lines[at]) << "a character cut in two";
            joined += lines[at];
        }
        EXPECT_EQ(joined, title);
    }
}

struct WalkCase {
    const char* what;
    float flightRadius; // the balloon circles the origin; 0: no balloon at all
    float walk;         // then the player walks this far south from the origin
    bool wholeInView;   // the view from above holds the walk whole
};

// A flight round a circle, then a walk away from it.
Recording flightThenWalk(float radius, float walk) {
    Recording recording;
    recording.title = "walk";
    int frame = 1;
    for (; radius > 0 && frame <= 600; ++frame) {
        const double angle = 2 * pi * frame / 600;
        recording.frames.push_back(
            sampleWithBalloon(frame,
                              {static_cast<float>(radius * std::cos(angle)),
                               static_cast<float>(radius * std::sin(angle)), 20},
                              7));
        recording.frames.back().playerPosition = recording.frames.back().balloon->position;
        recording.frames.back().aboard = true;
    }
    const std::optional<simtool::BalloonSample> left =
        recording.frames.empty() ? std::nullopt : recording.frames.back().balloon;
    for (int step = 0; step <= 1000; ++step, ++frame) {
        FrameSample sample;
        sample.frame = frame;
        sample.balloon = left;
        sample.playerPosition = {0, -walk * static_cast<float>(step) / 1000, 0};
        recording.frames.push_back(sample);
    }
    return recording;
}

// The view from above is the flight's: a long walk away is shown as far as it does not shrink
// the flight, and all of it in an overview beside the view.
TEST(SimToolPicture, AFarWalkLeavesTheViewToTheFlightAndTheOverviewShowsIt) {
    const WalkCase cases[] = {
        {"a short walk", 100, 150, true},
        {"a walk within what is always shown whole", 5, 200, true},
        {"a walk twenty times as long as the flight", 100, 4000, false},
        {"a walk without a balloon: it is all there is", 0, 4000, true},
    };
    for (const WalkCase& test : cases) {
        SCOPED_TRACE(test.what);
        const Recording recording = flightThenWalk(test.flightRadius, test.walk);
        const simtool::FlightPicture picture = simtool::pictureOf(recording);
        const simtool::PlotArea view = simtool::viewFromAbove(picture.ground, 0);
        EXPECT_TRUE(view.holds(picture.ground.flight));
        EXPECT_EQ(view.holds(picture.ground.every), test.wholeInView);
        const std::string svg = svgOf(recording);
        EXPECT_EQ(xmlProblem(svg), "");
        EXPECT_EQ(svg.find("All the ground covered") == std::string::npos, test.wholeInView);
        if (!test.wholeInView) {
            // The flight keeps a third of the view or so, where the whole walk would leave it a
            // twentieth.
            const double flightPixels = 2 * test.flightRadius * view.scale().y;
            EXPECT_GE(flightPixels, simtool::fromAboveHeight / (simtool::walkAllowance * 1.1) - 1);
            const simtool::PlotArea whole = simtool::overview(picture.ground, 0);
            EXPECT_TRUE(whole.holds(picture.ground.every));
        }
    }
}

TEST(SimToolPicture, SpawnsByTheGamepadAreToldApartFromSpawnsByTheKey) {
    Recording recording = flightThenWalk(50, 10);
    recording.events = {{WorldEvent::Kind::spawn, 1, {50, 0, 20}, SpawnTrigger::key},
                        {WorldEvent::Kind::removal, 300, {0, 50, 20}},
                        {WorldEvent::Kind::spawn, 300, {0, 50, 20}, SpawnTrigger::gamepad}};
    const std::string svg = svgOf(recording);
    EXPECT_EQ(xmlProblem(svg), "");
    const std::vector<std::string> keyTitles = textsAfter(svg, "<g class=\"spawn-key\"><title>");
    const std::vector<std::string> padTitles =
        textsAfter(svg, "<g class=\"spawn-gamepad\"><title>");
    EXPECT_EQ(keyTitles, std::vector<std::string>(2, "spawned by the spawn key, frame 1"));
    EXPECT_EQ(padTitles, std::vector<std::string>(2, "spawned by the gamepad, frame 300"));
    // Another shape: a dot for the key, a diamond for the gamepad, in the legend as well.
    const size_t pad = svg.find("<g class=\"spawn-gamepad\">");
    EXPECT_EQ(svg.compare(svg.find('\n', pad) + 1, 7, "<path d"), 0);
    const size_t key = svg.find("<g class=\"spawn-key\">");
    EXPECT_EQ(svg.compare(svg.find('\n', key) + 1, 7, "<circle"), 0);
    EXPECT_NE(svg.find(">spawn by the gamepad</text>"), std::string::npos);
    EXPECT_NE(svg.find(">spawn by the key</text>"), std::string::npos);
}

// The x of each reload's line in the height over time.
std::vector<double> reloadLinesX(const std::string& svg) {
    std::vector<double> xs;
    const std::string start = "<g class=\"reload\">";
    for (size_t at = svg.find(start); at != std::string::npos; at = svg.find(start, at + 1)) {
        double x = 0;
        const size_t line = svg.find("<line x1=\"", at);
        if (std::sscanf(svg.c_str() + line, "<line x1=\"%lf\"", &x) == 1) {
            xs.push_back(x);
        }
    }
    return xs;
}

struct ReloadCase {
    const char* what;
    int reloads;
    int changesEach;
    std::vector<std::string> keyLines; // the key's first and last lines
    size_t keyLineCount;
};

// Each reload is a numbered line at its time in the height over time, and the key under it says
// when it came and what it changed, one change a line; past what the picture has room for, the
// key says how many more there were.
TEST(SimToolPicture, EachReloadIsMarkedOnTheHeightViewWithWhatChanged) {
    const ReloadCase cases[] = {
        {"one reload of one change",
         1,
         1,
         {"Reload 1 at 10.0 s (frame 300): change 1 of reload 1"},
         1},
        {"two reloads, the second of three changes",
         2,
         3,
         {"Reload 1 at 10.0 s (frame 300): change 1 of reload 1", "change 3 of reload 2"},
         6},
        {"thirty reloads",
         30,
         1,
         {"Reload 1 at 10.0 s (frame 300): change 1 of reload 1",
          "and 17 more reloads, each marked above"},
         14},
    };
    for (const ReloadCase& test : cases) {
        SCOPED_TRACE(test.what);
        Recording recording = figureFlight(9001);
        for (int reload = 1; reload <= test.reloads; ++reload) {
            simtool::SettingsReload marked{300 * reload, {}};
            for (int change = 1; change <= test.changesEach; ++change) {
                marked.changes.push_back("change " + std::to_string(change) + " of reload " +
                                         std::to_string(reload));
            }
            recording.reloads.push_back(marked);
        }
        const std::string svg = svgOf(recording);
        EXPECT_EQ(xmlProblem(svg), "");
        const std::vector<double> xs = reloadLinesX(svg);
        ASSERT_EQ(xs.size(), static_cast<size_t>(test.reloads));
        for (int reload = 1; reload <= test.reloads; ++reload) {
            // 9001 frames are 300.03 seconds across the view's 860 pixels.
            EXPECT_NEAR(xs[reload - 1],
                        simtool::marginLeft +
                            10.0 * reload / (9001.0 / 30) * simtool::heightViewWidth,
                        0.01);
        }
        const std::vector<std::string> key = textsAfter(svg, "class=\"reload-key\">");
        ASSERT_EQ(key.size(), test.keyLineCount);
        EXPECT_EQ(key.front(), test.keyLines.front());
        EXPECT_EQ(key.back(), test.keyLines.back());
    }
}

// The example's story: a spawn from the gamepad, then the turning speed raised and set back, each
// reload marked in both views with what it changed.
TEST(SimToolPicture, TheLiveTuningExampleMarksItsTwoReloadsAndItsGamepadSpawn) {
    const Recording recording = flyExample("live-tuning.txt");
    const std::string svg = svgOf(recording);
    const std::vector<std::string> key = textsAfter(svg, "class=\"reload-key\">");
    ASSERT_EQ(key.size(), 2u);
    EXPECT_NE(key[0].find("fRotationSpeed=1.5 (was 0.45)"), std::string::npos) << key[0];
    EXPECT_NE(key[1].find("fRotationSpeed=0.45 (was 1.5)"), std::string::npos) << key[1];
    EXPECT_EQ(occurrences(svg, "<g class=\"spawn-gamepad\">"), 2u);
    EXPECT_EQ(occurrences(svg, "<g class=\"spawn-key\">"), 0u);
    // Where the balloon was at each reload, on its path from above.
    EXPECT_EQ(occurrences(svg, "<g class=\"reload-place\">"), 2u);
    EXPECT_EQ(textsAfter(svg, "<title>").front(), recording.title);
}

} // namespace
