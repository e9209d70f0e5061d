package com.pocketclinic.game;

import android.Manifest;
import android.content.pm.PackageManager;
import android.os.Build;
import android.os.Bundle;
import org.libsdl.app.SDLActivity;

/**
 * SDL2's activity runs the game: it owns the GL surface, the touches, the lifecycle and the asset
 * reading, and calls the native library's SDL_main on its game thread, which is the engine's main
 * thread. This class names the libraries, joins the bridge before SDL starts, and asks for the
 * storage permission that the gallery needs before Android 10.
 */
public class PocketClinicActivity extends SDLActivity {
    // Not 1, the code of SDL's own permission requests, whose answers go to SDL.
    private static final int STORAGE_REQUEST = 0x5043;
    private static final String STORAGE = Manifest.permission.WRITE_EXTERNAL_STORAGE;

    private final StoragePermission storage = new StoragePermission(new StoragePermission.Asker() {
        @Override
        public boolean holds() {
            // Before Android 6 a declared permission is granted at install.
            return Build.VERSION.SDK_INT < Build.VERSION_CODES.M
                || checkSelfPermission(STORAGE) == PackageManager.PERMISSION_GRANTED;
        }

        @Override
        public void ask() {
            requestPermissions(new String[] {STORAGE}, STORAGE_REQUEST);
        }
    });

    @Override
    protected String[] getLibraries() {
        // Dependencies first: before Android 6 the loader does not find them in the app by itself.
        // The last one holds SDL_main.
        return new String[] {"SDL2", "SDL2_mixer", "pocketclinic"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        // Before super: it loads the native library, whose first messages may need the bridge.
        AndroidNDKHelper.attach(
            this, getResources().getDisplayMetrics().density, GallerySaver.onThisDevice(storage));
        super.onCreate(savedInstanceState);
    }

    @Override
    public void onRequestPermissionsResult(int requestCode, String[] permissions, int[] grantResults) {
        if (requestCode != STORAGE_REQUEST) {
            super.onRequestPermissionsResult(requestCode, permissions, grantResults);
            return;
        }
        storage.answered(grantResults.length > 0 && grantResults[0] == PackageManager.PERMISSION_GRANTED);
    }
}
