package com.Marlowtide.Knotwork.test;

import java.util.HashMap;
import java.util.Map;

/** A read-only look at the game's state, for the round-trip test only. */
public final class NativeProbe {
    private NativeProbe() {}

    /** "key=value" lines: coins, flags, the more-versions list, director and input state. */
    public static native String gameState();

    public static Map<String, String> state() {
        Map<String, String> out = new HashMap<>();
        for (String line : gameState().split("\n")) {
            int eq = line.indexOf('=');
            if (eq > 0) out.put(line.substring(0, eq), line.substring(eq + 1));
        }
        return out;
    }
}
