package android.os;

import java.util.concurrent.CountDownLatch;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;

/**
 * Stands in for the UI thread's looper: a thread of its own, as on a device, which runs what is
 * posted in order. The test waits for it to be idle before it looks.
 */
public final class Looper {
    public static final String THREAD_NAME = "ui";
    private static final Looper main = new Looper();
    private final LinkedBlockingQueue<Runnable> queue = new LinkedBlockingQueue<>();

    private Looper() {
        final Thread thread = new Thread(this::loop, THREAD_NAME);
        thread.setDaemon(true);
        thread.start();
    }

    public static Looper getMainLooper() { return main; }

    void enqueue(Runnable task) { queue.add(task); }

    /** Waits until what was posted before the call, and what that posted in turn, has run. */
    public void waitUntilIdle() throws InterruptedException {
        for (boolean ranSomething = true; ranSomething;) {
            final CountDownLatch reached = new CountDownLatch(1);
            enqueue(reached::countDown);
            if (!reached.await(60, TimeUnit.SECONDS)) throw new IllegalStateException("the UI thread is stuck");
            ranSomething = !queue.isEmpty();
        }
    }

    private void loop() {
        try {
            while (true) queue.take().run();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
