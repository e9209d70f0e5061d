package android.os;

/** Stands in for an activity's saved state. */
public final class Bundle {}
