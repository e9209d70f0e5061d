package com.pocketclinic.game;

/** The permission dialog as a test plays it: whether the app holds the permission, how often it was shown. */
final class RecordingDialog implements StoragePermission.Asker {
    boolean held;
    int shown;

    @Override
    public boolean holds() { return held; }

    @Override
    public void ask() { ++shown; }
}
