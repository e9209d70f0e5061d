package android.os;

/** Stands in for a handler on a looper: post only. */
public class Handler {
    private final Looper looper;

    public Handler(Looper looper) { this.looper = looper; }

    public final boolean post(Runnable task) {
        looper.enqueue(task);
        return true;
    }
}
