// JniUtil: the one function through which every command reaches the platform shell.
//
// callJni() reports the command to the game's event watcher (GameEvents) and hands
// it to the installed receiver: on the phone the native library installs one that
// calls the shell's static Java method; the desktop program installs its own answer;
// tests install a recorder. With no receiver the command is logged as undeliverable and dropped:
// commands are fire-and-forget, so play goes on.
//
//     JniUtil::setReceiver([&](const std::string& json) { sent.push_back(json); });
//     CommonInterface::feedback();
//     JniUtil::setReceiver(nullptr);
#pragma once

#include <functional>
#include <string>

// JNI's handle types, declared as <jni.h> declares them for C++, so that game code
// can name them without including the platform header. The phone's and the desktop
// JDK's headers name the environment's struct differently.
#if defined(__ANDROID__)
struct _JNIEnv;
using JNIEnv = _JNIEnv;
#else
struct JNIEnv_;
using JNIEnv = JNIEnv_;
#endif
class _jstring;
using jstring = _jstring*;

class JniUtil {
  public:
    // The shell's class and its static method "callJni", signature (Ljava/lang/String;)V.
    static constexpr const char* kClassPath = "com/Marlowtide/Knotwork/utils/JniUtils";
    static constexpr const char* kMethodName = "callJni";
    static constexpr const char* kMethodSignature = "(Ljava/lang/String;)V";

    using Receiver = std::function<void(const std::string& json)>;

    // Sends one command text (UTF-8).
    static void callJni(const char* json);
    // Installs the receiver (null: none) and returns the previous one.
    static Receiver setReceiver(Receiver receiver);
    [[nodiscard]] static bool hasReceiver();

    // The Java string as a new zero-terminated UTF-8 buffer the caller frees with
    // free(); null for a null or empty string. Defined by the native library.
    static char* jstringToChar(JNIEnv* env, jstring text);
};
