// A real JVM, with -Xcheck:jni, loads the real libsolvane.so through a small activity class and passes calls
// both ways: the game's calls into Java, the SDK's results back to the running screen, and the renderer's
// entries. The JVM's own checks must stay silent.
#include <SDL.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "ListeningLayer.h"
#include "engine/Platform.h"
#include "support/JavaBridge.h"

// The JVM uses SIGSEGV on purpose (null checks, safepoints), and keeps its memory until the process ends.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:detect_leaks=0";
}

namespace {

std::string g_jvmOutput;

jint JNICALL captureJvmOutput(FILE*, const char* format, va_list args) {
    char line[4096];
    const int length = std::vsnprintf(line, sizeof line, format, args);
    g_jvmOutput += line;
    return length;
}

class TextField final : public eng::TextInputClient {
  public:
    std::vector<std::string> changes;
    std::vector<bool> finishes;
    void textInputChanged(std::string_view utf8) override { changes.emplace_back(utf8); }
    void textInputFinished(bool returned) override { finishes.push_back(returned); }
};

class EngineJvm : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        window_ = SDL_CreateWindow("jvm", 0, 0, 800, 480, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        ASSERT_NE(SDL_GL_CreateContext(window_), nullptr) << SDL_GetError();

        std::string classPath = std::string("-Djava.class.path=") + SOLVANE_JVM_CLASSES;
        std::string library = std::string("-Dsolvane.library=") + SOLVANE_LIBRARY;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>(library.c_str()), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {const_cast<char*>("-Xint"), nullptr},  // no compiler threads: quicker to start, nothing to check
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureJvmOutput)},
        };
        JavaVMInitArgs init{JNI_VERSION_1_8, static_cast<jint>(std::size(options)), options, JNI_FALSE};
        ASSERT_EQ(JNI_CreateJavaVM(&vm_, reinterpret_cast<void**>(&env_), &init), JNI_OK);
        // Loading the class loads the library, whose JNI_OnLoad installs the Java side.
        activity_ = env_->FindClass("com/quenfield/SolvaneSagaCH/SolvaneSaga");
        ASSERT_NE(activity_, nullptr);
        renderer_ = env_->FindClass("com/quenfield/SolvaneSagaCH/SolvaneSagaRenderer");
        ASSERT_NE(renderer_, nullptr);
        callRenderer("nativeInit", "(II)V", 800, 480);
    }

    void SetUp() override {
        layer_ = ListeningLayer::show();
        takeCalls();
    }
    void TearDown() override {
        EXPECT_EQ(g_jvmOutput.find("WARNING"), std::string::npos) << g_jvmOutput;
        EXPECT_FALSE(env_->ExceptionCheck());
        g_jvmOutput.clear();
    }

    // Calls a static method of one of the two classes, as the activity would.
    template <typename... Args>
    static void call(jclass owner, const char* name, const char* signature, Args... args) {
        jmethodID method = env_->GetStaticMethodID(owner, name, signature);
        ASSERT_NE(method, nullptr) << name;
        env_->CallStaticVoidMethod(owner, method, args...);
        ASSERT_FALSE(env_->ExceptionCheck()) << name;
    }
    template <typename... Args>
    static void callRenderer(const char* name, const char* signature, Args... args) {
        call(renderer_, name, signature, args...);
    }
    static bool keyDown(int keyCode) {
        jmethodID method = env_->GetStaticMethodID(renderer_, "nativeKeyDown", "(I)Z");
        const bool taken = env_->CallStaticBooleanMethod(renderer_, method, keyCode) == JNI_TRUE;
        EXPECT_FALSE(env_->ExceptionCheck());
        return taken;
    }

    static jstring text(const char* utf8) {
        // NewStringUTF reads modified UTF-8; the emoji below go through Java's own decoder instead.
        jclass string = env_->FindClass("java/lang/String");
        jmethodID fromBytes = env_->GetMethodID(string, "<init>", "([BLjava/lang/String;)V");
        const auto size = static_cast<jsize>(std::strlen(utf8));
        jbyteArray bytes = env_->NewByteArray(size);
        env_->SetByteArrayRegion(bytes, 0, size, reinterpret_cast<const jbyte*>(utf8));
        jstring charset = env_->NewStringUTF("UTF-8");
        auto result = static_cast<jstring>(env_->NewObject(string, fromBytes, bytes, charset));
        EXPECT_FALSE(env_->ExceptionCheck());
        env_->DeleteLocalRef(charset);
        env_->DeleteLocalRef(bytes);
        env_->DeleteLocalRef(string);
        return result;
    }

    // One frame of the activity: its queued results, then the renderer's frame.
    static void frame() { call(activity_, "frame", "()V"); }

    // What the library called on the Java side since the last look, one call a line.
    static std::string takeCalls() {
        jmethodID method = env_->GetStaticMethodID(activity_, "takeCalls", "()Ljava/lang/String;");
        auto calls = static_cast<jstring>(env_->CallStaticObjectMethod(activity_, method));
        if (env_->ExceptionCheck()) {
            env_->ExceptionDescribe();
            return "(takeCalls threw)";
        }
        const char* chars = env_->GetStringUTFChars(calls, nullptr);
        std::string result = chars;  // no characters outside the BMP here, where both encodings agree
        env_->ReleaseStringUTFChars(calls, chars);
        env_->DeleteLocalRef(calls);
        return result;
    }

    static inline SDL_Window* window_ = nullptr;
    static inline JavaVM* vm_ = nullptr;
    static inline JNIEnv* env_ = nullptr;
    static inline jclass activity_ = nullptr;
    static inline jclass renderer_ = nullptr;
    eng::RefPtr<ListeningLayer> layer_;
};

