// Fuzz target: the settings-file reader. Any input must be accepted or refused with a
// reason, never crash; what is accepted must write back to a file that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "stage/platform/FileSettingsStore.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using stage::FileSettingsStore;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto entries = FileSettingsStore::parse(text, &error);
    if (!entries) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::string written = FileSettingsStore::serialize(*entries);
    const auto again = FileSettingsStore::parse(written, &error);
    if (!again || *again != *entries) std::abort();
    if (FileSettingsStore::serialize(*again) != written) std::abort();
    return 0;
}
