package android.provider;

import android.net.Uri;

/** Stands in for MediaStore: the image columns and the gallery's address, with Android's values. */
public final class MediaStore {
    private MediaStore() {}

    public static final class Images {
        private Images() {}

        public static final class Media {
            public static final String DISPLAY_NAME = "_display_name";
            public static final String MIME_TYPE = "mime_type";
            public static final String RELATIVE_PATH = "relative_path";
            public static final String IS_PENDING = "is_pending";
            public static final Uri EXTERNAL_CONTENT_URI = Uri.parse("content://media/external/images/media");

            private Media() {}
        }
    }
}
