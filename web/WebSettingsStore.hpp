// WebSettingsStore: the settings file in the page's save folder, written through to
// the browser's storage after every save that wrote it, so a reload or a later visit
// finds the coins and levels (the page reads the folder back before the game starts).
#pragma once

#include <string>

#include "stage/platform/FileSettingsStore.hpp"

namespace knotwork::web {

class WebSettingsStore : public stage::FileSettingsStore {
  public:
    explicit WebSettingsStore(const std::string& folder) : FileSettingsStore(folder) {}

    bool flush() override;
};

}  // namespace knotwork::web
