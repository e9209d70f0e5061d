package com.pocketclinic.game;

import static org.junit.Assert.assertEquals;
import static org.junit.Assert.assertFalse;
import static org.junit.Assert.assertNull;
import static org.junit.Assert.assertTrue;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import org.json.JSONArray;
import org.json.JSONObject;
import org.junit.Test;

public class BridgeTest {
    @Test
    public void unreadableMessagesParseToNothing() {
        final String[] texts = {
            null,
            "",
            "not json",
            "[\"showAd\"]",
            "\"showAd\"",
            "{\"calling_method_params\":{}}",
            "{\"calling_method_name\":5}",
            "{\"calling_method_name\":null}",
            "{\"calling_method_name\":{\"a\":1}}",
            "{\"calling_method_name\":\"showAd\"",
        };
        for (String text : texts) assertNull(text, BridgeMessage.parse(text));
    }

    @Test
    public void parsesNameAndParameters() throws Exception {
        final BridgeMessage message =
            BridgeMessage.parse("{\"calling_method_params\":{\"bundleid\":\"loadADMob\"},"
                + "\"calling_method_name\":\"loadAdMobBanner\"}");
        assertEquals("loadAdMobBanner", message.name());
        assertEquals("loadADMob", message.paramsObject().getString("bundleid"));
    }

    @Test
    public void absentOrNullParametersAreNone() {
        for (String text : new String[] {"{\"calling_method_name\":\"showAd\"}",
                 "{\"calling_method_name\":\"showAd\",\"calling_method_params\":null}"}) {
            final BridgeMessage message = BridgeMessage.parse(text);
            assertEquals(text, "showAd", message.name());
            assertNull(text, message.params());
            assertNull(text, message.paramsObject());
        }
    }

    @Test
    public void parametersThatAreNoObjectAreKeptButNotAnObject() {
        final BridgeMessage message =
            BridgeMessage.parse("{\"calling_method_name\":\"x\",\"calling_method_params\":[1,2]}");
        assertTrue(message.params() instanceof JSONArray);
        assertNull(message.paramsObject());
    }

    @Test
    public void encodesWithoutParametersAsNameOnly() throws Exception {
        final JSONObject written = new JSONObject(new BridgeMessage("showAd", null).encode());
        assertEquals("showAd", written.getString("calling_method_name"));
        assertEquals(1, written.length());
    }

    @Test
    public void bannerAnswerReadsAsTheGameExpects() throws Exception {
        final String text =
            new BridgeMessage("returnFromBanner", new JSONObject(Collections.singletonMap("bundleid", "90")))
                .encode();
        final JSONObject written = new JSONObject(text);
        assertEquals("returnFromBanner", written.getString("calling_method_name"));
        assertEquals("90", written.getJSONObject("calling_method_params").getString("bundleid"));
    }

    @Test
    public void encodedTextIsAsciiAndRoundTrips() throws Exception {
        // A character beyond the BMP too: JNI's modified UTF-8 would mangle it unescaped.
        final String name = "caf\u00e9 \u4e2d \ud83d\ude00";
        final String text =
            new BridgeMessage(name, new JSONObject(Collections.singletonMap("k\u00fc", name))).encode();
        for (int i = 0; i < text.length(); ++i) assertTrue(text, text.charAt(i) < 0x80);
        final BridgeMessage back = BridgeMessage.parse(text);
        assertEquals(name, back.name());
        assertEquals(name, back.paramsObject().getString("k\u00fc"));
    }

    @Test
    public void dispatchesByNameOnly() {
        final List<String> handled = new ArrayList<>();
        final BridgeDispatcher dispatcher = new BridgeDispatcher()
                                                .on("showAd", m -> handled.add("show:" + m.name()))
                                                .on("hideAd", m -> handled.add("hide:" + m.name()));
        assertTrue(dispatcher.dispatch(new BridgeMessage("hideAd", null)));
        assertFalse(dispatcher.dispatch(new BridgeMessage("ShowAd", null)));
        assertFalse(dispatcher.dispatch(new BridgeMessage("", null)));
        assertEquals(Collections.singletonList("hide:hideAd"), handled);
    }

    @Test
    public void queueRunsInOrderAndLeavesLatePostsForTheNextRun() {
        final GameThreadQueue queue = new GameThreadQueue();
        final List<String> ran = new ArrayList<>();
        queue.runPending();
        queue.post(() -> ran.add("first"));
        queue.post(() -> {
            ran.add("second");
            queue.post(() -> ran.add("answer"));
        });
        queue.runPending();
        assertEquals(Arrays.asList("first", "second"), ran);
        queue.runPending();
        assertEquals(Arrays.asList("first", "second", "answer"), ran);
        queue.runPending();
        assertEquals(3, ran.size());
    }

    @Test
    public void queueRunsEveryTaskPostedFromOtherThreadsOnce() throws Exception {
        final GameThreadQueue queue = new GameThreadQueue();
        final int threads = 4;
        final int perThread = 2000;
        final int[] ran = {0}; // touched only by the draining thread
        final List<Thread> posters = new ArrayList<>();
        for (int t = 0; t < threads; ++t) {
            final Thread poster = new Thread(() -> {
                for (int i = 0; i < perThread; ++i) queue.post(() -> ++ran[0]);
            });
            posters.add(poster);
            poster.start();
        }
        boolean posting = true;
        while (posting) {
            queue.runPending();
            posting = false;
            for (Thread poster : posters) posting |= poster.isAlive();
        }
        for (Thread poster : posters) poster.join();
        queue.runPending();
        assertEquals(threads * perThread, ran[0]);
    }
}
