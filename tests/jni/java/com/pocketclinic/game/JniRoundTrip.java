package com.pocketclinic.game;

import android.content.ContentResolver;
import android.content.Context;
import android.os.Looper;
import android.util.Log;
import java.io.File;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Locale;

/**
 * The bridge's Java side against a desktop build of the game's native library, through real JNI,
 * threaded as on a device: the game runs headless on this thread, which plays SDL's game thread and
 * runs its frames inside one native call as SDL_main does, while the UI thread's looper runs on a
 * thread of its own. Exits 1 after listing what failed.
 *
 * <p>Arguments: the library, the resources folder, a writable folder.
 */
public final class JniRoundTrip {
    // A screen of 1280 x 800 pixels at density 2: the 50 dp banner is 100 pixels, the squeeze
    // 1 - 100 / 800.
    private static final int SCREEN_WIDTH = 1280;
    private static final int SCREEN_HEIGHT = 800;
    private static final float DENSITY = 2;
    private static final float SQUEEZED = 0.875f;
    // A device's minute and more, well past the start and loading screens into the main menu.
    private static final int FRAMES_IN_ONE_CALL = 2100;
    // The test's own banner requests among them, each a round trip: far more local references
    // than the JVM lets a native call hold, were any of them left behind.
    private static final int BANNER_REQUEST_EVERY = 10;
    private static final String GAME_THREAD = Thread.currentThread().getName();
    private static final String FROM_THE_GAME = "D/AndroidNDKHelper: from the game: ";

    private static final List<String> failures = new ArrayList<>();
    private static final List<String> fromGame = new ArrayList<>();
    private static final List<String> uiLines = new ArrayList<>();

    // The test's side of the native library.
    static native void startGame(String resources, String writable, int width, int height);
    /** That many frames inside this one call, a banner request from the game every so many. */
    static native void runFrames(int count, int bannerRequestEvery);
    static native void lifecycle(boolean toBackground);
    static native boolean isAnimating();
    static native int storedInt(String key);
    static native boolean storedBool(String key);
    static native float runningLayerScaleY();
    /** The engine's log lines since the last call, one a line, in UTF-8. */
    static native byte[] takeEngineLog();
    /** A message from the game named by these bytes, with them as its parameter "text" if given. */
    static native void sendFromGame(byte[] name, byte[] text);
    /** The texts the game got from Java since the last call, as the bytes it got. */
    static native byte[][] takeFromJava();
    static native void stopGame();

    private static final class TestContext extends Context {
        @Override
        public Context getApplicationContext() { return this; }

        @Override
        public ContentResolver getContentResolver() { return null; }
    }

    private static final class RecordingSaver implements PhotoSaver {
        final List<File> saved = new ArrayList<>();
        Failure failure;

        @Override
        public void save(Context context, File picture, Failure whenNotSaved) {
            check(context != null, "the saver gets the app's context");
            saved.add(picture);
            failure = whenNotSaved;
        }
    }

    public static void main(String[] args) throws InterruptedException {
        System.load(new File(args[0]).getAbsolutePath());
        final String resources = args[1];
        final File writable = new File(args[2]);
        final RecordingSaver saver = new RecordingSaver();
        AndroidNDKHelper.attach(new TestContext(), DENSITY, saver);

        startGame(resources, writable.getPath(), SCREEN_WIDTH, SCREEN_HEIGHT);
        check(runningLayerScaleY() == 1, "no squeeze before the banner's height is known");
        aDevicesRunInOneNativeCall();
        malformedMessageChangesNothing();
        textFromJavaArrivesAsUtf8();
        textFromTheGameArrivesOrNothingDoes();
        savePhotoReachesItsSaverAndAFailureReachesTheGame(saver, writable);
        pauseAndResumeReachTheDirector();
        stopGame();

        for (String failure : failures) System.out.println("FAILED: " + failure);
        System.out.println(failures.isEmpty() ? "JNI round trip passed" : "JNI round trip failed");
        System.exit(failures.isEmpty() ? 0 : 1);
    }

