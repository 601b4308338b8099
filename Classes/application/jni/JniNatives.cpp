// The library's exported entries for the Android side: JNI_OnLoad, the renderer's natives, and the natives
// through which the activity delivers the SDK's results. The activity calls all of them on the renderer's
// (main) thread; they do not switch threads.
#include <jni.h>

#include <chrono>
#include <optional>
#include <string>

#include "application/NativeEntries.h"
#include "engine/Platform.h"
#include "jni/ActivityPlatform.h"
#include "jni/JniJavaSide.h"
#include "jni/JniSupport.h"
#include "support/JavaRouters.h"

namespace {

// The key codes of Android's KeyEvent that nativeKeyDown hands to the game; it refuses all others.
constexpr jint kKeycodeBack = 4;
constexpr jint kKeycodeMenu = 82;

// A Java string argument as UTF-8 for the length of one router call.
class Text {
  public:
    // The text is copied out of the Java string here, so there is no JNI buffer to release
    // afterwards. A null string becomes "".
    Text(JNIEnv* env, jstring value) : text_(jni::toUtf8(env, value)) {}
    // The pointer belongs to this object. A Text made in a call's argument list lives until the
    // whole call expression ends, so the router can read the pointer while it runs, but it must
    // copy whatever it wants to keep.
    operator const char*() const { return text_.c_str(); }

  private:
    std::string text_;
};

// A friend list handed over as three string arrays of one length (ids, nicknames, picture addresses); a
// null id array means no list. Extra entries of the longer arrays are ignored.
std::optional<PlatformFriendList> friendList(JNIEnv* env, jobjectArray ids, jobjectArray nicks, jobjectArray images) {
    // Null and empty stay distinct: a null id array gives nullopt, an id array of length 0 gives a
    // list with no friends.
    if (ids == nullptr) {
        return std::nullopt;
    }
    // Reads one element, or "" when the array is null or too short. With three ids and two
    // nicknames, the third friend gets an empty nick instead of an out-of-bounds exception in
    // Java.
    const auto at = [env](jobjectArray array, jsize i) {
        if (array == nullptr || i >= env->GetArrayLength(array)) {
            return std::string();
        }
        auto* value = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        std::string text = jni::toUtf8(env, value);
        // Local references otherwise last until the native method returns. At three strings per
        // friend, a long list could exhaust the local reference table.
        env->DeleteLocalRef(value);
        return text;
    };
    PlatformFriendList list;
    // The ids alone decide how many friends there are.
    const jsize count = env->GetArrayLength(ids);
    for (jsize i = 0; i < count; ++i) {
        list.push_back({.id = at(ids, i), .nick = at(nicks, i), .imageUrl = at(images, i)});
    }
    return list;
}

// The pointer leads into the optional itself, so the optional must outlive its use. The callers
// keep both lists in local variables until the router returns.
const PlatformFriendList* orNull(const std::optional<PlatformFriendList>& list) {
    return list ? &*list : nullptr;
}

// The time since the previous call, from the steady clock, so that a change of the device's date
// or time cannot make it jump or run backwards. Frames 16 ms apart give about 0.016. The span has
// no upper limit here: after five seconds without a frame the next call returns about 5. The
// static is shared by all calls and has no lock, which relies on frames coming from one thread.
double secondsSinceLastFrame() {
    using Clock = std::chrono::steady_clock;
    static Clock::time_point last;
    const Clock::time_point now = Clock::now();
    // A default time point means that no frame has been measured yet; without this test the first
    // step would be the clock's whole running time.
    const double seconds = last == Clock::time_point() ? 0.0 : std::chrono::duration<double>(now - last).count();
    last = now;
    return seconds;
}

}  // namespace

extern "C" {

// The VM calls this when the library is loaded, before the activity can reach the natives below.
// It puts in place what they depend on: the VM and classes first, then the Java side that calls
// through them, then the engine's platform.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    void* env = nullptr;
    // The loading thread is already known to the VM, so this fails only when the VM does not
    // support the version asked for. Returning JNI_ERR makes the load itself fail on the Java
    // side.
    if (vm->GetEnv(&env, JNI_VERSION_1_4) != JNI_OK) {
        return JNI_ERR;
    }
    jni::attachVm(vm, static_cast<JNIEnv*>(env));
    // Static, because setJavaSide is given only its address and the object must still exist after
    // this function returns.
    static JniJavaSide side;
    setJavaSide(&side);
    eng::setPlatform(&ActivityPlatform::instance());
    // Tells the VM which JNI version the library expects; it is the same one that env() asks for
    // later.
    return JNI_VERSION_1_4;
}

