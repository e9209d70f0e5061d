package android.content;

/** Stands in for Android's context: the application's own and its content resolver. */
public abstract class Context {
    public abstract Context getApplicationContext();

    public abstract ContentResolver getContentResolver();
}
