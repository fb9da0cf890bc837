#include "tools/aerostat-sim/ScenarioRun.h"

#include "config/Settings.h"
#include "config/SettingsText.h"
#include "host/LiveSettings.h"
#include "host/Records.h"
#include "host/ScriptMain.h"
#include "sim/Platform.h"
#include "sim/SimHost.h"
#include "tools/aerostat-sim/NativeAnswers.h"
#include "tools/aerostat-sim/RunSettings.h"
#include "tools/aerostat-sim/TerminalText.h"

#include <algorithm>

namespace simtool {
namespace {

// The files the run's script starts with: the settings file it reads (the chosen one, the current
// directory's as in the game, or the private copy the scenario edits), the name its log gives
// that file, and where its log goes.
ScriptFiles scriptFiles;

// The plug-in's own script, reading the chosen files.
void runScriptWithChosenFiles() {
    runScript(scriptFiles);
}

bool editsSettings(const Scenario& scenario) {
    return std::any_of(scenario.steps.begin(), scenario.steps.end(),
                       [](const Step& step) { return step.kind == StepKind::setSetting; });
}

// "fRotationSpeed=1.5 (was 0.45)" for each setting whose text changed; a value from the file is
// any bytes, which the picture shows escaped.
std::vector<std::string> changesBetween(const BalloonSettings& before, const BalloonSettings& now) {
    std::vector<std::string> changes;
    for (const SettingChange& change : settingChanges(before, now)) {
        changes.push_back(printable(change.now + " (was " + change.before + ")"));
    }
    return changes;
}

class ScenarioRun {
  public:
    ScenarioRun(const Scenario& scenario, const RunOptions& options, FlightListener& listener)
        : scenario(scenario), options(options), listener(listener),
          settings(options.settingsFile.value_or(settingsFilePath), editsSettings(scenario)) {
        scriptFiles = {settings.path(), options.settingsFile.value_or(settingsFilePath),
                       options.logFile};
        // The host's trace stays off: a run may be long, and only the world's state is kept.
        startPlugin(answers, runScriptWithChosenFiles, false);
    }
    ~ScenarioRun() { stopPlugin(); }
    ScenarioRun(const ScenarioRun&) = delete;
    ScenarioRun& operator=(const ScenarioRun&) = delete;

    void perform(const Step& step);
    RunOutcome outcome() const { return {logOn}; }

  private:
    void runFrames(int count);
    void runFrame();
    void tellEvents();
    void tellReload(int frame);
    void setSetting(const Step& step);
    void note(const Step& step, const std::string& message) const;

    const Scenario& scenario;
    const RunOptions& options;
    FlightListener& listener;
    RunSettings settings;
    FlightWorld world;
    NativeAnswers answers{world};
    // The settings as the plug-in last loaded them, and its count of reloads then; unset before
    // the first frame, whose start loads them.
    std::optional<BalloonSettings> loadedSeen;
    int reloadsSeen = 0;
    bool logOn = false;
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

void ScenarioRun::runFrames(int count) {
    for (int i = 0; i < count; ++i) {
        runFrame();
    }
}

// The frame, then what it told.
void ScenarioRun::runFrame() {
    const int number = world.frame();
    runWorldFrame(world);
    tellEvents();
    tellReload(number);
    logOn = logOn || balloonSettings.bWriteLog;
    listener.onFrame(sampleFrame(world, number));
}

void ScenarioRun::tellEvents() {
    for (const WorldEvent& event : world.events()) {
        listener.onEvent(event);
    }
    world.clearEvents();
}

// The plug-in loads its settings again only when its file changed; the run tells what the reload
// changed in the frame it came.
void ScenarioRun::tellReload(int frame) {
    if (!loadedSeen) {
        loadedSeen = settingsLastLoaded();
        return;
    }
    if (settingsReloads() == reloadsSeen) {
        return;
    }
    reloadsSeen = settingsReloads();
    std::vector<std::string> changes = changesBetween(*loadedSeen, settingsLastLoaded());
    if (!changes.empty()) {
        listener.onReload({frame, std::move(changes)});
    }
    loadedSeen = settingsLastLoaded();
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

uint32_t clockAfter(int frames) {
    // Wider than the clock while multiplying; the clock itself wraps, as the game's tick count.
    return static_cast<uint32_t>(static_cast<uint64_t>(frames) * 1000 / framesPerSecond);
}

void startPlugin(sim::World& world, ScriptEntry script, bool traced) {
    sim::reset();
    sim::setRecording(traced);
    sim::loadPlugin(); // a fresh load: the plug-in's records at their load values
    sim::onScriptRegister(sim::registeredModule(), script);
    sim::setWorld(&world);
    sim::startScript();
}

void stopPlugin() {
    sim::stopScript();
    sim::unloadPlugin();
    sim::reset();
}

void runWorldFrame(FlightWorld& world) {
    const int number = world.frame();
    sim::runFrame();
    world.advanceFrame();
    sim::setTick(clockAfter(number));
}

RunOutcome runScenario(const Scenario& scenario, const RunOptions& options,
                       FlightListener& listener) {
    ScenarioRun run(scenario, options, listener);
    for (const Step& step : scenario.steps) {
        run.perform(step);
    }
    return run.outcome();
}

Recording runScenario(const Scenario& scenario, const RunOptions& options) {
    Recording recording;
    recording.title = scenario.fileName;
    RecordingListener listener(recording);
    runScenario(scenario, options, listener);
    return recording;
}

} // namespace simtool
