// Fuzz target: the desktop's script reader (every command, notification arguments
// included). Any text must be accepted or refused with a line number and a readable
// reason; an accepted script's numbers are finite and within the script's limits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "desktop/Script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const knotwork::Script script = knotwork::parseScript(text);
    if (script.errorLine != 0) {
        if (script.error.empty() || !script.commands.empty()) std::abort();
        // A message quotes at most a short piece of the input, with no control bytes.
        if (script.error.size() > 400) std::abort();
        for (const char c : script.error)
            if (static_cast<unsigned char>(c) < 0x20) std::abort();
        return 0;
    }
    for (const auto& command : script.commands) {
        for (const double v : command.numbers)
            if (!std::isfinite(v) || std::fabs(v) > knotwork::kMaxCoordinate) std::abort();
        using Kind = knotwork::ScriptCommand::Kind;
        const bool timed = command.kind == Kind::Wait || command.kind == Kind::Drag ||
                           command.kind == Kind::Pinch || command.kind == Kind::Shake;
        if (timed && (command.seconds() < 0 || command.seconds() > knotwork::kMaxSeconds)) std::abort();
    }
    return 0;
}
