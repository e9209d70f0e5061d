package android;

/** Stands in for the platform's permission names. */
public final class Manifest {
    private Manifest() {}

    public static final class permission {
        public static final String WRITE_EXTERNAL_STORAGE = "android.permission.WRITE_EXTERNAL_STORAGE";

        private permission() {}
    }
}
