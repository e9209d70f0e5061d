package com.pocketclinic.game;

import java.util.Locale;
import org.json.JSONException;
import org.json.JSONObject;

/**
 * One message of the bridge between the game and this app: a method name and, optionally, its
 * parameters (any JSON value), in the form both ends read and write.
 */
final class BridgeMessage {
    static final String NAME_KEY = "calling_method_name";
    static final String PARAMS_KEY = "calling_method_params";

    private final String name;
    private final Object params;

    /** `params` is a value org.json can hold (JSONObject, JSONArray, String, ...) or null for none. */
    BridgeMessage(String name, Object params) {
        if (name == null) throw new IllegalArgumentException("a message needs a name");
        this.name = name;
        this.params = params;
    }

    /** The message in `text`, or null when it is not a JSON object with a string name. */
    static BridgeMessage parse(String text) {
        if (text == null) return null;
        try {
            final JSONObject message = new JSONObject(text);
            final Object name = message.opt(NAME_KEY);
            if (!(name instanceof String)) return null;
            final Object params = message.opt(PARAMS_KEY);
            return new BridgeMessage((String) name, params == JSONObject.NULL ? null : params);
        } catch (JSONException e) {
            return null;
        }
    }

    String name() { return name; }

    /** The parameters, or null when the message has none. */
    Object params() { return params; }

    /** The parameters when they are a JSON object, else null. */
    JSONObject paramsObject() { return params instanceof JSONObject ? (JSONObject) params : null; }

    /**
     * Compact JSON with every non-ASCII character escaped, as the game writes its own messages: JNI
     * hands strings over as modified UTF-8, which equals UTF-8 only for ASCII.
     */
    String encode() {
        final JSONObject message = new JSONObject();
        try {
            message.put(NAME_KEY, name);
            if (params != null) message.put(PARAMS_KEY, params);
        } catch (JSONException e) {
            // Only a number that is not finite gets here; JSON has no way to write it.
            throw new IllegalArgumentException("cannot write the parameters of " + name, e);
        }
        return asciiOnly(message.toString());
    }

    // Outside strings JSON text is ASCII already, so escaping every other character is safe.
    private static String asciiOnly(String json) {
        final StringBuilder out = new StringBuilder(json.length());
        for (int i = 0; i < json.length(); ++i) {
            final char c = json.charAt(i);
            if (c < 0x80) {
                out.append(c);
            } else {
                out.append(String.format(Locale.ROOT, "\\u%04x", (int) c));
            }
        }
        return out.toString();
    }
}
