package com.pocketclinic.game;

import android.content.Context;
import android.os.Handler;
import android.os.Looper;
import android.util.Log;
import java.io.File;
import java.util.Collections;
import org.json.JSONObject;

/**
 * The Java end of the bridge to the game.
 *
 * <p>Threads: the game calls RecieveCppMessage on the engine's main thread (SDL's game thread),
 * and handlers run on the UI thread. The other way, the engine must only ever be entered on its main
 * thread: Java never calls CPPNativeCallHandler directly, it posts the call with postToGame, and the
 * engine runs what is posted before each frame (runGameThreadTasks).
 */
public final class AndroidNDKHelper {
    private static final String TAG = "AndroidNDKHelper";
    // A standard banner's height, answered until an ad network is wired in.
    private static final int BANNER_HEIGHT_DP = 50;
    private static final String GALLERY_PICTURE = "GalleryImageName.png";

    private static final GameThreadQueue toGame = new GameThreadQueue();
    private static final Handler uiThread = new Handler(Looper.getMainLooper());
    private static final BridgeDispatcher dispatcher =
        new BridgeDispatcher()
            .on("loadAdMobBanner", AndroidNDKHelper::loadAdMobBanner)
            .on("loadAdMobInterstitial", AndroidNDKHelper::logWithoutAdNetwork)
            .on("showAd", AndroidNDKHelper::logWithoutAdNetwork)
            .on("hideAd", AndroidNDKHelper::logWithoutAdNetwork)
            .on("requestAdMobInterstitial", AndroidNDKHelper::logWithoutAdNetwork)
            .on("savePhoto", AndroidNDKHelper::savePhoto);

    private static volatile Context appContext;
    private static volatile float displayDensity = 1;
    private static volatile PhotoSaver photoSaver;
    // The engine's writable folder, as the engine reports it once started.
    private static volatile String writableFolder;

    private AndroidNDKHelper() {}

    /** The activity calls this first, on the UI thread, before the game starts. */
    static void attach(Context context, float density, PhotoSaver saver) {
        appContext = context.getApplicationContext();
        displayDensity = density;
        photoSaver = saver;
    }

    /** Called by the engine on its main thread once it has started. */
    public static void setWritableFolder(String folder) { writableFolder = folder; }

    /** Runs `task` on the engine's main thread before its next frame. Any thread may call it. */
    static void postToGame(Runnable task) { toGame.post(task); }

    /** Called by the engine on its main thread before each frame. */
    public static void runGameThreadTasks() { toGame.runPending(); }

    /** Native to Java. The engine's main thread must not wait on Java, so handling moves on. */
    public static void RecieveCppMessage(String message) {
        Log.d(TAG, "from the game: " + message);
        final BridgeMessage parsed = BridgeMessage.parse(message);
        if (parsed == null) {
            Log.w(TAG, "unreadable message from the game: " + message);
            return;
        }
        uiThread.post(() -> {
            if (!dispatcher.dispatch(parsed)) Log.d(TAG, "ignored " + parsed.name());
        });
    }

    /** Java to native; only on the engine's main thread (see sendToGame). */
    public static native void CPPNativeCallHandler(String json);

    static void sendToGame(BridgeMessage message) {
        final String text = message.encode();
        postToGame(() -> CPPNativeCallHandler(text));
    }

    private static void loadAdMobBanner(BridgeMessage message) {
        logWithoutAdNetwork(message);
        final String height = String.valueOf(Math.round(BANNER_HEIGHT_DP * displayDensity));
        sendToGame(new BridgeMessage(
            "returnFromBanner", new JSONObject(Collections.singletonMap("bundleid", height))));
    }

    private static void logWithoutAdNetwork(BridgeMessage message) {
        Log.i(TAG, message.name() + ": no ad network in this build");
    }

    private static void savePhoto(BridgeMessage message) {
        final String folder = writableFolder;
        if (folder == null) {
            Log.w(TAG, "savePhoto before the game reported its writable folder");
            photoNotSaved("no writable folder yet");
            return;
        }
        photoSaver.save(appContext, new File(folder, GALLERY_PICTURE), AndroidNDKHelper::photoNotSaved);
    }

    // The game shows nothing for it, but hears it (and its log says so).
    private static void photoNotSaved(String reason) {
        sendToGame(new BridgeMessage(
            "savePhotoFailed", new JSONObject(Collections.singletonMap("reason", reason))));
    }
}
