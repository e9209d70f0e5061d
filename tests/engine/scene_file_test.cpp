/*
 * Loads scene files and compares the resulting node trees with what the files are known to hold.
 * The tests tell a good load from a faulty one in two ways: by the tree, or null, that
 * loadSceneFile() returns, and by the number of log events in the trace. They cover nested files,
 * files that contain themselves, broken parts, and pictures decoded ahead of use. A second fixture
 * writes its own file, so that a change between two loads can be seen.
 */
#include "engine/editor/scene_file.h"

#include <fstream>

#include "engine/director/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"
#include "tests/support/headless_engine.h"

namespace {

using engine::Node;

class SceneFileTest : public testsupport::HeadlessEngine {
protected:
    // Scene names in the tests, such as scenes/main.csb, are relative to this folder.
    std::string resourceRoot() const override { return POCKET_TEST_DATA_DIR; }
    // Counts the log events since the trace was last cleared. Tests that load several files call
    // clearTrace() before each one, or the counts would add up.
    std::size_t logLines() const { return traceWith({"\"ev\":\"log\""}).size(); }

    // The node at a path of direct children.
    static Node* at(Node& root, std::initializer_list<const char*> path) {
        // A name that is not found makes node null, and it stays null through the rest of the
        // path, so callers check once at the end. An empty path gives the root. The result does
        // not own the node; the caller's root keeps it alive.
        Node* node = &root;
        for (const char* name : path) {
            node = node ? node->childByName(name) : nullptr;
        }
        return node;
    }
};

TEST_F(SceneFileTest, LoadsNestedFilesWithTheirNamesPlacesAndKinds) {
    const auto root = engine::loadSceneFile("scenes/main.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->contentSize(), (engine::Size{960, 640}));
    EXPECT_EQ(root->anchorPoint(), (engine::Vec2{0, 0}));
    // Bg, Girl, HandPointerBg, Sparkle, Bar and Panel, each looked at below.
    EXPECT_EQ(root->children().size(), 6u);
    EXPECT_EQ(logLines(), 0u);

    struct Expected {
        std::initializer_list<const char*> path;
        engine::Vec2 position;
        std::string picture;  // empty: not a sprite
        engine::Size size;
    };
    // Positions are relative to the parent, so body is at (50, 100) although Girl stands at (300,
    // 200). Sizes are unscaled: body keeps the 20x10 of its picture under a parent scaled by 0.5.
    const Expected nodes[] = {
        {{"Bg"}, {480, 320}, "scenes/box.png", {20, 10}},
        {{"Girl"}, {300, 200}, "", {0, 0}},
        {{"Girl", "body"}, {50, 100}, "scenes/box.png", {20, 10}},
        {{"Girl", "arm", "hand"}, {0, 0}, "scenes/ball.png", {8, 8}},
        {{"HandPointerBg", "HandPointer"}, {5, 5}, "", {0, 0}},
        {{"HandPointerBg", "HandPointer", "finger"}, {1, 2}, "scenes/ball.png", {8, 8}},
        {{"Panel", "Icon"}, {0, 0}, "scenes/ball.png", {8, 8}},
    };
    for (const auto& expected : nodes) {
        // Names the node by the last part of its path, so a path here must not be empty.
        SCOPED_TRACE(*(expected.path.end() - 1));
        Node* node = at(*root, expected.path);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->position(), expected.position);
        EXPECT_EQ(node->contentSize(), expected.size);
        const auto* sprite = dynamic_cast<engine::Sprite*>(node);
        // The kind must match both ways: a plain node that loads as a sprite fails just like a
        // sprite that loads as a plain node.
        EXPECT_EQ(sprite != nullptr, !expected.picture.empty());
        if (sprite) {
            EXPECT_EQ(sprite->pictureFile(), expected.picture);
            EXPECT_EQ(sprite->anchorPoint(), (engine::Vec2{0.5f, 0.5f}));
        }
    }

    // Used without a null check from here on: the loop has already found Bg and Girl, and has
    // passed through HandPointerBg and Panel on the way to their children.
    EXPECT_EQ(at(*root, {"Bg"})->localZOrder(), -1);
    EXPECT_FLOAT_EQ(at(*root, {"Girl"})->scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(at(*root, {"Girl"})->scaleY(), 0.5f);
    EXPECT_FALSE(at(*root, {"HandPointerBg"})->isVisible());

    // The cast gives null both for a missing node and for one of another kind, so one assert
    // covers the two.
    const auto* sparkle = dynamic_cast<engine::ParticleSystem*>(at(*root, {"Sparkle"}));
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->file(), "particles/gravity.plist");
    EXPECT_EQ(sparkle->position(), (engine::Vec2{10, 20}));
    EXPECT_EQ(sparkle->anchorPoint(), (engine::Vec2{0, 0}));

    const auto* bar = dynamic_cast<engine::LoadingBar*>(at(*root, {"Bar"}));
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->percent(), 100);
    EXPECT_EQ(bar->pictureFile(), "scenes/box.png");

