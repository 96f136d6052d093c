package com.Marlowtide.Knotwork.utils;

import java.util.ArrayList;
import java.util.List;

/**
 * The shell's end of the bridge to the game.
 *
 * <p>The game sends every request (advertisements, the ad wall, sharing, analytics,
 * links) as one short JSON text to {@link #callJni(String)}:
 * {@code {"group":"ad", "func":"openAdWall", "attr":{}}}. The shell answers later, when
 * it has something to say, through the native notifications below. All of them must be
 * called on the game's render thread (on the phone: {@code GLSurfaceView.queueEvent}).
 *
 * <p>This reference shell records the commands and hands each to an optional handler;
 * the phone's shell dispatches them to its ad, share and analytics services.
 */
public final class JniUtils {
    /** What the shell does with a command. */
    public interface CommandHandler {
        void onCommand(String json);
    }

    private static final List<String> commands = new ArrayList<>();
    private static CommandHandler handler;

    private JniUtils() {}

    /** Called by the game for every command (signature (Ljava/lang/String;)V). */
    public static synchronized void callJni(String json) {
        commands.add(json);
        if (handler != null) handler.onCommand(json);
    }

    public static synchronized void setCommandHandler(CommandHandler h) { handler = h; }

    /** Every command received so far, oldest first. */
    public static synchronized List<String> commands() { return new ArrayList<>(commands); }

    public static synchronized void clearCommands() { commands.clear(); }

    // --- notifications to the game ---

    /** The ad wall's cumulative point total; each new point becomes one coin. */
    public static native void domoUpdateScore(int total);

    /** Coins granted (or, negative, taken). */
    public static native void addScore(int value);

    /** Advertisements are switched off for good; the argument is not used. */
    public static native void removeAd(int value);

    /** A share went through: the game credits 5 coins; the argument is not used. */
    public static native void shareSuccess(int value);

    /** More-versions list text: "name|url|name|url..."; appended to the game's list. */
    public static native void addMoreVersion(String data);

    /** Non-zero hides the store (for review builds); kept in memory only. */
    public static native void setIsHidden(int hidden);

    /** Non-zero makes a returning player start with the start show screen; stored. */
    public static native void setIsShowGameKey(int show);
}
