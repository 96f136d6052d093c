package com.Marlowtide.Knotwork.test;

import com.Marlowtide.Knotwork.KnotworkRenderer;
import com.Marlowtide.Knotwork.utils.JniUtils;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Map;

/**
 * A shell that sends notifications before it has told the library where the player's
 * state lives. Run twice on one folder: "seed" saves a player with 500 coins and no
 * adverts; "early" sends +10 coins before the context, then starts: the player must
 * have 510 coins and still no adverts, in the game and in the file.
 *
 * <p>Arguments: the native library, the resource folder, the writable folder, the phase.
 */
public final class ShellBeforeContext {
    private static int failures = 0;

    private static void expectEq(Object expected, Object actual, String what) {
        if (!expected.equals(actual)) {
            failures++;
            System.out.println("FAILED: " + what + ": expected <" + expected + "> but was <" + actual + ">");
        }
    }

    private static void start(String folder, String resources) {
        KnotworkRenderer.nativeSetContext(folder, resources, "en");
        KnotworkRenderer.nativeInit(1340, 640);
        for (int i = 0; i < 3; i++) KnotworkRenderer.nativeRender();
    }

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        String resources = args[1];
        Path folder = Path.of(args[2]);
        if (args[3].equals("seed")) {
            start(folder.toString(), resources);
            JniUtils.addScore(350);
            JniUtils.removeAd(1);
            expectEq("500", NativeProbe.state().get("score"), "seeded coins");
        } else {
            JniUtils.addScore(10);
            JniUtils.setIsHidden(0);
            start(folder.toString(), resources);
            Map<String, String> s = NativeProbe.state();
            expectEq("510", s.get("score"), "the early coins on top of the saved ones");
            expectEq("true", s.get("removeAd"), "the saved no-adverts flag");
            String file = Files.readString(folder.resolve("settings.ini"), StandardCharsets.UTF_8);
            expectEq(true, file.contains("key_score=510"), "the file holds 510 coins:\n" + file);
            expectEq(true, file.contains("key_RemoveAD=true"), "the file keeps no adverts:\n" + file);
        }
        if (failures > 0) System.exit(1);
        System.out.println("shell before context (" + args[3] + "): all expectations met");
    }
}
