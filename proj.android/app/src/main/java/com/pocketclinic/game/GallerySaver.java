package com.pocketclinic.game;

import android.content.ContentResolver;
import android.content.ContentValues;
import android.content.Context;
import android.net.Uri;
import android.os.Build;
import android.os.Environment;
import android.provider.MediaStore;
import android.util.Log;
import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.util.concurrent.Executor;
import java.util.concurrent.Executors;

/** Copies pictures into the device's photo gallery, on a thread of its own. */
final class GallerySaver implements PhotoSaver {
    private static final String TAG = "GallerySaver";
    private static final String ALBUM = "PocketClinic";
    // One at a time, in the order asked, and never on the UI or the engine's thread.
    private static final Executor worker = Executors.newSingleThreadExecutor();

    @Override
    public void save(Context context, File picture) {
        worker.execute(() -> copyToGallery(context.getContentResolver(), picture));
    }

    private static void copyToGallery(ContentResolver resolver, File picture) {
        if (!picture.isFile()) {
            Log.w(TAG, "no picture to save at " + picture);
            return;
        }
        final ContentValues values = new ContentValues();
        values.put(MediaStore.Images.Media.DISPLAY_NAME, ALBUM + "_" + System.currentTimeMillis() + ".png");
        values.put(MediaStore.Images.Media.MIME_TYPE, "image/png");
        final boolean scoped = Build.VERSION.SDK_INT >= Build.VERSION_CODES.Q;
        if (scoped) {
            values.put(MediaStore.Images.Media.RELATIVE_PATH, Environment.DIRECTORY_PICTURES + "/" + ALBUM);
            // Hidden from the gallery until it is complete.
            values.put(MediaStore.Images.Media.IS_PENDING, 1);
        }
        final Uri item;
        try {
            item = resolver.insert(MediaStore.Images.Media.EXTERNAL_CONTENT_URI, values);
        } catch (RuntimeException e) {
            // Before Android 10 this needs the storage permission.
            Log.w(TAG, "the gallery refused " + picture + ": " + e);
            return;
        }
        if (item == null) {
            Log.w(TAG, "the gallery refused " + picture);
            return;
        }
        try (InputStream in = new FileInputStream(picture);
             OutputStream out = resolver.openOutputStream(item)) {
            if (out == null) throw new IOException("no stream to " + item);
            copy(in, out);
        } catch (IOException | RuntimeException e) {
            resolver.delete(item, null, null);
            Log.w(TAG, "cannot copy " + picture + " to the gallery: " + e);
            return;
        }
        if (scoped) {
            values.clear();
            values.put(MediaStore.Images.Media.IS_PENDING, 0);
            resolver.update(item, values, null, null);
        }
    }

    private static void copy(InputStream in, OutputStream out) throws IOException {
        final byte[] buffer = new byte[64 * 1024];
        for (int read; (read = in.read(buffer)) != -1;) out.write(buffer, 0, read);
    }
}
