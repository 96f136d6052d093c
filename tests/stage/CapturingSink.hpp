// CapturingSink: a log sink that keeps every line, for tests that check what the
// framework logged.
//
//     CapturingSink sink;
//     stage::LogSink* old = stage::setLogSink(&sink);
//     ...
//     stage::setLogSink(old);
//     EXPECT_EQ(sink.lines.size(), 1u);
#pragma once

#include <string>
#include <vector>

#include "stage/core/Log.hpp"

class CapturingSink : public stage::LogSink {
  public:
    void write(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};
