package com.pocketclinic.game;

import android.app.Activity;
import android.os.Bundle;
import android.view.KeyEvent;
import android.view.View;

/**
 * Hosts the game's native library. Every call into the engine is posted to the engine's main
 * thread (see AndroidNDKHelper); none is made here directly.
 */
public class PocketClinicActivity extends Activity {
    static {
        // Dependencies first: before Android 6 the loader does not find them in the app by itself.
        System.loadLibrary("SDL2");
        System.loadLibrary("SDL2_image");
        System.loadLibrary("SDL2_mixer");
        System.loadLibrary("pocketclinic");
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        AndroidNDKHelper.attach(this);
        final String filesFolder = getFilesDir().getAbsolutePath();
        AndroidNDKHelper.postToGame(() -> {
            nativeOnStart(filesFolder);
            AndroidNDKHelper.setWritableFolder(nativeWritableFolder());
        });
    }

    @Override
    protected void onPause() {
        super.onPause();
        AndroidNDKHelper.postToGame(PocketClinicActivity::nativeOnPause);
    }

    @Override
    protected void onResume() {
        super.onResume();
        AndroidNDKHelper.postToGame(PocketClinicActivity::nativeOnResume);
    }

    @Override
    public void onWindowFocusChanged(boolean hasFocus) {
        super.onWindowFocusChanged(hasFocus);
        // The system bars come back after dialogs and app switches; hide them again.
        if (hasFocus) {
            getWindow().getDecorView().setSystemUiVisibility(View.SYSTEM_UI_FLAG_IMMERSIVE_STICKY
                | View.SYSTEM_UI_FLAG_FULLSCREEN | View.SYSTEM_UI_FLAG_HIDE_NAVIGATION
                | View.SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN | View.SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION
                | View.SYSTEM_UI_FLAG_LAYOUT_STABLE);
        }
    }

    // The game decides what the back key does; the activity never finishes on it.
    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        return forwardBackKey(keyCode, event, true) || super.onKeyDown(keyCode, event);
    }

    @Override
    public boolean onKeyUp(int keyCode, KeyEvent event) {
        return forwardBackKey(keyCode, event, false) || super.onKeyUp(keyCode, event);
    }

    private static boolean forwardBackKey(int keyCode, KeyEvent event, boolean pressed) {
        if (keyCode != KeyEvent.KEYCODE_BACK) return false;
        if (event.getRepeatCount() == 0) AndroidNDKHelper.postToGame(() -> nativeOnBackKey(pressed));
        return true;
    }

    // Engine's main thread only.
    private static native void nativeOnStart(String filesFolder);

    private static native String nativeWritableFolder();

    private static native void nativeOnPause();

    private static native void nativeOnResume();

    private static native void nativeOnBackKey(boolean pressed);
}
