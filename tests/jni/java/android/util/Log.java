package android.util;

import java.util.ArrayList;
import java.util.List;

/** Stands in for Android's log: keeps each line as "D/tag: message" for the test to read. */
public final class Log {
    private static final List<String> lines = new ArrayList<>();

    private Log() {}

    public static int d(String tag, String message) { return keep('D', tag, message); }

    public static int i(String tag, String message) { return keep('I', tag, message); }

    public static int w(String tag, String message) { return keep('W', tag, message); }

    public static int e(String tag, String message) { return keep('E', tag, message); }

    /** The lines logged since the last call. */
    public static synchronized List<String> takeLines() {
        final List<String> taken = new ArrayList<>(lines);
        lines.clear();
        return taken;
    }

    private static synchronized int keep(char level, String tag, String message) {
        lines.add(level + "/" + tag + ": " + message);
        return 0;
    }
}
