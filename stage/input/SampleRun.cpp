/*
 * Counts passing samples in a row, up to a limit.
 */
#include "stage/input/SampleRun.hpp"

#include <algorithm>
#include <utility>

namespace stage {

// At 0, even a failing sample would make add() return true.
SampleRun::SampleRun(int needed, Test test) : needed_(std::max(needed, 1)), test_(std::move(test)) {}

bool SampleRun::add(const Acceleration& sample) {
    count_ = test_ && test_(sample) ? std::min(count_ + 1, needed_) : 0;
    return count_ >= needed_;
}

}  // namespace stage