TEST_F(EngineJvm, SdkCallsReachJavaAndTheirResultsReachTheRunningScreenOnTheNextFrame) {
    reqLogin();
    reqCheckNetworkStatus();
    sendPushMeassageDeviceToken();
    onPlayVideo("intro", "unused");
    EXPECT_EQ(takeCalls(), "pelkLogin\npelkCheckNetworkStatus\npushMessageDeviceId\nplayIntro intro");
    EXPECT_TRUE(layer_->heard.empty());
    frame();
    EXPECT_EQ(layer_->heard,
              (std::vector<std::string>{"login 0 ticket-티켓-😀 4242", "network 1", "push push-éè", "video"}));
}

TEST_F(EngineJvm, NonAsciiTextSurvivesBothWays) {
    reqGetTicket("한국어", "😀");  // Java answers each text with its length in UTF-16 units
    frame();
    EXPECT_EQ(layer_->heard, std::vector<std::string>{"ticket 0 한국어:3 😀:2"});
    EXPECT_EQ(onRequestDeviceName(), "파란 phone 📱");
}

TEST_F(EngineJvm, ResultsCanBeDeliveredStraightToTheNatives) {
    call(activity_, "nativeRecvPelkPay", "(ILjava/lang/String;)V", 3, text("결제 실패"));
    call(activity_, "nativeRecvPelkUpdateResult", "(I)V", 10);
    // A null text reads as "".
    call(activity_, "nativeRecvPelkGetAreaConfiguration", "(ILjava/lang/String;Ljava/lang/String;)V", 0, nullptr,
         text("{}"));
    EXPECT_EQ(layer_->heard, (std::vector<std::string>{"pay 3", "update 10", "area 0"}));
}

TEST_F(EngineJvm, LongAnswersAreCutMissingMethodsDoNothingAndJavaExceptionsAreCleared) {
    EXPECT_EQ(onRequestAppID(), std::string(255, 'u'));
    showPromotion();          // the class has no such method
    cancelXBaseLocalAlarm();  // Java throws
    EXPECT_EQ(getPayCountry(), "");
    EXPECT_EQ(takeCalls(), "getUUID\nalarmCancel");
}

TEST_F(EngineJvm, TheRendererEntriesDriveTouchesTheBackKeyAndTyping) {
    callRenderer("nativeTouchesBegin", "(IFF)V", 0, 10.0f, 30.0f);  // Java counts rows from the top
    callRenderer("nativeTouchesMove", "(IFF)V", 0, 20.0f, 40.0f);
    callRenderer("nativeTouchesEnd", "(IFF)V", 0, 20.0f, 40.0f);
    EXPECT_TRUE(keyDown(4));
    EXPECT_FALSE(keyDown(24));  // volume up is the system's
    EXPECT_EQ(layer_->heard, (std::vector<std::string>{"touch began 0 10,450", "touch moved 0 20,440",
                                                       "touch ended 0 20,440", "back"}));

    TextField field;
    eng::platform()->openTextInput({.text = "", .placeholder = "이름", .maxLength = 8}, field);
    callRenderer("nativeTextChanged", "(Ljava/lang/String;)V", text("가나😀"));
    callRenderer("nativeTextFinished", "(Z)V", JNI_TRUE);
    callRenderer("nativeTextChanged", "(Ljava/lang/String;)V", text("closed"));  // nobody hears it
    EXPECT_EQ(field.changes, std::vector<std::string>{"가나😀"});
    EXPECT_EQ(field.finishes, std::vector<bool>{true});
    EXPECT_EQ(takeCalls(), "showTextInput |이름|8|0");
}

TEST_F(EngineJvm, FramesDrawAndPauseAndResumeKeepTheGameRunning) {
    frame();
    callRenderer("nativeOnPause", "()V");
    EXPECT_TRUE(eng::Director::instance().isPaused());
    callRenderer("nativeOnResume", "()V");
    EXPECT_FALSE(eng::Director::instance().isPaused());
    const uint64_t before = eng::Director::instance().frameCount();
    frame();
    EXPECT_EQ(eng::Director::instance().frameCount(), before + 1);
}

}  // namespace
