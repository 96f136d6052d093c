// SelectorKey: identifies "this member function on this object" for timers, so that
// scheduling the same selector again can find the pending one.
#pragma once

#include <array>
#include <cstring>
#include <string_view>

namespace stage {

struct SelectorKey {
    const void* target = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> fn{};
    std::string_view name;  // for function timers given a name instead of a member

    bool operator==(const SelectorKey& o) const { return target == o.target && fn == o.fn && name == o.name; }

    template <class T, class F>
    static SelectorKey member(const void* target, F T::*pointer) {
        static_assert(sizeof(pointer) <= sizeof(fn), "member pointer too large");
        SelectorKey key;
        key.target = target;
        std::memcpy(key.fn.data(), &pointer, sizeof(pointer));
        return key;
    }
    static SelectorKey named(const void* target, std::string_view name) {
        SelectorKey key;
        key.target = target;
        key.name = name;
        return key;
    }
};

}  // namespace stage
