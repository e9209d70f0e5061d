package com.pocketclinic.game;

import static org.junit.Assert.assertEquals;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import org.junit.Test;

public class StoragePermissionTest {
    private final RecordingDialog dialog = new RecordingDialog();
    private final StoragePermission permission = new StoragePermission(dialog);
    private final List<String> ran = new ArrayList<>();

    private void save(String name) {
        permission.whenGranted(() -> ran.add(name + " saved"), () -> ran.add(name + " refused"));
    }

    @Test
    public void aHeldPermissionSavesAtOnceWithoutAsking() {
        dialog.held = true;
        save("a");
        assertEquals(Collections.singletonList("a saved"), ran);
        assertEquals(0, dialog.shown);
    }

    @Test
    public void savesWaitForOneDialogAndFollowItsAnswerInOrder() {
        for (boolean granted : new boolean[] {true, false}) {
            ran.clear();
            dialog.shown = 0;
            save("a");
            save("b");
            assertEquals("nothing runs before the answer", Collections.emptyList(), ran);
            assertEquals("one dialog for both", 1, dialog.shown);
            permission.answered(granted);
            final String outcome = granted ? " saved" : " refused";
            assertEquals(Arrays.asList("a" + outcome, "b" + outcome), ran);
            permission.answered(granted);
            assertEquals("an answer runs each save once", 2, ran.size());
        }
    }

    @Test
    public void aSaveAfterARefusalAsksAgain() {
        save("a");
        permission.answered(false);
        save("b");
        assertEquals(2, dialog.shown);
        permission.answered(true);
        assertEquals(Arrays.asList("a refused", "b saved"), ran);
    }
}
