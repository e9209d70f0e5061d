package android.os;

/** Stands in for the build's version: the codes the app compares against. */
public final class Build {
    private Build() {}

    public static final class VERSION {
        // No device here: code that must act as a version does takes it as an argument.
        public static final int SDK_INT = 0;

        private VERSION() {}
    }

    public static final class VERSION_CODES {
        public static final int M = 23;
        public static final int Q = 29;

        private VERSION_CODES() {}
    }
}
