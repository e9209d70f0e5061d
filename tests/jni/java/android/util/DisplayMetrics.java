package android.util;

/** Stands in for the display's metrics: its density. */
public class DisplayMetrics {
    public float density = 1;
}
