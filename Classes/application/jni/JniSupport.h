// The JNI glue's shared pieces: the Java VM that loaded the library, the activity class, and strings both
// ways as real UTF-8 (not JNI's modified UTF-8, which would mangle characters outside the BMP).
#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace jni {

// Keeps the VM and looks up the classes that later calls need; called once, from JNI_OnLoad.
void attachVm(JavaVM* vm, JNIEnv* env);
// The calling thread's environment, attaching the thread to the VM when it is not yet. Null without a VM.
JNIEnv* env();
// The activity class, kept as a global reference; null when it could not be found.
jclass activityClass();

// A Java string's text as UTF-8; "" for null.
std::string toUtf8(JNIEnv* env, jstring value);
// Describes and clears a pending exception; true when there was one.
bool clearException(JNIEnv* env, std::string_view where);

}  // namespace jni

// A Java string from UTF-8 bytes, built from a byte array so that no byte sequence is misread.
jstring javaNewStringChar(JNIEnv* env, std::string_view text);
