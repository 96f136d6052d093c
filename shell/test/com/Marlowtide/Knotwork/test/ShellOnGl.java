package com.Marlowtide.Knotwork.test;

import com.Marlowtide.Knotwork.KnotworkRenderer;
import com.Marlowtide.Knotwork.utils.JniUtils;
import java.awt.image.BufferedImage;
import java.io.File;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.stream.Stream;
import javax.imageio.ImageIO;

/**
 * The shell and the native library drawing into a real GL context, as on the phone: a
 * context is current on this thread when the surface is reported, the title screen is
 * drawn through the real exports and read back, and compared with the SDL renderer's
 * picture of the same frame. Then the context is destroyed and a new one made, the
 * surface reported again, and the title must look the same. The game's sound through
 * the shell's pull: an effect sounds, the background is silent.
 *
 * <p>Arguments: the native library, the resource folder, a folder for the pictures
 * ("phone-gl-*.png", "phone-sdl-*.png"). Exits 77 where no GL context can be made.
 */
public final class ShellOnGl {
    // A phone's landscape surface: one design unit is 1.125 pixels.
    private static final int WIDTH = 1280;
    private static final int HEIGHT = 720;
    private static final int SKIPPED = 77;

    private static int failures = 0;

    private static void expect(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.out.println("FAILED: " + what);
        }
    }

    /** How far two pictures are apart once each is averaged over 2 x 2 blocks. */
    static final class Difference {
        double mean; // of 255, over the colour channels
        double offFraction; // of the blocks, by more than the threshold in a channel
        double offShifted; // the same where no block of the other picture a pixel away is close
        int most;
    }

    static Difference compare(byte[] a, byte[] b, int width, int height, int threshold) {
        Difference d = new Difference();
        long sum = 0;
        long off = 0;
        long offShifted = 0;
        int w = width / 2, h = height / 2;
        for (int y = 0; y < h; y++) {
            for (int x = 0; x < w; x++) {
                int worst = worst(a, b, width, height, 2 * x, 2 * y, 0, 0);
                for (int ch = 0; ch < 3; ch++)
                    sum += Math.abs(block(a, width, height, 2 * x, 2 * y, ch)
                        - block(b, width, height, 2 * x, 2 * y, ch));
                d.most = Math.max(d.most, worst);
                if (worst <= threshold) continue;
                off++;
                int nearest = worst;
                for (int dy = -1; dy <= 1; dy++)
                    for (int dx = -1; dx <= 1; dx++)
                        nearest = Math.min(nearest, worst(a, b, width, height, 2 * x, 2 * y, dx, dy));
                if (nearest > threshold) offShifted++;
            }
        }
        d.mean = (double) sum / ((long) w * h * 3);
        d.offFraction = (double) off / ((long) w * h);
        d.offShifted = (double) offShifted / ((long) w * h);
        return d;
    }

    /** The largest channel difference between a's block at (x, y) and b's at (x + dx, y + dy). */
    private static int worst(byte[] a, byte[] b, int width, int height, int x, int y, int dx, int dy) {
        int worst = 0;
        for (int ch = 0; ch < 3; ch++)
            worst = Math.max(worst,
                Math.abs(block(a, width, height, x, y, ch) - block(b, width, height, x + dx, y + dy, ch)));
        return worst;
    }

    /** The mean of a channel over the 2 x 2 pixels from (x, y), clamped to the picture. */
    private static int block(byte[] rgba, int width, int height, int x, int y, int ch) {
        int sum = 0;
        for (int dy = 0; dy < 2; dy++) {
            for (int dx = 0; dx < 2; dx++) {
                int px = Math.min(Math.max(x + dx, 0), width - 1);
                int py = Math.min(Math.max(y + dy, 0), height - 1);
                sum += rgba[(py * width + px) * 4 + ch] & 0xff;
            }
        }
        return sum / 4;
    }

    private static void save(byte[] rgba, String path) throws Exception {
        BufferedImage image = new BufferedImage(WIDTH, HEIGHT, BufferedImage.TYPE_INT_RGB);
        for (int y = 0; y < HEIGHT; y++) {
            for (int x = 0; x < WIDTH; x++) {
                int i = (y * WIDTH + x) * 4;
                image.setRGB(x, y, (rgba[i] & 0xff) << 16 | (rgba[i + 1] & 0xff) << 8 | (rgba[i + 2] & 0xff));
            }
        }
        ImageIO.write(image, "png", new File(path));
    }

    /** Frames at about 60 a second for this long, as the phone's render thread runs them. */
    private static void runFor(double seconds) throws InterruptedException {
        long end = System.nanoTime() + (long) (seconds * 1e9);
        while (System.nanoTime() < end) {
            KnotworkRenderer.nativeRender();
            Thread.sleep(16);
        }
    }

    /** The loudest sample of a sixtieth of a second of the game's sound, pulled once a frame. */
    private static int loudness(int frames) {
        short[] pcm = new short[2 * 735];
        int loudest = 0;
        for (int i = 0; i < frames; i++) {
            KnotworkRenderer.nativeRender();
            KnotworkRenderer.nativePullAudio(pcm);
            for (short v : pcm) loudest = Math.max(loudest, Math.abs(v));
        }
        return loudest;
    }

    /** The title as drawn into the context against the SDL renderer's picture of the same frame. */
    private static void expectTitleAlike(String name, String pictures) throws Exception {
        byte[] gl = NativeProbe.glPicture(WIDTH, HEIGHT);
        byte[] sdl = NativeProbe.sdlPicture(WIDTH, HEIGHT);
        expect(gl != null && gl.length == WIDTH * HEIGHT * 4, name + ": the window's pixels read back");
        expect(sdl != null && sdl.length == WIDTH * HEIGHT * 4, name + ": the SDL renderer's picture");
        if (gl == null || sdl == null || gl.length != sdl.length) return;
        save(gl, pictures + "/phone-gl-" + name + ".png");
        save(sdl, pictures + "/phone-sdl-" + name + ".png");
        // At 1.125 pixels a unit the two renderers put some sprite edges a pixel apart
        // (SDL lands its rectangles on whole pixels, GL does not); filtering inside
        // scaled pictures differs a little. Both stay under these once averaged and
        // allowed a pixel's shift; a missing, misplaced, placeholder or wrongly
        // coloured sprite does not.
        Difference d = compare(gl, sdl, WIDTH, HEIGHT, 40);
        System.out.printf("%s: mean difference %.2f of 255, %.3f%% of 2x2 blocks off by more than 40 "
                + "(%.3f%% with a pixel's shift allowed), at most %d%n",
            name, d.mean, d.offFraction * 100, d.offShifted * 100, d.most);
        expect(d.mean < 3.0, name + ": mean difference " + d.mean + " from the SDL picture");
        expect(d.offShifted < 0.001, name + ": " + d.offShifted * 100 + "% of the picture differs");
        // Both showing nothing would match too.
        Difference fromBlack = compare(gl, new byte[gl.length], WIDTH, HEIGHT, 40);
        expect(fromBlack.mean > 40, name + ": the window is (nearly) black");
    }

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        String made = NativeProbe.openGlContext(WIDTH, HEIGHT);
        if (!made.isEmpty()) {
            System.out.println("skipped: no GL context here: " + made);
            System.exit(SKIPPED);
        }
        Path writable = Files.createTempDirectory("knotwork-shell-gl");
        try {
            run(writable, args[1], args[2]);
        } finally {
            try (Stream<Path> files = Files.walk(writable)) {
                files.sorted(Comparator.reverseOrder()).forEach(p -> p.toFile().delete());
            }
        }
        NativeProbe.closeGlContext();
        if (failures > 0) {
            System.out.println(failures + " expectation(s) failed");
            System.exit(1);
        }
        System.out.println("shell on GL: all expectations met");
    }

    private static void run(Path writable, String resources, String pictures) throws Exception {
        KnotworkRenderer.nativeSetContext(writable.toString(), resources, "en");
        KnotworkRenderer.nativeInit(WIDTH, HEIGHT);
        for (int i = 0; i < 600 && !"MainScene".equals(NativeProbe.state().get("screen")); i++) runFor(0.016);
        expect("MainScene".equals(NativeProbe.state().get("screen")),
            "the title screen runs: " + NativeProbe.state().get("screen"));
        runFor(1.5); // the title's entrance is over
        expectTitleAlike("title", pictures);
        // A pbuffer does not keep its picture across swaps: every frame is drawn.
        boolean allDrawn = true;
        for (int i = 0; i < 5; i++) allDrawn &= KnotworkRenderer.nativeRender();
        expect(allDrawn, "every frame on a surface that keeps nothing is drawn");

        // The surface lost with its context and made again in a new one.
        NativeProbe.closeGlContext();
        expect(NativeProbe.openGlContext(WIDTH, HEIGHT).isEmpty(), "a second context");
        KnotworkRenderer.nativeInit(WIDTH, HEIGHT);
        runFor(0.1);
        expectTitleAlike("title-new-context", pictures);
        long launches =
            JniUtils.commands().stream().filter(c -> c.contains("adGameStartScreenAdShow")).count();
        expect(launches == 1, "the new context starts nothing new: " + launches + " launches");

        // An effect alone, through the game's sound gate, is heard in the pulled buffers;
        // the background is silent and the foreground brings it back.
        NativeProbe.stopBackgroundMusic();
        loudness(5);
        expect(loudness(10) == 0, "no music, no effect: silence");
        expect(NativeProbe.playEffect("common_click.mp3", false) > 0, "the click plays");
        expect(loudness(20) > 1000, "the click sounds in the pulled buffers");
        expect(NativeProbe.playEffect("common_click.mp3", true) > 0, "the click plays again, looping");
        expect(loudness(10) > 1000, "the looping click sounds");
        KnotworkRenderer.nativeOnPause();
        expect(loudness(10) == 0, "silence while the game is in the background");
        KnotworkRenderer.nativeOnResume();
        expect(loudness(30) > 1000, "the looping click again after the foreground");
    }
}
