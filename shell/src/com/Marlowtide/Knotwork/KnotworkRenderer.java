package com.Marlowtide.Knotwork;

import java.util.ArrayList;
import java.util.List;

/**
 * The native side of the game's drawing surface.
 *
 * <p>On the phone this class also implements {@code GLSurfaceView.Renderer} (an ES 2
 * context): its {@code onSurfaceChanged} calls {@link #nativeInit} with the surface's
 * size, {@code onDrawFrame} calls {@link #nativeRender}, and the view forwards touches,
 * sensor samples, keys and the activity's pause and resume, each queued onto the render
 * thread. This reference shell keeps only the native methods, so it builds on a plain
 * JDK.
 *
 * <p>Order: {@link #nativeSetContext} once, then {@link #nativeInit} when the surface
 * exists, with the GL context current, then one {@link #nativeRender} and one
 * {@link #nativePullAudio} a frame. A later {@link #nativeInit} (the surface made
 * again) starts nothing new: the picture is fitted to the new size, and in a new GL
 * context (the old one was lost) the game's pictures and labels load again. Without a
 * current GL context the frames are only recorded.
 */
public final class KnotworkRenderer {
    /** Android's key codes for the back and menu keys. */
    public static final int KEYCODE_BACK = 4;
    public static final int KEYCODE_MENU = 82;

    private static final List<String[]> messageBoxes = new ArrayList<>();

    private KnotworkRenderer() {}

    /** Where the game may write its settings, where its assets are, the language code ("zh", "en"). */
    public static native void nativeSetContext(String writableDir, String resourceDir, String language);

    /**
     * The surface exists, {@code width} x {@code height} pixels, its GL context current
     * on this thread: the game starts, or, when it runs, draws into this surface.
     */
    public static native void nativeInit(int width, int height);

    /**
     * One frame. False when nothing new was drawn: the game has not started, or, on a
     * surface that keeps its picture across swaps (a config with
     * {@code EGL_SWAP_BEHAVIOR_PRESERVED_BIT} and the surface's swap behaviour set to
     * preserved), the frame would have drawn exactly the picture already there.
     */
    public static native boolean nativeRender();

    /** Finger positions in surface pixels, y down; ids are the pointer ids. */
    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);

    /**
     * One accelerometer sample as {@code SensorEvent.values} gives it (m/s^2, lying face
     * up reads +9.8 on z), already turned into the axes of the picture on screen (x to
     * the right, y up), with the event's timestamp in nanoseconds.
     */
    public static native void nativeOnAccelerometer(float x, float y, float z, long timestampNanos);

    /** True when the game handled the key (back and menu). */
    public static native boolean nativeKeyDown(int keyCode);

    /**
     * The game's sound: fills {@code pcm} with 16-bit stereo frames at 44100 Hz (left,
     * right, ...) and returns how many frames it wrote ({@code pcm.length / 2}). Call it
     * on the render thread once a frame, after {@link #nativeRender}, for about a
     * sixtieth of a second of sound, and write the buffer to the phone's audio track.
     */
    public static native int nativePullAudio(short[] pcm);

    public static native void nativeOnPause();

    public static native void nativeOnResume();

    /**
     * Called by the game to show a message box; the phone's shell posts a dialog to the
     * UI thread. This one records it.
     */
    static synchronized void showMessageBox(String title, String text) {
        messageBoxes.add(new String[] {title, text});
    }

    /** The message boxes shown so far, each {title, text}. */
    public static synchronized List<String[]> messageBoxes() { return new ArrayList<>(messageBoxes); }
}
