package com.quenfield.SolvaneSagaCH;

import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.List;

// The activity as the native library sees it, for the JVM test: the static methods the game calls and the
// natives that deliver results. Like the real activity, it queues each SDK result and hands it to the
// library on the renderer's thread, before the next frame.
public final class SolvaneSaga {
    static {
        System.load(System.getProperty("solvane.library"));
    }

    // Every static method the library called, as "name arg|arg".
    public static final List<String> calls = new ArrayList<>();
    private static final ArrayDeque<Runnable> queued = new ArrayDeque<>();

    private static void record(String name, String... args) {
        calls.add(args.length == 0 ? name : name + " " + String.join("|", args));
    }

    // Called by the test's "renderer": the queued results, then one frame.
    public static void frame() {
        while (!queued.isEmpty()) {
            queued.poll().run();
        }
        SolvaneSagaRenderer.nativeRender();
    }

    public static String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    // The publisher SDK.
    public static void pelkLogin() {
        record("pelkLogin");
        queued.add(() -> nativeRecvPelkLogin(0, "", "ticket-\uD2F0\uCF13-\uD83D\uDE00", "4242"));
    }

    // Echoes the texts with their length in UTF-16 units, so that the test sees what Java received.
    public static void pelkGetTicket(String appId, String serverNo) {
        record("pelkGetTicket", appId, serverNo);
        queued.add(() -> nativeRecvPelkGetTicket(0, appId + ":" + appId.length(), serverNo + ":" + serverNo.length()));
    }

    public static void pelkCheckNetworkStatus() {
        record("pelkCheckNetworkStatus");
        queued.add(() -> nativeRecvPelkCheckNetworkStatus(1));
    }

    public static void pushMessageDeviceId() {
        record("pushMessageDeviceId");
        queued.add(() -> nativePushMessageDeviceId("push-\u00E9\u00E8"));
    }

    public static void playIntro(String name) {
        record("playIntro", name);
        queued.add(SolvaneSaga::nativeOnFinishVideo);
    }

    public static String getUUID() {
        record("getUUID");
        return "u".repeat(300);
    }

    public static String getDeviceName() {
        record("getDeviceName");
        return "\uD30C\uB780 phone \uD83D\uDCF1";
    }

    public static void showTextInput(String text, String placeholder, int maxLength, int secret) {
        record("showTextInput", text, placeholder, Integer.toString(maxLength), Integer.toString(secret));
    }

    public static void hideTextInput() {
        record("hideTextInput");
    }

    // A method that throws: the library must clear the exception and go on.
    public static void alarmCancel() {
        record("alarmCancel");
        throw new IllegalStateException("no alarm service in this test");
    }

    // There is deliberately no showPromotion: a missing method must do nothing.

    public static native void nativeOnFinishVideo();
    public static native void nativeRecvPelkInitialize(int code, String text);
    public static native void nativeRecvPelkLogin(int code, String text, String ticket, String mid);
    public static native void nativeRecvPelkLogout(int code, String text);
    public static native void nativeRecvPelkPay(int code, String text);
    public static native void nativeRecvPelkGetTicket(int code, String text, String ticket);
    public static native void nativeRecvPelkGetProductConfiguration(int code, String first, String second);
    public static native void nativeRecvPelkGetAreaConfiguration(int code, String first, String second);
    public static native void nativePushMessageDeviceId(String token);
    public static native void nativeRecvPelkCheckNetworkStatus(int status);
    public static native void nativeRecvPelkCheckUpdateSDK(int result);
    public static native void nativeRecvPelkUpdateProcess(int progress);
    public static native void nativeRecvPelkUpdateResult(int result);
}