    private static void aDevicesRunInOneNativeCall() throws InterruptedException {
        runFrames(FRAMES_IN_ONE_CALL, BANNER_REQUEST_EVERY);
        settle();
        final int requests = 1 + FRAMES_IN_ONE_CALL / BANNER_REQUEST_EVERY;  // the game's own first
        final String requested = "{\"calling_method_name\":\"loadAdMobBanner\","
            + "\"calling_method_params\":{\"bundleid\":\"loadADMob\"}}";
        check(count(fromGame, requested) == requests,
            "RecieveCppMessage got every banner request: " + count(fromGame, requested) + " of " + requests);
        checkFromGame("{\"calling_method_name\":\"showAd\"}");
        final String log = engineLog();
        // Only the answers have come from Java so far, and the game says "in helper" for each.
        final int answered = count(Arrays.asList(log.split("\n")), "in helper");
        check(answered == requests, "every banner request was answered: " + answered + " of " + requests);
        check(log.contains("scale of scene " + String.format(Locale.ROOT, "%f", SQUEEZED) + "\n"),
            "the scale is logged");
        check(storedInt("adData") == 100, "returnFromBanner stores the banner's height");
        check(storedBool("scaleY"), "returnFromBanner marks the height known");
        check(runningLayerScaleY() == SQUEEZED, "the main menu is squeezed: " + runningLayerScaleY());
        check(uiLines.contains("I/AndroidNDKHelper: loadAdMobBanner: no ad network in this build"),
            "the handlers ran on the UI thread: " + uiLines.size() + " lines there");
        fromGame.clear();
        uiLines.clear();
        takeFromJava();
    }

    private static void malformedMessageChangesNothing() throws InterruptedException {
        toGame("{\"calling_method_name\":\"returnFromBanner\",\"calling_method_params\":{\"bundleid\":\"7\"");
        check(storedInt("adData") == 100, "a malformed message leaves the banner's height");
        check(runningLayerScaleY() == SQUEEZED, "a malformed message leaves the squeeze");
    }

    private static String banner(String bundle) {
        return "{\"calling_method_name\":\"returnFromBanner\",\"calling_method_params\":{\"bundleid\":\""
            + bundle + "\"}}";
    }

    // Java's strings are UTF-16 and may hold what UTF-8 cannot: the game gets UTF-8 all the same.
    private static void textFromJavaArrivesAsUtf8() throws InterruptedException {
        final class Case {
            final String sent;
            final String received;
            final int banner;

            Case(String sent, String received, int banner) {
                this.sent = sent;
                this.received = received;
                this.banner = banner;
            }
        }
        final Case[] cases = {
            // Beyond the BMP: four bytes of UTF-8, not JNI's six.
            new Case(banner("7 caf\u00e9 \u4e2d \ud83d\ude00"), banner("7 caf\u00e9 \u4e2d \ud83d\ude00"), 7),
            // A lone surrogate cannot be UTF-8; it stands as U+FFFD.
            new Case(banner("5\ud800"), banner("5\ufffd"), 5),
            // A NUL arrives as one; JSON allows none raw in a string, so the message is dropped.
            new Case(banner("8\u0000"), banner("8\u0000"), 5),
        };
        for (Case c : cases) {
            toGame(c.sent);
            final byte[][] got = takeFromJava();
            final byte[] expected = c.received.getBytes(StandardCharsets.UTF_8);
            check(got.length == 1 && Arrays.equals(got[0], expected),
                "the game got " + c.received + " as UTF-8: " + (got.length == 1 ? Arrays.toString(got[0]) : got.length + " texts"));
            check(storedInt("adData") == c.banner, c.received + " leaves the banner at " + c.banner + ": " + storedInt("adData"));
        }
    }

    // The game escapes all that is not ASCII, so JNI is handed only ASCII; what is not UTF-8 is not sent.
    private static void textFromTheGameArrivesOrNothingDoes() throws InterruptedException {
        final String name = "caf\u00e9 \u4e2d \ud83d\ude00 a\u0000b";
        sendFromGame(name.getBytes(StandardCharsets.UTF_8), null);
        settle();
        check(fromGame.size() == 1 && isAscii(fromGame.get(0)), "the game sent ASCII: " + fromGame);
        check(uiLines.contains("D/AndroidNDKHelper: ignored " + name), "Java read the name back: " + uiLines);

        final byte[][] notUtf8 = {
            {(byte) 0xff},
            {(byte) 0xc0, (byte) 0x80},  // JNI's own NUL
            {(byte) 0xed, (byte) 0xa0, (byte) 0xbd, (byte) 0xed, (byte) 0xb8, (byte) 0x80},  // JNI's own U+1F600
        };
        for (byte[] bytes : notUtf8) {
            fromGame.clear();
            sendFromGame(bytes, null);
            settle();
            check(fromGame.isEmpty(), "a name that is not UTF-8 sends nothing: " + fromGame);
            fromGame.clear();
            sendFromGame("oddText".getBytes(StandardCharsets.UTF_8), bytes);
            settle();
            checkFromGame("{\"calling_method_name\":\"oddText\",\"calling_method_params\":{}}");
        }
        fromGame.clear();
        uiLines.clear();
    }

