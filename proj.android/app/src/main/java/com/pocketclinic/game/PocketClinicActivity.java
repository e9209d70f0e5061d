package com.pocketclinic.game;

import android.os.Bundle;
import org.libsdl.app.SDLActivity;

/**
 * SDL2's activity runs the game: it owns the GL surface, the touches, the lifecycle and the asset
 * reading, and calls the native library's SDL_main on its game thread, which is the engine's main
 * thread. This class only names the libraries and joins the bridge before SDL starts.
 */
public class PocketClinicActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        // Dependencies first: before Android 6 the loader does not find them in the app by itself.
        // The last one holds SDL_main.
        return new String[] {"SDL2", "SDL2_mixer", "pocketclinic"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        // Before super: it loads the native library, whose first messages may need the bridge.
        AndroidNDKHelper.attach(this, getResources().getDisplayMetrics().density, new GallerySaver());
        super.onCreate(savedInstanceState);
    }
}
