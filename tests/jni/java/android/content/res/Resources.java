package android.content.res;

import android.util.DisplayMetrics;

/** Stands in for the app's resources: the display's metrics. */
public class Resources {
    private final DisplayMetrics metrics = new DisplayMetrics();

    public DisplayMetrics getDisplayMetrics() { return metrics; }
}
