package com.pocketclinic.game;

import static org.junit.Assert.assertArrayEquals;
import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertTrue;

import android.content.ContentResolver;
import android.content.ContentValues;
import android.content.Context;
import android.net.Uri;
import android.provider.MediaStore.Images.Media;
import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.OutputStream;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;
import org.junit.Rule;
import org.junit.Test;
import org.junit.rules.TemporaryFolder;

/** What the gallery saver asks of MediaStore, through the PhotoSaver seam the bridge calls. */
public class GallerySaverTest {
    private static final int ANDROID_9 = 28;
    private static final int ANDROID_10 = 29;
    private static final byte[] PICTURE = {(byte) 0x89, 'P', 'N', 'G', 0, 1, 2, 3};

    /** How the gallery answers. */
    private enum Answer { SAVES, REFUSES_THE_ITEM, MAKES_NO_ITEM, GIVES_NO_STREAM, FAILS_MID_COPY }

    private static final class Gallery extends ContentResolver {
        Answer answer = Answer.SAVES;
        final List<ContentValues> inserted = new ArrayList<>();
        final List<ContentValues> updated = new ArrayList<>();
        final ByteArrayOutputStream written = new ByteArrayOutputStream();
        int deleted;
        final Uri item = Uri.parse("content://media/external/images/media/7");

        @Override
        public Uri insert(Uri url, ContentValues values) {
            assertEquals(Media.EXTERNAL_CONTENT_URI, url);
            // Before Android 10, without the storage permission.
            if (answer == Answer.REFUSES_THE_ITEM) throw new SecurityException("no WRITE_EXTERNAL_STORAGE");
            inserted.add(values);
            return answer == Answer.MAKES_NO_ITEM ? null : item;
        }

        @Override
        public OutputStream openOutputStream(Uri uri) throws FileNotFoundException {
            assertEquals(item, uri);
            if (answer == Answer.GIVES_NO_STREAM) throw new FileNotFoundException(uri.toString());
            if (answer == Answer.FAILS_MID_COPY) {
                return new OutputStream() {
                    @Override
                    public void write(int b) throws IOException { throw new IOException("the disk is full"); }
                };
            }
            return written;
        }

        @Override
        public int update(Uri uri, ContentValues values, String where, String[] selectionArgs) {
            assertEquals(item, uri);
            updated.add(values);
            return 1;
        }

        @Override
        public int delete(Uri url, String where, String[] selectionArgs) {
            assertEquals(item, url);
            ++deleted;
            return 1;
        }
    }

    private static final class Phone extends Context {
        final Gallery gallery = new Gallery();

        @Override
        public Context getApplicationContext() { return this; }

        @Override
        public ContentResolver getContentResolver() { return gallery; }
    }

    @Rule
    public final TemporaryFolder folder = new TemporaryFolder();

    private final Phone phone = new Phone();
    private final RecordingDialog dialog = new RecordingDialog();
    private final StoragePermission permission = new StoragePermission(dialog);
    private final List<String> notSaved = new ArrayList<>();

    private void save(int sdk, File picture) {
        final PhotoSaver saver = new GallerySaver(sdk, permission, Runnable::run);
        saver.save(phone, picture, notSaved::add);
    }

    private File picture() throws IOException {
        final File file = folder.newFile("GalleryImageName.png");
        Files.write(file.toPath(), PICTURE);
        return file;
    }

    private void checkNamedPng(ContentValues item) {
        assertTrue(item.toString(), ((String) item.get(Media.DISPLAY_NAME)).matches("PocketClinic_[0-9]+\\.png"));
        assertEquals("image/png", item.get(Media.MIME_TYPE));
    }

    @Test
    public void fromAndroid10ThePhotoGoesIntoTheAlbumUnaskedAndShowsOnceComplete() throws IOException {
        save(ANDROID_10, picture());
        assertEquals(0, dialog.shown);
        assertEquals(1, phone.gallery.inserted.size());
        final ContentValues item = phone.gallery.inserted.get(0);
        checkNamedPng(item);
        assertEquals("Pictures/PocketClinic", item.get(Media.RELATIVE_PATH));
        assertEquals(1, item.get(Media.IS_PENDING));
        assertArrayEquals(PICTURE, phone.gallery.written.toByteArray());
        assertEquals(1, phone.gallery.updated.size());
        assertEquals(0, phone.gallery.updated.get(0).get(Media.IS_PENDING));
        assertEquals(1, phone.gallery.updated.get(0).size());
        assertEquals(new ArrayList<String>(), notSaved);
    }

    @Test
    public void beforeAndroid10ThePlayerIsAskedFirstAndAGrantSaves() throws IOException {
        save(ANDROID_9, picture());
        assertEquals(1, dialog.shown);
        assertTrue("nothing is saved before the answer", phone.gallery.inserted.isEmpty());
        permission.answered(true);
        assertEquals(1, phone.gallery.inserted.size());
        final ContentValues item = phone.gallery.inserted.get(0);
        checkNamedPng(item);
        assertFalse("no album folder before Android 10", item.containsKey(Media.RELATIVE_PATH));
        assertFalse(item.containsKey(Media.IS_PENDING));
        assertArrayEquals(PICTURE, phone.gallery.written.toByteArray());
        assertTrue(phone.gallery.updated.isEmpty());
        assertTrue(notSaved.isEmpty());
    }

    @Test
    public void aHeldPermissionSavesWithoutAsking() throws IOException {
        dialog.held = true;
        save(ANDROID_9, picture());
        assertEquals(0, dialog.shown);
        assertArrayEquals(PICTURE, phone.gallery.written.toByteArray());
    }

    @Test
    public void aRefusalSavesNothingAndTellsTheGame() throws IOException {
        save(ANDROID_9, picture());
        permission.answered(false);
        assertTrue(phone.gallery.inserted.isEmpty());
        assertEquals(1, notSaved.size());
        assertTrue(notSaved.get(0), notSaved.get(0).contains("did not allow"));
    }

    @Test
    public void aMissingPictureSavesNothingAndTellsTheGame() {
        save(ANDROID_10, new File(folder.getRoot(), "GalleryImageName.png"));
        assertTrue(phone.gallery.inserted.isEmpty());
        assertEquals(1, notSaved.size());
        assertTrue(notSaved.get(0), notSaved.get(0).startsWith("no picture at "));
    }

    @Test
    public void aGalleryThatFailsLeavesNoHalfItemAndTellsTheGameWithoutThrowing() throws IOException {
        final Answer[] failures = {
            Answer.REFUSES_THE_ITEM, Answer.MAKES_NO_ITEM, Answer.GIVES_NO_STREAM, Answer.FAILS_MID_COPY};
        for (Answer failure : failures) {
            for (int sdk : new int[] {ANDROID_9, ANDROID_10}) {
                final String what = failure + " on " + sdk;
                final GallerySaverTest run = new GallerySaverTest();
                run.folder.create();
                try {
                    run.dialog.held = true;
                    run.phone.gallery.answer = failure;
                    run.save(sdk, run.picture());
                    assertEquals(what, 1, run.notSaved.size());
                    final boolean made = failure == Answer.GIVES_NO_STREAM || failure == Answer.FAILS_MID_COPY;
                    assertEquals(what + ": the unfinished item is removed", made ? 1 : 0, run.phone.gallery.deleted);
                    assertTrue(what + ": never shown", run.phone.gallery.updated.isEmpty());
                } finally {
                    run.folder.delete();
                }
            }
        }
    }
}
