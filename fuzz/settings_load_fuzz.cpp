// Fuzz target: loading a data folder. The input is split at its first NUL into the
// file and its previous generation; whatever they hold, the store must load without
// crashing, never read a value it did not find in a good generation, and save what it
// holds so that a second load reads the same.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "stage/core/Log.hpp"
#include "stage/platform/FileSettingsStore.hpp"

namespace {

struct Quiet : stage::LogSink {
    void write(const std::string&) override {}
};

void put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Quiet quiet;
    stage::setLogSink(&quiet);
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "settings-load-fuzz-XXXXXX").string();
        return std::string(::mkdtemp(pattern.data()) ? pattern : ".");
    }();
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        std::filesystem::remove_all(entry.path(), ignored);

    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\0');
    put(folder + "/settings.ini", input.substr(0, cut));
    if (cut != std::string::npos) put(folder + "/settings.ini.prev", input.substr(cut + 1));

    int score = 0;
    {
        stage::FileSettingsStore store(folder);
        score = store.getIntegerForKey("key_score", -999);
        store.setIntegerForKey("key_fuzz_round", score);
        if (!store.flush()) std::abort();
    }
    stage::FileSettingsStore again(folder);
    if (again.getIntegerForKey("key_score", -999) != score) std::abort();
    if (again.getIntegerForKey("key_fuzz_round", -1) != score) std::abort();
    return 0;
}
