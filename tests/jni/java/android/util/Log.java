package android.util;

import java.util.ArrayList;
import java.util.List;

/**
 * Stands in for Android's log: keeps each line as "D/tag: message", and the name of the thread
 * that logged it, for the test to read.
 */
public final class Log {
    /** One logged line and its thread. */
    public static final class Line {
        public final String text;
        public final String thread;

        Line(String text, String thread) {
            this.text = text;
            this.thread = thread;
        }

        @Override
        public String toString() { return text + " (" + thread + ")"; }
    }

    private static final List<Line> lines = new ArrayList<>();

    private Log() {}

    public static int d(String tag, String message) { return keep('D', tag, message); }

    public static int i(String tag, String message) { return keep('I', tag, message); }

    public static int w(String tag, String message) { return keep('W', tag, message); }

    public static int e(String tag, String message) { return keep('E', tag, message); }

    /** The lines logged since the last call. */
    public static synchronized List<Line> takeLines() {
        final List<Line> taken = new ArrayList<>(lines);
        lines.clear();
        return taken;
    }

    private static synchronized int keep(char level, String tag, String message) {
        lines.add(new Line(level + "/" + tag + ": " + message, Thread.currentThread().getName()));
        return 0;
    }
}
