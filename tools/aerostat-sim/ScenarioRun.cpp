#include "tools/aerostat-sim/ScenarioRun.h"

#include "config/Settings.h"
#include "host/LiveSettings.h"
#include "host/ScriptMain.h"
#include "sim/Platform.h"
#include "sim/SimHost.h"
#include "tools/aerostat-sim/NativeAnswers.h"
#include "tools/aerostat-sim/RunSettings.h"

#include <algorithm>

namespace simtool {
namespace {

namespace fs = std::filesystem;

// The plug-in's process-wide state as a fresh load of the library leaves it, so that runs in
// one process do not see each other.
void loadFreshPlugin() {
    sim::reset();
    sim::loadPlugin(); // a fresh load: the plug-in's records at their load values
}

// The settings the run's script reads at its start: the chosen file, or the one in the current
// directory, as in the game.
fs::path scriptSettingsPath;

void runScriptWithChosenSettings() {
    runScript(scriptSettingsPath);
}

// The plug-in registered its own script entry when it was loaded; the simulated host runs this
// one instead, the same script reading the chosen settings file.
void useSettingsFile(const fs::path& settings) {
    scriptSettingsPath = settings;
    sim::onScriptRegister(sim::registeredModule(), runScriptWithChosenSettings);
}

bool editsSettings(const Scenario& scenario) {
    return std::any_of(scenario.steps.begin(), scenario.steps.end(),
                       [](const Step& step) { return step.kind == StepKind::setSetting; });
}

class ScenarioRun {
  public:
    ScenarioRun(const Scenario& scenario, const RunOptions& options)
        : scenario(scenario), options(options),
          settings(options.settingsFile.value_or(settingsFilePath), editsSettings(scenario),
                   options.notes) {
        recording.title = scenario.fileName;
        loadFreshPlugin();
        useSettingsFile(settings.path());
        sim::setWorld(&answers);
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
    void setSetting(const Step& step);
    void note(const Step& step, const std::string& message) const;

    const Scenario& scenario;
    const RunOptions& options;
    RunSettings settings;
    FlightWorld world;
    NativeAnswers answers{world};
    Recording recording;
};

void ScenarioRun::perform(const Step& step) {
    switch (step.kind) {
    case StepKind::placePlayer:
        world.placePlayer(step.position, step.heading);
        break;
    case StepKind::pressKey:
        world.useKeyboard();
        sim::sendKeyDown(step.key);
        sim::sendKeyUp(step.key);
        break;
    case StepKind::padCombo:
        world.pressPadCombo(step.padHold, step.padPress);
        break;
    case StepKind::board:
        if (!world.board()) {
            note(step, "there is no balloon to board; the command is skipped");
        }
        break;
    case StepKind::leave:
        if (!world.leave()) {
            note(step, "the player is not aboard; the command is skipped");
        }
        break;
    case StepKind::setSetting:
        setSetting(step);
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
    sim::runFrame();
    world.advanceFrame();
    sim::advanceTick(millisecondsPerFrame);
    recording.frames.push_back(sampleFrame(world, number));
}

// Before the first frame the script has not started: it reads the edited file at its start. Later
// the plug-in takes the edit within two of its looks at the file, once a second, while it watches
// it.
void ScenarioRun::setSetting(const Step& step) {
    settings.set(step.settingKey, step.settingValue);
    if (sim::framesRun() > 0 && !watchingSettingsFile()) {
        note(step, "the plug-in does not watch the settings file (bReloadOnChange was not true "
                   "when it last read it), so the change waits for the next start of the script");
    }
}

void ScenarioRun::note(const Step& step, const std::string& message) const {
    if (options.notes) {
        *options.notes << scenario.fileName << ':' << step.line << ": before frame "
                       << world.frame() << ": " << message << "\n";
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
