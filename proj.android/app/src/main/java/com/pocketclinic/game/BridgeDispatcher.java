package com.pocketclinic.game;

import java.util.HashMap;
import java.util.Map;

/** Hands each message from the game to the handler registered for its name. */
final class BridgeDispatcher {
    interface Handler {
        void handle(BridgeMessage message);
    }

    private final Map<String, Handler> handlers = new HashMap<>();

    BridgeDispatcher on(String name, Handler handler) {
        handlers.put(name, handler);
        return this;
    }

    /** False, and nothing runs, when no handler has the message's name. */
    boolean dispatch(BridgeMessage message) {
        final Handler handler = handlers.get(message.name());
        if (handler == null) return false;
        handler.handle(message);
        return true;
    }
}
