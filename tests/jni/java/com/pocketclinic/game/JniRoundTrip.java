package com.pocketclinic.game;

import android.content.ContentResolver;
import android.content.Context;
import android.os.Looper;
import android.util.Log;
import java.io.File;
import java.util.ArrayList;
import java.util.List;

/**
 * The bridge's Java side against a desktop build of the game's native library, through real JNI:
 * the game runs headless on this thread, which plays the engine's main thread, and the UI thread's
 * work waits in the main looper until the test runs it. Exits 1 after listing what failed.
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
    // Past the start and loading screens, into the main menu.
    private static final int FRAMES_TO_MAIN_MENU = 30 * 10;

    private static final List<String> failures = new ArrayList<>();
    private static final List<String> fromGame = new ArrayList<>();
    private static final List<String> otherLogLines = new ArrayList<>();

    // The test's side of the native library.
    static native void startGame(String resources, String writable, int width, int height);
    static native void stepFrame();
    static native void lifecycle(boolean toBackground);
    static native boolean isAnimating();
    static native int storedInt(String key);
    static native boolean storedBool(String key);
    static native float runningLayerScaleY();
    /** The engine's log lines since the last call, one a line. */
    static native String takeEngineLog();
    static native void sendFromGame(String name);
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

    public static void main(String[] args) {
        System.load(new File(args[0]).getAbsolutePath());
        final String resources = args[1];
        final File writable = new File(args[2]);
        final RecordingSaver saver = new RecordingSaver();
        AndroidNDKHelper.attach(new TestContext(), DENSITY, saver);

        startGame(resources, writable.getPath(), SCREEN_WIDTH, SCREEN_HEIGHT);
        frames(1);
        checkFromGame("{\"calling_method_name\":\"loadAdMobBanner\","
            + "\"calling_method_params\":{\"bundleid\":\"loadADMob\"}}");
        check(runningLayerScaleY() == 1, "no squeeze before the banner's height is known");

        bannerAnswerSqueezesTheScene();
        malformedMessageChangesNothing();
        savePhotoReachesItsHandler(saver, writable);
        pauseAndResumeReachTheDirector();
        stopGame();

        for (String line : otherLogLines) check(!line.startsWith("W/") && !line.startsWith("E/"), line);
        for (String failure : failures) System.out.println("FAILED: " + failure);
        System.out.println(failures.isEmpty() ? "JNI round trip passed" : "JNI round trip failed");
        System.exit(failures.isEmpty() ? 0 : 1);
    }

    private static void bannerAnswerSqueezesTheScene() {
        takeEngineLog();
        frames(1);
        check(storedInt("adData") == 100, "returnFromBanner stores the banner's height");
        check(storedBool("scaleY"), "returnFromBanner marks the height known");
        final String log = takeEngineLog();
        check(log.contains("ad size form java 100.000000\n"), "the banner height is logged: " + log);
        check(log.contains("scale of scene " + String.format(java.util.Locale.ROOT, "%f", SQUEEZED) + "\n"), "the scale is logged");

        frames(FRAMES_TO_MAIN_MENU);
        check(runningLayerScaleY() == SQUEEZED, "the main menu is squeezed: " + runningLayerScaleY());
        checkFromGame("{\"calling_method_name\":\"showAd\"}");
    }

    private static void malformedMessageChangesNothing() {
        AndroidNDKHelper.postToGame(() -> AndroidNDKHelper.CPPNativeCallHandler(
            "{\"calling_method_name\":\"returnFromBanner\",\"calling_method_params\":{\"bundleid\":\"7\""));
        frames(1);
        check(storedInt("adData") == 100, "a malformed message leaves the banner's height");
        check(runningLayerScaleY() == SQUEEZED, "a malformed message leaves the squeeze");
    }

    private static void savePhotoReachesItsHandler(RecordingSaver saver, File writable) {
        sendFromGame("savePhoto");
        runUiThread();
        checkFromGame("{\"calling_method_name\":\"savePhoto\"}");
        check(saver.saved.size() == 1, "savePhoto reaches the saver once: " + saver.saved);
        if (saver.saved.size() == 1) {
            final File expected = new File(writable, "GalleryImageName.png");
            check(saver.saved.get(0).getAbsoluteFile().equals(expected.getAbsoluteFile()),
                "the saved photo is the writable folder's " + expected + ": " + saver.saved.get(0));
        }
    }

    private static void pauseAndResumeReachTheDirector() {
        check(isAnimating(), "the engine's loop runs");
        lifecycle(true);
        frames(1);
        check(!isAnimating(), "pause stops the engine's loop");
        lifecycle(false);
        frames(1);
        check(isAnimating(), "resume restarts it");
    }

    // Frames of the engine's thread, each followed by the UI thread's work.
    private static void frames(int count) {
        for (int i = 0; i < count; ++i) {
            stepFrame();
            runUiThread();
        }
    }

    private static void runUiThread() {
        Looper.getMainLooper().runPending();
        for (String line : Log.takeLines()) {
            final String prefix = "D/AndroidNDKHelper: from the game: ";
            if (line.startsWith(prefix)) {
                fromGame.add(line.substring(prefix.length()));
            } else {
                otherLogLines.add(line);
            }
        }
    }

    private static void checkFromGame(String json) {
        check(fromGame.contains(json), "RecieveCppMessage got " + json + "; it got " + fromGame);
    }

    private static void check(boolean ok, String what) {
        if (!ok) failures.add(what);
    }
}
