#include "tools/aerostat-sim/ScenarioRun.h"

#include "sim/Platform.h"
#include "sim/SimHost.h"

#include <random>

namespace simtool {
namespace {

namespace fs = std::filesystem;

constexpr const char* settingsFileName = "BalloonConfig.ini";

// The plug-in's process-wide state as a fresh load of the library leaves it, so that runs in
// one process do not see each other.
void loadFreshPlugin() {
    sim::reset();
    sim::loadPlugin(); // a fresh load: the plug-in's records at their load values
}

fs::path makePrivateFolder() {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path folder =
            fs::temp_directory_path() / ("aerostat-sim-" + std::to_string(random()));
        if (fs::create_directory(folder)) {
            return folder;
        }
    }
    throw fs::filesystem_error("cannot make a private folder", fs::temp_directory_path(),
                               std::make_error_code(std::errc::file_exists));
}

// The chosen settings file, copied under the name the plug-in reads into a folder of its own.
class SettingsFolder {
  public:
    explicit SettingsFolder(const std::optional<fs::path>& settings) {
        if (settings) {
            folder = makePrivateFolder();
            fs::copy_file(*settings, folder / settingsFileName);
        }
    }
    ~SettingsFolder() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;

    // The plug-in reads its settings when its script starts, in the first frame.
    void runFirstFrame() const {
        if (folder.empty()) {
            sim::runFrame();
            return;
        }
        const fs::path previous = fs::current_path();
        fs::current_path(folder);
        sim::runFrame();
        fs::current_path(previous);
    }

  private:
    fs::path folder; // empty without a settings file
};

class ScenarioRun {
  public:
    ScenarioRun(const Scenario& scenario, const RunOptions& options)
        : scenario(scenario), options(options), settings(options.settingsFile) {
        recording.title = scenario.fileName;
        loadFreshPlugin();
        sim::setWorld(&world);
        sim::setRecording(false); // runs are long; only the world's state is kept
        sim::startScript();
    }
    ~ScenarioRun() {
        sim::stopScript();
        sim::unloadPlugin();
        sim::reset();
    }
    ScenarioRun(const ScenarioRun&) = delete;
    ScenarioRun& operator=(const ScenarioRun&) = delete;

    void perform(const Step& step);
    Recording finish();

  private:
    void runFrames(int count);
    void runFrame();
    void note(const Step& step, const std::string& message) const;

    const Scenario& scenario;
    const RunOptions& options;
    SettingsFolder settings;
    FlightWorld world;
    Recording recording;
};

void ScenarioRun::perform(const Step& step) {
    switch (step.kind) {
    case StepKind::placePlayer:
        world.placePlayer(step.position, step.heading);
        break;
    case StepKind::pressKey:
        sim::sendKeyDown(step.key);
        sim::sendKeyUp(step.key);
        break;
    case StepKind::board:
        if (!world.board()) {
            note(step, "there is no balloon to board");
        }
        break;
    case StepKind::leave:
        if (!world.leave()) {
            note(step, "the player is not aboard");
        }
        break;
    case StepKind::runFrames:
        world.holdControls(step.held);
        runFrames(step.frames);
        world.holdControls({});
        break;
    case StepKind::walk:
        world.walk(step.direction, step.speed);
        runFrames(step.frames);
        world.stopWalking();
        break;
    }
}

Recording ScenarioRun::finish() {
    recording.events = world.events();
    return std::move(recording);
}

void ScenarioRun::runFrames(int count) {
    for (int i = 0; i < count; ++i) {
        runFrame();
    }
}

// The plug-in's pass first, then the world moves, then the clock, then the sample.
void ScenarioRun::runFrame() {
    const int number = world.frame();
    if (number == 1) {
        settings.runFirstFrame();
    } else {
        sim::runFrame();
    }
    world.advanceFrame();
    sim::advanceTick(millisecondsPerFrame);
    recording.frames.push_back(sampleFrame(world, number));
}

void ScenarioRun::note(const Step& step, const std::string& message) const {
    if (options.notes) {
        *options.notes << scenario.fileName << ':' << step.line << ": before frame "
                       << world.frame() << ": " << message << "; the command is skipped\n";
    }
}

} // namespace

Recording runScenario(const Scenario& scenario, const RunOptions& options) {
    ScenarioRun run(scenario, options);
    for (const Step& step : scenario.steps) {
        run.perform(step);
    }
    return run.finish();
}

} // namespace simtool
