package com.pocketclinic.game;

import java.util.ArrayList;
import java.util.List;

/**
 * The storage permission that writing into the gallery needs before Android 10: granted at install
 * before Android 6, asked of the player at run time from then on. Saves wait here, in order, for
 * the player's answer. Used on the UI thread only.
 */
final class StoragePermission {
    /** The activity's side: whether the app holds the permission, and the system's dialog. */
    interface Asker {
        boolean holds();

        /** Shows the dialog; the answer comes later, through answered(). */
        void ask();
    }

    private static final class Waiting {
        final Runnable granted;
        final Runnable refused;

        Waiting(Runnable granted, Runnable refused) {
            this.granted = granted;
            this.refused = refused;
        }
    }

    private final Asker asker;
    private List<Waiting> waiting = new ArrayList<>();

    StoragePermission(Asker asker) { this.asker = asker; }

    /** Runs `granted` at once if the app holds the permission, else once the player answers. */
    void whenGranted(Runnable granted, Runnable refused) {
        if (asker.holds()) {
            granted.run();
            return;
        }
        waiting.add(new Waiting(granted, refused));
        // One dialog for all the saves that come while it shows.
        if (waiting.size() == 1) asker.ask();
    }

    /** The player's answer; a dialog dismissed without one is a refusal. */
    void answered(boolean granted) {
        final List<Waiting> answeredNow = waiting;
        waiting = new ArrayList<>();
        for (Waiting save : answeredNow) (granted ? save.granted : save.refused).run();
    }
}
