// RunServices: what a run starts around the game and takes back at its end, in
// order: the resource root and faces, the SDL host, the trace (log, events, game
// events) and the log (knotwork.log, the terminal), then once the host is open the audio, the player's
// settings, the bridge and fresh shared game state.
#pragma once

#include <optional>
#include <string>

#include "desktop/BridgeAnswer.hpp"
#include "desktop/CommandLine.hpp"
#include "desktop/DesktopLog.hpp"
#include "desktop/ObservedAudioPlayer.hpp"
#include "desktop/RunPlan.hpp"
#include "desktop/Trace.hpp"
#include "stage/core/Log.hpp"
#include "stage/platform/FileSettingsStore.hpp"
#include "stage/sdl/SdlApp.hpp"

namespace knotwork {

class RunServices {
  public:
    // Sets the resources up, makes the host (not yet open) and installs the trace
    // when the plan has a trace file.
    RunServices(const DesktopOptions& options, const RunPlan& plan);
    // Takes the trace back out (the caller closes the host first).
    ~RunServices();
    RunServices(const RunServices&) = delete;
    RunServices& operator=(const RunServices&) = delete;

    stage::SdlApp& host() { return host_; }

    // Opens the host; on success starts the audio, the settings, the bridge and
    // fresh game state. `prefetchTitle`: the title's sheets start decoding first.
    [[nodiscard]] bool open(bool prefetchTitle);
    // Closes the host and drops the shared game state and settings store.
    void close();

  private:
    const DesktopOptions& options_;
    const RunPlan& plan_;
    DesktopLog log_;
    stage::SdlApp host_;
    std::optional<Trace> trace_;
    stage::LogSink* previousSink_ = nullptr;
    stage::EventObserver* previousObserver_ = nullptr;
    GameEvents* previousEvents_ = nullptr;
    std::optional<ObservedAudioPlayer> audio_;
    std::optional<stage::FileSettingsStore> settings_;
    std::optional<BridgeAnswer> bridge_;
    bool opened_ = false;
};

}  // namespace knotwork
