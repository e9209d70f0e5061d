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

/**
 * Copies pictures into the device's photo gallery through MediaStore. Before Android 10 that needs
 * the storage permission, which is asked for first; from Android 10 the picture goes into the
 * app's own album and needs none.
 */
final class GallerySaver implements PhotoSaver {
    private static final String TAG = "GallerySaver";
    static final String ALBUM = "PocketClinic";

    private final int sdk;
    private final StoragePermission permission;
    private final Executor worker;

    /** `sdk`: the device's Build.VERSION.SDK_INT. The copies run on `worker`. */
    GallerySaver(int sdk, StoragePermission permission, Executor worker) {
        this.sdk = sdk;
        this.permission = permission;
        this.worker = worker;
    }

    // One copy at a time, in the order asked, never on the UI or the engine's thread; one thread for
    // the process, however often the activity is made anew.
    private static final Executor deviceWorker = Executors.newSingleThreadExecutor();

    /** As on the device. */
    static GallerySaver onThisDevice(StoragePermission permission) {
        return new GallerySaver(Build.VERSION.SDK_INT, permission, deviceWorker);
    }

    @Override
    public void save(Context context, File picture, Failure failure) {
        final ContentResolver resolver = context.getContentResolver();
        final Runnable copy = () -> worker.execute(() -> copyToGallery(resolver, picture, failure));
        if (sdk >= Build.VERSION_CODES.Q) {
            copy.run();
        } else {
            permission.whenGranted(copy, () -> failure.notSaved("the player did not allow saving to the gallery"));
        }
    }

    private void copyToGallery(ContentResolver resolver, File picture, Failure failure) {
        if (!picture.isFile()) {
            refuse(failure, "no picture at " + picture);
            return;
        }
        final boolean scoped = sdk >= Build.VERSION_CODES.Q;
        Uri item = null;
        try {
            item = resolver.insert(MediaStore.Images.Media.EXTERNAL_CONTENT_URI, newItem(scoped));
            if (item == null) throw new IOException("the gallery made no item");
            try (InputStream in = new FileInputStream(picture);
                 OutputStream out = resolver.openOutputStream(item)) {
                if (out == null) throw new IOException("no stream to " + item);
                copy(in, out);
            }
            if (scoped) {
                final ContentValues done = new ContentValues();
                done.put(MediaStore.Images.Media.IS_PENDING, 0);
                resolver.update(item, done, null, null);
            }
        } catch (IOException | RuntimeException e) {
            // An uncaught throw on this thread would end the app.
            if (item != null) discard(resolver, item);
            refuse(failure, "cannot save " + picture + " to the gallery: " + e);
        }
    }

    private static ContentValues newItem(boolean scoped) {
        final ContentValues values = new ContentValues();
        values.put(MediaStore.Images.Media.DISPLAY_NAME, ALBUM + "_" + System.currentTimeMillis() + ".png");
        values.put(MediaStore.Images.Media.MIME_TYPE, "image/png");
        if (scoped) {
            values.put(MediaStore.Images.Media.RELATIVE_PATH, Environment.DIRECTORY_PICTURES + "/" + ALBUM);
            // Hidden from the gallery until it is complete.
            values.put(MediaStore.Images.Media.IS_PENDING, 1);
        }
        return values;
    }

    private static void discard(ContentResolver resolver, Uri item) {
        try {
            resolver.delete(item, null, null);
        } catch (RuntimeException e) {
            Log.w(TAG, "cannot remove the unfinished " + item + ": " + e);
        }
    }

    private static void refuse(Failure failure, String reason) {
        Log.w(TAG, reason);
        failure.notSaved(reason);
    }

    private static void copy(InputStream in, OutputStream out) throws IOException {
        final byte[] buffer = new byte[64 * 1024];
        for (int read; (read = in.read(buffer)) != -1;) out.write(buffer, 0, read);
    }
}
