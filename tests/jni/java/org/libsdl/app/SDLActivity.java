package org.libsdl.app;

import android.app.Activity;
import android.os.Bundle;

/**
 * Stands in for SDL2's activity (Debian's SDL source leaves its Java out), with the members the
 * app's activity overrides, so that it compiles here; nothing runs it.
 */
public class SDLActivity extends Activity {
    protected String[] getLibraries() { return new String[0]; }

    @Override
    protected void onCreate(Bundle savedInstanceState) {}

    @Override
    public void onRequestPermissionsResult(int requestCode, String[] permissions, int[] grantResults) {}
}
