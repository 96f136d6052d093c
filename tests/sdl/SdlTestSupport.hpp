// Helpers for the SDL backend tests: pictures read back from PNG files, picture
// comparison, and a fixture with SDL started on the driver the test environment names.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "stage/core/Log.hpp"
#include "stage/sdl/SdlRenderer.hpp"

namespace sdltest {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // top row first

    [[nodiscard]] const std::uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)) *
                     4];
    }
    // Box-filtered to 1/`factor` of the size: small offsets of edges stop mattering.
    [[nodiscard]] Image shrunk(int factor) const;
};

[[nodiscard]] std::optional<Image> loadPng(const std::string& path);
[[nodiscard]] Image fromRenderer(stage::SdlRenderer& renderer);

struct Difference {
    double meanAbs = 0;      // per channel, 0..255 (colour channels only)
    double badFraction = 0;  // pixels with any channel off by more than the threshold
    int maxAbs = 0;
};
[[nodiscard]] Difference compare(const Image& a, const Image& b, int threshold);

// Log lines collected while a test runs.
class LogCollector : public stage::LogSink {
  public:
    LogCollector() { previous_ = stage::setLogSink(this); }
    ~LogCollector() override { stage::setLogSink(previous_); }
    void write(const std::string& line) override { lines.push_back(line); }
    [[nodiscard]] int count(const std::string& part) const;
    std::vector<std::string> lines;

  private:
    stage::LogSink* previous_ = nullptr;
};

// SDL video started, a software renderer on a 1340 x 640 surface installed in the
// director; the director is purged afterwards.
class SoftwareFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Replaces the renderer by one of another size (and sets the frame size).
    void resize(int width, int height);
    // One frame of exactly dt.
    void frame(float dt = 1.0f / 60);

    std::unique_ptr<stage::SdlRenderer> renderer;
};

[[nodiscard]] std::string outputPath(const std::string& name);

}  // namespace sdltest
