package android.os;

/** Stands in for the environment: the pictures folder's name. */
public final class Environment {
    public static final String DIRECTORY_PICTURES = "Pictures";

    private Environment() {}
}
