package com.Marlowtide.Knotwork.test;

import java.util.HashMap;
import java.util.Map;

/**
 * A look at the game's state for the round-trip tests only, and what they need around
 * it: a GL context on the calling thread standing in for the phone's surface, the
 * pixels drawn into it, the SDL renderer's picture of the same frame, and sounds played
 * through the game's sound gate.
 */
public final class NativeProbe {
    private NativeProbe() {}

    /** "key=value" lines: coins, flags, the more-versions list, director and input state. */
    public static native String gameState();

    /**
     * Makes a GL ES 2 context current on this thread with a {@code width} x {@code height}
     * window (a pbuffer); "" when made, otherwise why not.
     */
    public static native String openGlContext(int width, int height);

    /** Destroys the context and every GL object in it, as a lost surface does. */
    public static native void closeGlContext();

    /** The window's pixels, RGBA, top row first; null when they cannot be read. */
    public static native byte[] glPicture(int width, int height);

    /** The frame on the stage drawn again by the SDL software renderer, RGBA, top row first. */
    public static native byte[] sdlPicture(int width, int height);

    /** An effect through the game's sound gate; its id, 0 when muted. */
    public static native int playEffect(String file, boolean loop);

    public static native void stopBackgroundMusic();

    public static Map<String, String> state() {
        Map<String, String> out = new HashMap<>();
        for (String line : gameState().split("\n")) {
            int eq = line.indexOf('=');
            if (eq > 0) out.put(line.substring(0, eq), line.substring(eq + 1));
        }
        return out;
    }
}
