#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/actions/action.h"
#include "engine/base/geometry.h"

struct json_t;

namespace engine {

// Keyframe tracks of a scene file, addressed by node path inside the file.
struct TimelineData {
    struct Animation {
        std::string name;
        int first = 0, last = 0;
    };
    enum class Property { Position, Scale, Rotation, Opacity, Visible, Color, Picture };
    struct Key {
        int frame = 0;
        float values[3] = {0, 0, 0};  // position x y; scale x y; rotation; opacity; visible 0/1; colour r g b
        std::string picture;
    };
    struct Track {
        std::string path;  // "a/b": descendants of the node the timeline runs on
        Property property;
        std::vector<Key> keys;  // by frame
    };
    std::string file;
    double frameRate = 60;
    int length = 0;
    std::vector<Animation> animations;
    std::vector<Track> tracks;
};

// A timeline run on the node that a scene file was loaded as. It never
// finishes on its own: it is a player that is told what to play.
// Missing animations do nothing but log one line.
class Timeline : public Action {
public:
    // A new timeline each call; null (one log line) when the file is missing
    // or malformed.
    static std::shared_ptr<Timeline> createFromFile(std::string_view file);
    explicit Timeline(std::shared_ptr<const TimelineData> data);

    void play(std::string_view animation, bool loop);
    void gotoFrameAndPause(int frame);
    void gotoFrameAndPlay(int first, int last, bool loop);
    void pause();
    void resume();
    // Stops playback where it is.
    void stopPlayback() { pause(); }
    bool isPlaying() const { return playing_; }
    int currentFrame() const;
    const std::string& currentAnimation() const { return animation_; }
    bool hasAnimation(std::string_view name) const;
    const TimelineData& data() const { return *data_; }

    void start(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return false; }
    std::shared_ptr<Action> clone() const override;

private:
    // Null unless running on a node that is still alive.
    Node* boundTarget() const;
    void moveTo(double frame);
    void apply(double frame);
    void traceAnim(std::string_view name, bool loop) const;
    void tracePause(int frame) const;
    json_t* traceFields() const;

    std::shared_ptr<const TimelineData> data_;
    // Weak, so that a child the game removes while the timeline runs is
    // skipped rather than touched.
    std::weak_ptr<Node> targetHandle_;
    std::vector<std::weak_ptr<Node>> trackNodes_;  // resolved at start, per track
    std::string animation_;
    int first_ = 0, last_ = 0;
    double frame_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool positioned_ = false;  // told to play or go somewhere, so start shows that frame
};

}  // namespace engine