// The renderer.

JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSagaRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                                       jint height) {
    // Set before the game starts, so that code asking the platform for windowSize() during
    // initialisation gets the new surface's size. This runs again when the surface is made anew,
    // and the size is then replaced.
    ActivityPlatform::instance().setWindowSize(width, height);
    native::initialize(width, height);
}

// The VM finds these functions by name, built from the package, class and method, and extern "C"
// keeps the compiler from altering it. Renaming the Java class or method without this function
// breaks the link, which shows only when Java first calls it.
JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSagaRenderer_nativeRender(JNIEnv*, jclass) {
    // The game advances by the real time between two calls, not by a fixed step; the first frame
    // advances it by 0 seconds.
    native::frame(secondsSinceLastFrame());
}

// The id tells fingers apart, so that later moves and the end can be matched to this touch. The
// coordinates go on unchanged, with no scaling or flipping here.
JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSagaRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id,
                                                                                               jfloat x, jfloat y) {
    native::touchBegan(id, x, y);
}

// Moves one finger per call; several fingers moving together need one call each.
JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSagaRenderer_nativeTouchesMove(JNIEnv*, jclass, jint id,
                                                                                              jfloat x, jfloat y) {
    native::touchMoved(id, x, y);
}

JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSagaRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id,
                                                                                             jfloat x, jfloat y) {
    native::touchEnded(id, x, y);
}

// Kept apart from the end of a touch, so that the game can tell a lifted finger from a gesture
// that was broken off.
JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSagaRenderer_nativeTouchesCancel(JNIEnv*, jclass,
                                                                                                jint id, jfloat x,
                                                                                                jfloat y) {
    native::touchCancelled(id, x, y);
}

// The answer tells the activity whether the game took the key.
JNIEXPORT jboolean JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSagaRenderer_nativeKeyDown(JNIEnv*, jclass,
                                                                                              jint keyCode) {
    switch (keyCode) {
        case kKeycodeBack:
            return native::keyDown(native::Key::Back) ? JNI_TRUE : JNI_FALSE;
        case kKeycodeMenu:
            return native::keyDown(native::Key::Menu) ? JNI_TRUE : JNI_FALSE;
        default:
            // Other keys, such as the volume keys, are refused without asking the game.
            return JNI_FALSE;
    }
}

// The activity's edit field: its whole text after each change, and its closing (by the return key or not).
JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSagaRenderer_nativeTextChanged(JNIEnv* env, jclass,
                                                                                              jstring text) {
    // The UTF-8 string is a temporary and textChanged receives only a view of it, valid until the
    // call returns. A client that keeps the text must copy it.
    ActivityPlatform::instance().textChanged(jni::toUtf8(env, text));
}

JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSagaRenderer_nativeTextFinished(JNIEnv*, jclass,
                                                                                               jboolean returned) {
    // A jboolean is an unsigned byte, not a C++ bool, so here and below it is compared with
    // JNI_TRUE to get a real bool.
    ActivityPlatform::instance().textFinished(returned == JNI_TRUE);
}

// Only passes the event on; the frame clock is not touched, so it keeps the time of the last frame
// drawn.
JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSagaRenderer_nativeOnPause(JNIEnv*, jclass) {
    native::pause();
}

JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSagaRenderer_nativeOnResume(JNIEnv*, jclass) {
    native::resume();
}

// The activity's results.

JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeOnFinishVideo(JNIEnv*, jclass) {
    onFinishedVideo();
}

// The code goes to the router uninterpreted, as in the other natives that take one; what its
// values mean is decided there.
JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvPelkInitialize(JNIEnv* env, jclass,
                                                                                             jint code, jstring text) {
    recvInitialize(code, Text(env, text));
}

JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvPelkLogin(JNIEnv* env, jclass, jint code,
                                                                                        jstring text, jstring ticket,
                                                                                        jstring mid) {
    // The three temporaries exist side by side until recvLogin returns, so its pointers are all
    // valid at once. A missing ticket or mid arrives as "", not as a null pointer.
    recvLogin(code, Text(env, text), Text(env, ticket), Text(env, mid));
}

// Only a number comes back here, so no string is converted and the environment is not needed.
JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvPelkAdInitialize(JNIEnv*, jclass,
                                                                                               jint result) {
    recvAdInitialize(result);
}

JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvPelkLogout(JNIEnv* env, jclass, jint code,
                                                                                         jstring text) {
    // The text is converted even when it is null, so the router gets a readable C string whatever
    // the code.
    recvLogout(code, Text(env, text));
}

JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvPelkPay(JNIEnv* env, jclass, jint code,
                                                                                      jstring text) {
    // The result is delivered synchronously: recvPay has finished by the time Java regains
    // control.
    recvPay(code, Text(env, text));
}

// Delivers a ticket outside a login, with the same code and text but without the mid that
// recvLogin also takes.
JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvPelkGetTicket(JNIEnv* env, jclass,
                                                                                            jint code, jstring text,
                                                                                            jstring ticket) {
    recvGetTicket(code, Text(env, text), Text(env, ticket));
}

JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvPelkGetProductConfiguration(
    JNIEnv* env, jclass, jint code, jstring first, jstring second) {
    // Both strings go on in the order Java gives them; swapping them would still compile, since
    // both are Text.
    recvGetProductConfiguration(code, Text(env, first), Text(env, second));
}

JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvPelkGetAreaConfiguration(
    JNIEnv* env, jclass, jint code, jstring first, jstring second) {
    // Takes the same arguments as the product configuration but goes to a router of its own, so
    // the two answers cannot be confused.
    recvGetAreaConfiguration(code, Text(env, first), Text(env, second));
}

JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativePushMessageDeviceId(JNIEnv* env, jclass,
                                                                                              jstring token) {
    // The Java name speaks of a device id and the router of a device token; it is one string,
    // passed on as it came.
    recvPushMeassageDeviceToken(Text(env, token));
}

JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvPelkCheckNetworkStatus(JNIEnv*, jclass,
                                                                                                     jint status) {
    // The status stays a number and is not reduced to connected or not.
    recvNetworkStatus(status);
}

// The update of the SDK is reported through three natives: this check, then the progress and the
// result below. Nothing here enforces that order.
JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvPelkCheckUpdateSDK(JNIEnv*, jclass,
                                                                                                 jint result) {
    recvCheckUpdateSDK(result);
}

JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvPelkUpdateProcess(JNIEnv*, jclass,
                                                                                                jint progress) {
    // The progress is passed on without a range check or a conversion to a fraction.
    recvUpdateProcess(progress);
}

JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvPelkUpdateResult(JNIEnv*, jclass,
                                                                                               jint result) {
    recvUpdateResult(result);
}

// Push permission and the other editions' platforms.

JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvGetAllowPush(JNIEnv*, jclass,
                                                                                           jboolean allowed) {
    // Reports the permission as read, while the next native answers a request to set it; both
    // carry one flag.
    recvGetAllowPush(allowed == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvSetAllowPush(JNIEnv*, jclass,
                                                                                           jboolean allowed) {
    recvSetAllowPush(allowed == JNI_TRUE);
}

// The natives of this platform report success as a flag where the ones above use a code, so a
// failure arrives without a reason.
JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvMumbiIsValidSession(JNIEnv*, jclass,
                                                                                                  jboolean valid) {
    recvMumbiIsValidSession(valid == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvMumbiLogin(JNIEnv*, jclass, jboolean ok) {
    recvMumbiLogin(ok == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvMumbiGuestLogin(JNIEnv*, jclass,
                                                                                              jboolean ok) {
    // Separate from the ordinary login, so that the router knows which of the two the flag
    // answers.
    recvMumbiGuestLogin(ok == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvMumbiLogout(JNIEnv*, jclass,
                                                                                          jboolean ok) {
    recvMumbiLogout(ok == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvMumbiAccessToken(JNIEnv* env, jclass,
                                                                                               jstring token) {
    // A null token reaches the router as "", so there an absent token and an empty one look the
    // same.
    recvMumbiAccessToken(Text(env, token));
}

JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvMumbiAutoLogin(JNIEnv*, jclass,
                                                                                             jboolean yes) {
    recvMumbiAutoLogin(yes == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvMumbiWhoAmI(JNIEnv* env, jclass,
                                                                                          jstring userId, jstring name,
                                                                                          jstring imageUrl) {
    // All three strings are converted before the router runs, so it never sees a partly filled
    // profile.
    recvMumbiWhoAmI(Text(env, userId), Text(env, name), Text(env, imageUrl));
}

// The first three arrays make one list and the last three another, each with its own length.
// Either can be absent without the other, and the router then gets a null pointer in its place.
JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvMumbiFriendList(
    JNIEnv* env, jclass, jobjectArray appIds, jobjectArray appNicks, jobjectArray appImages, jobjectArray ids,
    jobjectArray nicks, jobjectArray images) {
    // Held in named locals because orNull returns pointers into them, which must stay valid until
    // the router returns.
    const auto app = friendList(env, appIds, appNicks, appImages);
    const auto all = friendList(env, ids, nicks, images);
    recvMumbiFriendList(orNull(app), orNull(all));
}

// The login reports a code while the logout below reports a flag, so their handling cannot be
// shared.
JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvYarroLogin(JNIEnv*, jclass, jint code) {
    recvYarroLogin(code);
}

JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvYarroLogout(JNIEnv*, jclass,
                                                                                          jboolean ok) {
    recvYarroLogout(ok == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvYarroAutoLogin(JNIEnv*, jclass,
                                                                                             jboolean yes) {
    recvYarroAutoLogin(yes == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvYarroWhoAmI(JNIEnv* env, jclass,
                                                                                          jstring userId, jstring token,
                                                                                          jstring plainToken) {
    // The token comes in two forms, and their order matters because both are plain strings.
    recvYarroWhoAmI(Text(env, userId), Text(env, token), Text(env, plainToken));
}

JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvYarroUnregister(JNIEnv*, jclass,
                                                                                              jboolean ok) {
    recvYarroUnregister(ok == JNI_TRUE);
}

// A second report about logging out, with a code instead of the flag of nativeRecvYarroLogout;
// each has its own router.
JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvYarroLogoutResult(JNIEnv*, jclass,
                                                                                                jint code) {
    recvYarroLogoutResult(code);
}

JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvFacebookLogin(JNIEnv*, jclass,
                                                                                            jint code) {
    recvFacebookLogin(code);
}

JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvDeviceLogin(JNIEnv*, jclass,
                                                                                          jboolean ok) {
    // Like the guest login above, this has only success or failure to report.
    recvDeviceLogin(ok == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvFacebookAccessToken(JNIEnv* env, jclass,
                                                                                                  jstring token,
                                                                                                  jstring plainToken) {
    // Takes the two forms of the token in the same order as recvYarroWhoAmI, but without a user
    // id.
    recvFacebookAccessToken(Text(env, token), Text(env, plainToken));
}

JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvFacebookFriendList(
    JNIEnv* env, jclass, jobjectArray appIds, jobjectArray appNicks, jobjectArray appImages, jobjectArray ids,
    jobjectArray nicks, jobjectArray images) {
    // Built in the same way as the Mumbi lists, so the rules for null arrays and uneven lengths
    // hold here too.
    const auto app = friendList(env, appIds, appNicks, appImages);
    const auto all = friendList(env, ids, nicks, images);
    recvFacebookFriendList(orNull(app), orNull(all));
}

JNIEXPORT void JNICALL Java_com_quenfield_SolvaneSagaCH_SolvaneSaga_nativeRecvUserInfo(
    JNIEnv* env, jclass, jstring userId, jstring name, jstring imageUrl, jboolean isDevice, jstring deviceKey,
    jstring deviceSeq) {
    // C++ does not fix the order in which the arguments are evaluated. That does no harm, since
    // each Text reads only its own Java string.
    recvUserInfo(Text(env, userId), Text(env, name), Text(env, imageUrl), isDevice == JNI_TRUE, Text(env, deviceKey),
                 Text(env, deviceSeq));
}

}  // extern "C"
