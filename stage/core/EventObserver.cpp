/*
 * Holds the installed observer, with a silent one standing in when there is none, and turns type
 * information into short class names for reports.
 */
#include "stage/core/EventObserver.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "stage/core/Object.hpp"

namespace stage {

namespace {
EventObserver g_silent;
EventObserver* g_observer = nullptr;
}  // namespace

EventObserver& eventObserver() {
    return g_observer ? *g_observer : g_silent;
}

EventObserver* setEventObserver(EventObserver* observer) {
    EventObserver* old = g_observer;
    g_observer = observer;
    return old;
}

std::string className(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
    // the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Template arguments never appear in the game's class names; drop namespaces only.
    if (const auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

std::string className(const Object& object) {
    return className(typeid(object));
}

}  // namespace stage