    private static void savePhotoReachesItsSaverAndAFailureReachesTheGame(RecordingSaver saver, File writable)
        throws InterruptedException {
        sendFromGame("savePhoto".getBytes(StandardCharsets.UTF_8), null);
        settle();
        checkFromGame("{\"calling_method_name\":\"savePhoto\"}");
        check(saver.saved.size() == 1, "savePhoto reaches the saver once: " + saver.saved);
        if (saver.saved.size() != 1) return;
        final File expected = new File(writable, "GalleryImageName.png");
        check(saver.saved.get(0).getAbsoluteFile().equals(expected.getAbsoluteFile()),
            "the saved photo is the writable folder's " + expected + ": " + saver.saved.get(0));

        // As the saver's own thread reports it.
        final Thread copier = new Thread(() -> saver.failure.notSaved("the player did not allow it"));
        copier.start();
        copier.join();
        runFrames(1, 0);
        final byte[][] got = takeFromJava();
        final String told = "{\"calling_method_name\":\"savePhotoFailed\","
            + "\"calling_method_params\":{\"reason\":\"the player did not allow it\"}}";
        check(got.length == 1 && told.equals(new String(got[0], StandardCharsets.UTF_8)),
            "the game hears the photo was not saved: " + got.length + " texts");
    }

    private static void pauseAndResumeReachTheDirector() throws InterruptedException {
        check(isAnimating(), "the engine's loop runs");
        lifecycle(true);
        runFrames(1, 0);
        check(!isAnimating(), "pause stops the engine's loop");
        lifecycle(false);
        runFrames(1, 0);
        check(isAnimating(), "resume restarts it");
        settle();
    }

    // A message posted from this thread to the game, as the UI thread posts them; then a frame.
    private static void toGame(String text) throws InterruptedException {
        takeFromJava();
        AndroidNDKHelper.postToGame(() -> AndroidNDKHelper.CPPNativeCallHandler(text));
        runFrames(1, 0);
        settle();
    }

    // Until the UI thread has nothing left and the game has run what it posted back.
    private static void settle() throws InterruptedException {
        Looper.getMainLooper().waitUntilIdle();
        runFrames(1, 0);
        Looper.getMainLooper().waitUntilIdle();
        for (Log.Line line : Log.takeLines()) {
            check(!line.text.startsWith("W/") && !line.text.startsWith("E/"), "nothing warns: " + line);
            if (line.text.startsWith(FROM_THE_GAME)) {
                check(line.thread.equals(GAME_THREAD), "the game sends on its own thread: " + line);
                fromGame.add(line.text.substring(FROM_THE_GAME.length()));
            } else {
                check(line.thread.equals(Looper.THREAD_NAME), "the handlers run on the UI thread: " + line);
                uiLines.add(line.text);
            }
        }
    }

    private static String engineLog() {
        return new String(takeEngineLog(), StandardCharsets.UTF_8);
    }

    private static int count(List<String> lines, String wanted) {
        int found = 0;
        for (String line : lines) found += line.equals(wanted) ? 1 : 0;
        return found;
    }

    private static boolean isAscii(String text) {
        for (int i = 0; i < text.length(); ++i) {
            if (text.charAt(i) >= 0x80) return false;
        }
        return true;
    }

    private static void checkFromGame(String json) {
        final List<String> last = fromGame.subList(Math.max(0, fromGame.size() - 3), fromGame.size());
        check(fromGame.contains(json), "RecieveCppMessage got " + json + "; its last of " + fromGame.size() + ": " + last);
    }

    private static void check(boolean ok, String what) {
        if (!ok) failures.add(what);
    }
}
