package com.pocketclinic.game;

import android.content.Context;
import java.io.File;

/** Puts a picture the game wrote where the player finds it. */
interface PhotoSaver {
    /** Called on the UI thread; the work itself may go elsewhere. */
    void save(Context context, File picture);
}
