package com.Marlowtide.Knotwork.test;

import com.Marlowtide.Knotwork.KnotworkRenderer;
import com.Marlowtide.Knotwork.utils.JniUtils;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.List;
import java.util.Map;
import java.util.stream.Stream;

/**
 * The shell and the native library, end to end, the way the phone runs them: load,
 * start on a 1340 x 640 surface, run frames, receive the start-up advertisement
 * command, send every notification and see what it did. Exits non-zero on the first
 * broken expectation.
 *
 * <p>Arguments: the absolute path of the native library, the resource folder.
 */
public final class ShellRoundTrip {
    private static int failures = 0;

    private static void expect(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.out.println("FAILED: " + what);
        }
    }

    private static void expectEq(Object expected, Object actual, String what) {
        expect(expected.equals(actual), what + ": expected <" + expected + "> but was <" + actual + ">");
    }

    private static long count(List<String> commands, String command) {
        return commands.stream().filter(command::equals).count();
    }

    private static void frames(int n) {
        for (int i = 0; i < n; i++) KnotworkRenderer.nativeRender();
    }

    /** The loudest sample of a sixtieth of a second of the game's sound, pulled once a frame. */
    private static int loudness(int frames) {
        short[] pcm = new short[2 * 735];
        int loudest = 0;
        for (int i = 0; i < frames; i++) {
            KnotworkRenderer.nativeRender();
            expectEq(735, KnotworkRenderer.nativePullAudio(pcm), "frames pulled");
            for (short v : pcm) loudest = Math.max(loudest, Math.abs(v));
        }
        return loudest;
    }

    private static String settings(Path folder) throws IOException {
        return Files.readString(folder.resolve("settings.ini"), StandardCharsets.UTF_8);
    }

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        Path writable = Files.createTempDirectory("knotwork-shell");
        try {
            run(writable, args.length > 1 ? args[1] : "");
        } finally {
            try (Stream<Path> files = Files.walk(writable)) {
                files.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
            }
        }
        if (failures > 0) {
            System.out.println(failures + " expectation(s) failed");
            System.exit(1);
        }
        System.out.println("shell round trip: all expectations met");
    }

    private static void run(Path writable, String resources) throws Exception {
        KnotworkRenderer.nativeSetContext(writable.toString(), resources, "en");
        KnotworkRenderer.nativeInit(1340, 640);
        frames(5);

        String startAd = "{\"group\":\"ad\", \"func\":\"adGameStartScreenAdShow\", \"attr\":{}}";
        expectEq(1L, count(JniUtils.commands(), startAd),
            "the start-up advertisement, once: " + JniUtils.commands());
        Map<String, String> s = NativeProbe.state();
        expectEq("150", s.get("score"), "a new player's coins");
        expectEq("1340x640", s.get("winSize"), "design size");
        expectEq("true", s.get("scene"), "a first scene runs");
        expect(settings(writable).contains("key_score=150"), "the first coins are on disk at once");

        // The title music, as the shell hears it; silence in the background, music again after.
        expect(loudness(30) > 1000, "the title screen's music sounds in the pulled buffers");
        KnotworkRenderer.nativeOnPause();
        expectEq(0, loudness(10), "silence while the game is in the background");
        KnotworkRenderer.nativeOnResume();
        expect(loudness(30) > 1000, "the music again after the foreground");

        // A re-created surface starts nothing new.
        KnotworkRenderer.nativeInit(1340, 640);
        frames(2);
        expectEq(1L, count(JniUtils.commands(), startAd), "no second launch");

        JniUtils.addScore(50);
        expectEq("200", NativeProbe.state().get("score"), "addScore");
        expect(settings(writable).contains("key_score=200"), "addScore is on disk");

        JniUtils.shareSuccess(0);
        expectEq("205", NativeProbe.state().get("score"), "shareSuccess gives 5 coins");

        JniUtils.domoUpdateScore(30);
        s = NativeProbe.state();
        expectEq("235", s.get("score"), "the ad wall's first 30 points");
        expectEq("true", s.get("removeAd"), "the first ad-wall credit removes ads");
        expectEq("30", s.get("dmScore"), "the ad-wall total is kept");
        List<String[]> boxes = KnotworkRenderer.messageBoxes();
        expectEq(1, boxes.size(), "one message box");
        if (!boxes.isEmpty()) {
            expectEq("嘟嘟嘟，好消息！好消息！", boxes.get(0)[0], "message box title");
            expectEq("送了金币还移除了烦人的广告！继续做任务还能获取更多金币哦", boxes.get(0)[1],
                "message box text");
        }
        JniUtils.domoUpdateScore(30);
        JniUtils.domoUpdateScore(45);
        expectEq("250", NativeProbe.state().get("score"), "30 again credits nothing, 45 credits 15");
        expectEq(1, KnotworkRenderer.messageBoxes().size(), "no second message box");

        JniUtils.removeAd(0);
        expect(settings(writable).contains("key_RemoveAD=true"), "removeAd is stored");

        JniUtils.setIsHidden(1);
        expectEq("true", NativeProbe.state().get("hidden"), "setIsHidden");
        JniUtils.setIsHidden(0);
        expectEq("false", NativeProbe.state().get("hidden"), "setIsHidden(0)");

        JniUtils.setIsShowGameKey(1);
        expectEq("true", NativeProbe.state().get("showGameKey"), "setIsShowGameKey");
        expect(settings(writable).contains("key_is_ShowGameKey=true"), "setIsShowGameKey is stored");

        JniUtils.addMoreVersion("Game A|https://a.example/|游戏 B|https://b.example/\"q\"\\\uD83D\uDE00");
        s = NativeProbe.state();
        expectEq("2", s.get("moreVersion.count"), "two more-versions records");
        expectEq("Game A", s.get("moreVersion.0.name"), "first name");
        expectEq("游戏 B", s.get("moreVersion.1.name"), "Chinese name");
        expectEq("https://b.example/\"q\"\\\uD83D\uDE00", s.get("moreVersion.1.url"),
            "url with quote, backslash, emoji");

        // Bad input: nothing crashes, nothing half-done.
        JniUtils.addMoreVersion(null);
        JniUtils.addMoreVersion("");
        JniUtils.addMoreVersion("null");
        JniUtils.addMoreVersion("x".repeat(200_000));
        expectEq("2", NativeProbe.state().get("moreVersion.count"),
            "null, empty, \"null\" and a huge text add nothing");
        JniUtils.addMoreVersion("lone \uD800 surrogate|https://c.example/");
        s = NativeProbe.state();
        expectEq("3", s.get("moreVersion.count"), "a text with a lone surrogate is read, repaired");
        expectEq("lone ? surrogate", s.get("moreVersion.2.name"), "the lone surrogate arrives as '?'");

        JniUtils.addScore(-1000);
        expectEq("-750", NativeProbe.state().get("score"), "a negative grant takes coins");
        JniUtils.addScore(Integer.MAX_VALUE);
        JniUtils.addScore(Integer.MAX_VALUE);
        expectEq(String.valueOf(Integer.MAX_VALUE), NativeProbe.state().get("score"),
            "a huge grant stops at the top");
        expect(settings(writable).contains("key_score=" + Integer.MAX_VALUE), "and is stored so");
        JniUtils.domoUpdateScore(-5);
        JniUtils.domoUpdateScore(Integer.MIN_VALUE);
        expectEq("45", NativeProbe.state().get("dmScore"), "a falling ad-wall total changes nothing");

        // Input: pixels, y down, become design points, y up.
        KnotworkRenderer.nativeTouchesBegin(0, 670f, 100f);
        s = NativeProbe.state();
        expectEq("1", s.get("touches"), "one finger down");
        expectEq("670,540", s.get("touch0"), "pixel (670, 100) is design point (670, 540)");
        KnotworkRenderer.nativeTouchesMove(new int[] {0}, new float[] {700f}, new float[] {140f});
        expectEq("700,500", NativeProbe.state().get("touch0"), "moved");
        KnotworkRenderer.nativeTouchesMove(new int[] {0, 1}, new float[] {1f}, new float[] {1f});
        KnotworkRenderer.nativeTouchesEnd(0, 700f, 140f);
        expectEq("0", NativeProbe.state().get("touches"), "finger up");
        KnotworkRenderer.nativeTouchesBegin(3, 10f, 10f);
        KnotworkRenderer.nativeTouchesCancel(new int[] {3}, new float[] {10f}, new float[] {10f});
        expectEq("0", NativeProbe.state().get("touches"), "finger cancelled");
        frames(1);

        // The surface made again for a 4:3 tablet: the running screen keeps its layout,
        // fitted 2048 x 978 with bands of 279 pixels above and below.
        KnotworkRenderer.nativeInit(2048, 1536);
        frames(1);
        expectEq("1340x640", NativeProbe.state().get("winSize"), "the running screen keeps its size");
        KnotworkRenderer.nativeTouchesBegin(7, 1024f, 100f);
        expectEq("0", NativeProbe.state().get("touches"), "a finger in the band above touches nothing");
        KnotworkRenderer.nativeTouchesMove(new int[] {7}, new float[] {1024f}, new float[] {768f});
        expectEq("0", NativeProbe.state().get("touches"), "not even when it slides onto the picture");
        KnotworkRenderer.nativeTouchesEnd(7, 1024f, 768f);
        KnotworkRenderer.nativeTouchesBegin(8, 1024f, 768f);
        expectEq("670,320", NativeProbe.state().get("touch0"), "the surface's middle is the window's");
        KnotworkRenderer.nativeTouchesEnd(8, 1024f, 768f);
        expectEq("0", NativeProbe.state().get("touches"), "finger up");
        KnotworkRenderer.nativeInit(1340, 640);
        frames(1);

        KnotworkRenderer.nativeOnAccelerometer(0f, 0f, 9.80665f, 1_000_000L);
        expectEq("-0.000,-0.000,-1.000", NativeProbe.state().get("accel"), "face up reads z = -1 g");
        expect(KnotworkRenderer.nativeKeyDown(KnotworkRenderer.KEYCODE_BACK), "back key handled");
        expect(KnotworkRenderer.nativeKeyDown(KnotworkRenderer.KEYCODE_MENU), "menu key handled");
        expect(!KnotworkRenderer.nativeKeyDown(24), "volume key left to the system");

        KnotworkRenderer.nativeTouchesBegin(5, 100f, 100f);
        KnotworkRenderer.nativeOnPause();
        s = NativeProbe.state();
        expectEq("false", s.get("animating"), "background stops drawing");
        expectEq("0", s.get("touches"), "fingers down are cancelled in the background");
        frames(3);
        KnotworkRenderer.nativeOnResume();
        expectEq("true", NativeProbe.state().get("animating"), "foreground starts drawing again");
        frames(3);
    }
}
