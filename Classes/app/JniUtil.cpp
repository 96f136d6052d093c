/*
 * Passes each command to the event watcher first and then to one process-wide receiver, if
 * installed, so the watcher sees undeliverable commands too.
 */
#include "app/JniUtil.hpp"

#include <utility>

#include "app/GameEvents.hpp"
#include "stage/core/Log.hpp"

namespace {

JniUtil::Receiver& receiver() {
    // Built on first use, so a receiver can be installed even during static initialization.
    static JniUtil::Receiver installed;
    return installed;
}

}  // namespace

void JniUtil::callJni(const char* json) {
    const std::string command = json ? json : "";
    gameEvents().bridge(command);
    // Copied, so a receiver that replaces itself while it runs is not destroyed mid-call.
    const Receiver deliver = receiver();
    if (deliver) {
        stage::log("jni->%s/callJni:此函数存在", kClassPath);
        deliver(command);
    } else {
        stage::log("jni->%s/callJni:此函数不存在", kClassPath);
    }
    stage::log("jni-java函数执行完毕");
}

// The old receiver is moved out to the caller, who can put it back later.
JniUtil::Receiver JniUtil::setReceiver(Receiver r) {
    return std::exchange(receiver(), std::move(r));
}

bool JniUtil::hasReceiver() {
    return static_cast<bool>(receiver());
}
