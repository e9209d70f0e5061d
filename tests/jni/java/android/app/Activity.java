package android.app;

import android.content.ContentResolver;
import android.content.Context;
import android.content.res.Resources;
import android.os.Bundle;

/**
 * Stands in for Android's activity, with the members the app's activity uses, so that it compiles
 * here; nothing runs it.
 */
public class Activity extends Context {
    @Override
    public Context getApplicationContext() { return this; }

    @Override
    public ContentResolver getContentResolver() { return null; }

    public Resources getResources() { return new Resources(); }

    public int checkSelfPermission(String permission) { return -1; }

    public final void requestPermissions(String[] permissions, int requestCode) {}

    public void onRequestPermissionsResult(int requestCode, String[] permissions, int[] grantResults) {}

    protected void onCreate(Bundle savedInstanceState) {}
}
