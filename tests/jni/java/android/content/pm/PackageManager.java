package android.content.pm;

/** Stands in for the package manager: the answers to a permission check. */
public abstract class PackageManager {
    public static final int PERMISSION_GRANTED = 0;
    public static final int PERMISSION_DENIED = -1;
}
