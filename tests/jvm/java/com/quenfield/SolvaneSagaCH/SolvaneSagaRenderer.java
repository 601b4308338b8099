package com.quenfield.SolvaneSagaCH;

// The renderer's natives: the GL surface, frames, touches, keys, the edit field, pause and resume.
public final class SolvaneSagaRenderer {
    public static final int KEYCODE_BACK = 4;

    public static native void nativeInit(int width, int height);
    public static native void nativeRender();
    public static native void nativeTouchesBegin(int id, float x, float y);
    public static native void nativeTouchesMove(int id, float x, float y);
    public static native void nativeTouchesEnd(int id, float x, float y);
    public static native void nativeTouchesCancel(int id, float x, float y);
    public static native boolean nativeKeyDown(int keyCode);
    public static native void nativeTextChanged(String text);
    public static native void nativeTextFinished(boolean returned);
    public static native void nativeOnPause();
    public static native void nativeOnResume();
}
