package android.content;

import java.util.Map;
import java.util.TreeMap;

/** Stands in for content values: named values, as the gallery copy writes them. */
public final class ContentValues {
    private final Map<String, Object> values = new TreeMap<>();

    public void put(String key, String value) { values.put(key, value); }

    public void put(String key, Integer value) { values.put(key, value); }

    public Object get(String key) { return values.get(key); }

    public boolean containsKey(String key) { return values.containsKey(key); }

    public int size() { return values.size(); }

    public void clear() { values.clear(); }

    @Override
    public String toString() { return values.toString(); }
}
