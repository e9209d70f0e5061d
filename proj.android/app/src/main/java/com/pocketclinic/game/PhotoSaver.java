package com.pocketclinic.game;

import android.content.Context;
import java.io.File;

/** Puts a picture the game wrote where the player finds it. */
interface PhotoSaver {
    /** Told, once, why a picture was not saved; from any thread. */
    interface Failure {
        void notSaved(String reason);
    }

    /** Called on the UI thread; the work itself may go elsewhere. */
    void save(Context context, File picture, Failure failure);
}
