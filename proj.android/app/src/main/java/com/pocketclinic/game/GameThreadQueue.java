package com.pocketclinic.game;

import java.util.ArrayList;
import java.util.List;

/**
 * Work waiting for the engine's main thread. The engine is single-threaded and Java calls into it
 * only through here: any thread may post, and the engine's main thread runs what is pending before
 * each frame.
 */
final class GameThreadQueue {
    private List<Runnable> pending = new ArrayList<>();

    synchronized void post(Runnable task) { pending.add(task); }

    /**
     * Runs, in order, what was posted before the call. Tasks posted meanwhile wait for the next call,
     * so an answer never runs inside the work that caused it.
     */
    void runPending() {
        final List<Runnable> batch;
        synchronized (this) {
            if (pending.isEmpty()) return;
            batch = pending;
            pending = new ArrayList<>();
        }
        for (Runnable task : batch) task.run();
    }
}
