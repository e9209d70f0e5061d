package android.os;

import java.util.ArrayDeque;
import java.util.Queue;

/** Stands in for the UI thread's looper: what is posted waits until the test runs it. */
public final class Looper {
    private static final Looper main = new Looper();
    private final Queue<Runnable> queue = new ArrayDeque<>();

    private Looper() {}

    public static Looper getMainLooper() { return main; }

    synchronized void enqueue(Runnable task) { queue.add(task); }

    /** Runs what was posted, and what that posts in turn; how many ran. */
    public int runPending() {
        int ran = 0;
        for (Runnable task; (task = next()) != null; ++ran) task.run();
        return ran;
    }

    private synchronized Runnable next() { return queue.poll(); }
}
