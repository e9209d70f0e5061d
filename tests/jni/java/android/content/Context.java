package android.content;

/** Stands in for Android's context: the application's own, nothing else. */
public abstract class Context {
    public abstract Context getApplicationContext();
}