    const Node* panel = at(*root, {"Panel"});
    EXPECT_EQ(panel->contentSize(), (engine::Size{200, 100}));
    EXPECT_EQ(panel->anchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(panel->rotation(), 30);
    EXPECT_EQ(panel->opacity(), 128);
    EXPECT_EQ(panel->color(), (engine::Color3{255, 0, 0}));
    EXPECT_EQ(panel->tag(), 7);
    // Different factors for x and y, so a loader that mixed them up or used one for both would
    // fail.
    EXPECT_FLOAT_EQ(panel->scaleX(), 2);
    EXPECT_FLOAT_EQ(panel->scaleY(), 3);
}

TEST_F(SceneFileTest, EveryLoadGivesATreeOfItsOwn) {
    const auto first = engine::loadSceneFile("scenes/main.csb");
    const auto second = engine::loadSceneFile("scenes/main.csb");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Moves and empties a node of the first tree. If the loads shared nodes, the second Girl would
    // now be at (1, 1) with no children instead of keeping body and arm.
    first->childByName("Girl")->setPosition(1, 1);
    first->childByName("Girl")->removeAllChildren();
    EXPECT_EQ(second->childByName("Girl")->position(), (engine::Vec2{300, 200}));
    EXPECT_EQ(second->childByName("Girl")->children().size(), 2u);
}

TEST_F(SceneFileTest, AFileThatContainsItselfIsCutAtTheRepeat) {
    struct Case {
        const char* file;
        std::initializer_list<const char*> deepest;  // the last node that loads
    };
    const Case cases[] = {
        {"scenes/self.csb", {"again"}},
        {"scenes/cycle_a.csb", {"a", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        clearTrace();
        const auto root = engine::loadSceneFile(c.file);
        ASSERT_NE(root, nullptr);
        Node* deepest = at(*root, c.deepest);
        ASSERT_NE(deepest, nullptr);
        // The node that leads back to a file already being loaded stays in the tree, but nothing
        // is loaded below it. For cycle_a.csb that is b, one level under a.
        EXPECT_TRUE(deepest->children().empty());
        EXPECT_EQ(logLines(), 1u);
    }
}

TEST_F(SceneFileTest, MissingOrMalformedFilesGiveNothingAndOneLogLine) {
    // The last name climbs out of the resource folder and is expected to fail like the others.
    const char* files[] = {
        "scenes/nowhere.csb",    "scenes/not_json.csb",      "scenes/empty.csb",
        "scenes/array_root.csb", "scenes/bad_root_size.csb", "scenes/bad_root_children.csb",
        "../scenes/main.csb",
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        clearTrace();
        EXPECT_EQ(engine::loadSceneFile(file), nullptr);
        EXPECT_EQ(logLines(), 1u);
    }
}

TEST_F(SceneFileTest, BrokenChildrenAreLeftOutAndTheRestLoads) {
    const auto root = engine::loadSceneFile("scenes/broken_children.csb");
    ASSERT_NE(root, nullptr);
    std::vector<std::string> names;
    for (const auto& child : root->children()) names.push_back(child->name());
    // A broken child is dropped, but a node whose nested file is missing stays, without children.
    // The survivors keep their order in the file.
    EXPECT_EQ(names, (std::vector<std::string>{"good1", "good2", "missingFile"}));
    const Node* good2 = root->childByName("good2");
    ASSERT_EQ(good2->children().size(), 1u);
    EXPECT_EQ(good2->children()[0]->name(), "grand");
    EXPECT_TRUE(root->childByName("missingFile")->children().empty());
    // four broken children, one broken grandchild, one missing nested file
    EXPECT_EQ(logLines(), 6u);
}

TEST_F(SceneFileTest, PicturesOfNestedFilesAndTimelinesAreDecodedBeforeTheyAreAsked) {
    auto& pixels = engine::Director::get().pixels();
    // The tree is dropped at once; the test is only after what the load left in the pixel store.
    ASSERT_NE(engine::loadSceneFile("scenes/pictured.csb"), nullptr);
    // box.png once for its two sprites, frame_a.png for the nested file's
    // sprite, frame_b.png for its timeline; not the plain node's ball.png.
    EXPECT_EQ(pixels.decodes(), 3u);
    const auto timelineOnly = engine::Director::get().files().resolve("scenes/frame_b.png");
    ASSERT_TRUE(timelineOnly);
    // Asks for the picture only the timeline uses. A count of 4 after this would mean that it had
    // not been decoded until now.
    ASSERT_TRUE(pixels.load(*timelineOnly));
    EXPECT_EQ(pixels.decodes(), 3u) << "the timeline's picture was decoded with the scene";
    EXPECT_EQ(logLines(), 0u);
}

TEST_F(SceneFileTest, ABrokenPictureIsLoggedOnceAsWithoutTheLookAhead) {
    const auto root = engine::loadSceneFile("scenes/broken_picture.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->childByName("Broken"), nullptr);
    // The first count looks for this message and the second for anything logged, so together they
    // rule out both a repeat and a second complaint in other words.
    EXPECT_EQ(traceWith({"\"ev\":\"log\"", "cannot decode the picture"}).size(), 1u);
    EXPECT_EQ(logLines(), 1u);
}

// A scene file written to a resource folder of its own, so it can change.
class ChangingSceneFileTest : public SceneFileTest {
protected:
    std::string resourceRoot() const override { return writable().string(); }
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the next load. Opening it again replaces the old text.
    void write(const std::string& text) { std::ofstream(writable() / "changing.csb") << text; }
};

TEST_F(ChangingSceneFileTest, AChangedFileIsReadAfresh) {
    write(R"({ "children": [ { "name": "one" } ] })");
    ASSERT_NE(engine::loadSceneFile("changing.csb"), nullptr);
    // Same length as the text before, so the file's size alone would not reveal the change.
    write(R"({ "children": [ { "name": "two" } ] })");
    const auto changed = engine::loadSceneFile("changing.csb");
    ASSERT_NE(changed, nullptr);
    EXPECT_NE(changed->childByName("two"), nullptr);
    EXPECT_EQ(changed->childByName("one"), nullptr);
    // Broken text after two good loads must give null, not the tree of the last version that
    // worked.
    write("{ broken");
    EXPECT_EQ(engine::loadSceneFile("changing.csb"), nullptr);
}

}  // namespace
