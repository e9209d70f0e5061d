/*
 * Parses the "timeline" member of a scene file and plays it on a node tree. parseTimeline() fills
 * a TimelineData and collects complaints about the parts it drops; Timeline objects share that
 * data read-only. start() resolves track paths to nodes, the goto methods set the position, and
 * step() advances it through moveTo() and writes the values through apply(). Positioning and
 * start() may come in either order, because apply() does nothing without a target and start()
 * applies a position set earlier. Target and nodes are held weakly, so they may be destroyed while
 * the timeline lives on.
 */
#include "engine/editor/timeline.h"

#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/base/log.h"
#include "engine/base/lookups.h"
#include "engine/base/trace.h"
#include "engine/director/director.h"
#include "engine/editor/scene_file_cache.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace engine {

namespace {

using Property = TimelineData::Property;

enum class KeyValue { Numbers, Flag, PictureName };

// Ties a property's name in the file to the shape of its keys. A color key has 1 + 3 elements,
// such as [10, 255, 0, 0]; flag and picture keys have two, whatever "numbers" says.
struct PropertyInfo {
    const char* name;
    Property property;
    KeyValue value;
    std::size_t numbers;  // values after the frame, for numeric keys
};

constexpr PropertyInfo kProperties[] = {
    {"position", Property::Position, KeyValue::Numbers, 2},
    {"scale", Property::Scale, KeyValue::Numbers, 2},
    {"rotation", Property::Rotation, KeyValue::Numbers, 1},
    {"opacity", Property::Opacity, KeyValue::Numbers, 1},
    {"color", Property::Color, KeyValue::Numbers, 3},
    {"visible", Property::Visible, KeyValue::Flag, 0},
    {"picture", Property::Picture, KeyValue::PictureName, 0},
};

const PropertyInfo* findProperty(std::string_view name) {
    for (const auto& info : kProperties)
        if (name == info.name) return &info;
    return nullptr;
}

// Fractional frames round to the nearest whole one, 12.5 to 13, and the clamp keeps the result
// within an int.
int frameOf(const json_t* value) {
    return static_cast<int>(std::lround(std::clamp(json_number_value(value), -1e9, 1e9)));
}

// On false the key may be half filled, so the caller must drop it.
bool readKey(const json_t* description, const PropertyInfo& info, TimelineData::Key& key) {
    const std::size_t size = info.value == KeyValue::Numbers ? 1 + info.numbers : 2;
    if (!json_is_array(description) || json_array_size(description) != size ||
        !json_is_number(json_array_get(description, 0)))
        return false;
    key.frame = frameOf(json_array_get(description, 0));
    const json_t* first = json_array_get(description, 1);
    switch (info.value) {
        case KeyValue::Flag:
            if (!json_is_boolean(first)) return false;
            // A flag travels in the first number, where applyKey() tests it against 0.
            key.values[0] = json_is_true(first) ? 1.0f : 0.0f;
            return true;
        case KeyValue::PictureName:
            if (!json_is_string(first)) return false;
            key.picture = json_string_value(first);
            return true;
        case KeyValue::Numbers:
            break;
    }
    for (std::size_t i = 0; i < info.numbers; ++i) {
        const json_t* value = json_array_get(description, i + 1);
        if (!json_is_number(value)) return false;
        key.values[i] = static_cast<float>(json_number_value(value));
    }
    return true;
}

// Empty on success, else why the track is left out.
std::string readTrack(const json_t* description, TimelineData::Track& track) {
    if (!json_is_object(description)) return "it is not an object";
    const json_t* node = json_object_get(description, "node");
    if (node && !json_is_string(node)) return "\"node\" is not a string";
    // Without "node" the path is empty, which findByPath() resolves to the target itself.
    track.path = node ? json_string_value(node) : "";
    const json_t* property = json_object_get(description, "property");
    const PropertyInfo* info = json_is_string(property) ? findProperty(json_string_value(property)) : nullptr;
    if (!info) return "\"property\" names no known property";
    track.property = info->property;
    const json_t* keys = json_object_get(description, "keys");
    if (!json_is_array(keys)) return "\"keys\" is not an array";
    // One key that does not fit drops the whole track, not just that key.
    for (std::size_t i = 0; i < json_array_size(keys); ++i) {
        TimelineData::Key key;
        if (!readKey(json_array_get(keys, i), *info, key))
            return "key " + std::to_string(i) + " does not fit \"" + info->name + "\"";
        track.keys.push_back(std::move(key));
    }
    // applyTrack() searches the keys by bisection and needs them in order. Stability gives keys on
    // the same frame a meaning: with A then B both at frame 10, values run towards A before 10 and
    // start from B at 10, which makes a jump.
    std::stable_sort(
        track.keys.begin(), track.keys.end(),
        [](const TimelineData::Key& a, const TimelineData::Key& b) { return a.frame < b.frame; });
    return {};
}

std::string readAnimation(const json_t* description, TimelineData::Animation& animation) {
    if (!json_is_object(description)) return "it is not an object";
    const json_t* name = json_object_get(description, "name");
    const json_t* from = json_object_get(description, "from");
    const json_t* to = json_object_get(description, "to");
    if (!json_is_string(name)) return "\"name\" is not a string";
    if (!json_is_number(from) || !json_is_number(to)) return "\"from\" and \"to\" must be frames";
    animation.name = json_string_value(name);
    animation.first = frameOf(from);
    animation.last = frameOf(to);
    // Equal frames pass and make an animation of a single frame.
    if (animation.last < animation.first) return "it ends before it begins";
    return {};
}

// Reads each element of an array member; the ones that do not read are
// reported and left out.
template <typename Item>
void readList(const json_t* timeline, const char* member, std::vector<Item>& out,
              std::string (*read)(const json_t*, Item&), const std::string& where,
              std::vector<std::string>& problems) {
    const json_t* list = json_object_get(timeline, member);
    // An absent list is fine and goes unreported; only one of the wrong type is a problem.
    if (!list) return;
    if (!json_is_array(list)) {
        problems.push_back(where + ": \"" + member + "\" is not an array");
        return;
    }
    for (std::size_t i = 0; i < json_array_size(list); ++i) {
        // A fresh item for each element, so whatever a failed read leaves behind goes away with
        // it.
        Item item;
        if (const std::string why = read(json_array_get(list, i), item); !why.empty())
            problems.push_back(where + ": " + member + " " + std::to_string(i) + " left out: " + why);
        else
            out.push_back(std::move(item));
    }
}

std::uint8_t channel(double value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0)));
}

// A path of names below `root`; each name is a direct child, or failing
// that the first descendant of that name, breadth first.
Node* findByPath(Node* root, std::string_view path) {
    // Empty names are skipped, so "/a//b" finds the same node as "a/b". A name found neither way
    // makes the node null, which ends the loop and is the result.
    const UnrecordedLookups ownTracks;
    Node* node = root;
    while (node && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        Node* child = node->childByName(name);
        node = child ? child : node->findDescendant(name);
    }
    return node;
}

// Takes numeric properties from "values", which may be interpolated, but visibility and pictures
// from the held key, since those switch at a key and have nothing in between.
void applyKey(Node& node, const TimelineData::Track& track, const TimelineData::Key& held,
              const float* values) {
    switch (track.property) {
        case Property::Position:
            node.setPosition(values[0], values[1]);
            break;
        case Property::Scale:
            node.setScale(values[0], values[1]);
            break;
        case Property::Rotation:
            node.setRotation(values[0]);
            break;
        case Property::Opacity:
            node.setOpacity(channel(values[0]));
            break;
        case Property::Color:
            node.setColor({channel(values[0]), channel(values[1]), channel(values[2])});
            break;
        case Property::Visible:
            node.setVisible(held.values[0] != 0);
            break;
        case Property::Picture:
            // Sets the picture only when it differs, as this runs on each step while the same key
            // is held. Nodes that are not sprites are passed over.
            if (auto* sprite = dynamic_cast<Sprite*>(&node); sprite && sprite->pictureFile() != held.picture)
                sprite->setPicture(held.picture);
            break;
    }
}

void applyTrack(Node& node, const TimelineData::Track& track, double frame) {
    const auto& keys = track.keys;
    if (keys.empty()) return;
    // The first key strictly after the frame, so a key lying exactly on the frame is already in
    // force.
    const auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                       [](double f, const TimelineData::Key& key) { return f < key.frame; });
    // Outside the keys the nearest one holds: before the first key its values apply already, and
    // from the last one on they stay.
    if (next == keys.begin() || next == keys.end()) {
        const auto& edge = next == keys.begin() ? keys.front() : keys.back();
        applyKey(node, track, edge, edge.values);
        return;
    }
    const auto& before = *(next - 1);
    // Here before.frame <= frame < next->frame, so the divisor is positive and t lies from 0 up to
    // but not including 1. Between 0 at frame 10 and 100 at frame 20, frame 15 gives t = 0.5 and
    // the value 50.
    const double t = (frame - before.frame) / (next->frame - before.frame);
    float values[3];
    for (int i = 0; i < 3; ++i)
        values[i] = static_cast<float>(before.values[i] + (next->values[i] - before.values[i]) * t);
    applyKey(node, track, before, values);
}

}  // namespace

// The data in the result is non-null even when the member is absent or malformed; it then has no
// tracks or animations. An absent timeline is no problem, a malformed one is.
ParsedTimeline parseTimeline(const json_t* root, std::string file) {
    ParsedTimeline parsed;
    auto data = std::make_shared<TimelineData>();
    data->file = std::move(file);
    const std::string where = "timeline of " + data->file;
    const json_t* timeline = json_object_get(root, "timeline");
    if (timeline && !json_is_object(timeline)) {
        parsed.problems.push_back(where + " is not an object");
    } else if (timeline) {
        const json_t* fps = json_object_get(timeline, "fps");
        // A zero or negative rate is refused because step() multiplies by it and the time would
        // stand still or run backwards.
        if (json_is_number(fps) && json_number_value(fps) > 0)
            data->frameRate = json_number_value(fps);
        else if (fps)
            parsed.problems.push_back(where + ": \"fps\" is not a positive number; 60 it is");
        const json_t* length = json_object_get(timeline, "length");
        // A negative length becomes 0.
        if (json_is_number(length))
            data->length = std::max(0, frameOf(length));
        else if (length)
            parsed.problems.push_back(where + ": \"length\" is not a number");
        readList(timeline, "animations", data->animations, readAnimation, where, parsed.problems);
        readList(timeline, "tracks", data->tracks, readTrack, where, parsed.problems);
    }
    parsed.data = std::move(data);
    return parsed;
}

std::shared_ptr<Timeline> Timeline::createFromFile(std::string_view file) {
    auto& cache = SceneFileCache::instance();
    const auto document = cache.load(file);
    // Null is for an unusable file. One without a timeline still yields an object, with nothing to
    // play.
    if (!document.root) return nullptr;
    const ParsedTimeline parsed = cache.timeline(document, file);
    // The complaints come with the memo, so they are logged for each timeline created, not just at
    // the first parse.
    for (const auto& problem : parsed.problems) log("%s", problem.c_str());
    return std::make_shared<Timeline>(parsed.data);
}

// Null is replaced by empty data, so the other methods can dereference data_ without a check.
Timeline::Timeline(std::shared_ptr<const TimelineData> data)
    : data_(data ? std::move(data) : std::make_shared<const TimelineData>()) {}

// target_ is a plain pointer that would dangle once the node is destroyed; the weak handle tells
// when that has happened. Go through this method rather than reading target_.
Node* Timeline::boundTarget() const {
    return targetHandle_.expired() ? nullptr : target_;
}

void Timeline::play(std::string_view animation, bool loop) {
    const auto& animations = data_->animations;
    const auto found = std::find_if(animations.begin(), animations.end(),
                                    [&](const TimelineData::Animation& a) { return a.name == animation; });
    // An unknown name changes nothing: whatever was playing goes on.
    if (found == animations.end()) {
        log("timeline of %s has no animation \"%.*s\"", data_->file.c_str(),
            static_cast<int>(animation.size()), animation.data());
        return;
    }
    if (boundTarget()) traceAnim(found->name, loop);
    lookups::animation(data_->file, animation);
    const UnrecordedLookups itsOwnFrames;
    gotoFrameAndPlay(found->first, found->last, loop);
    // Has to follow gotoFrameAndPlay(), which clears the name because a bare frame range belongs
    // to no animation.
    animation_ = found->name;
}

void Timeline::gotoFrameAndPlay(int first, int last, bool loop) {
    lookups::frames(data_->file, first, last);
    animation_.clear();
    first_ = first;
    // A last frame before the first is raised to it, so moveTo() sees a span of 0 or more.
    last_ = std::max(first, last);
    loop_ = loop;
    playing_ = true;
    positioned_ = true;
    frame_ = first_;
    // Shows the first frame at once instead of at the next step. Without a target this does
    // nothing, and start() makes up for it.
    apply(frame_);
}

// Leaves the range and the loop flag as they were, so resume() goes on from here towards the old
// end: paused at 30 in a range of 0 to 60, it plays 30 to 60.
void Timeline::gotoFrameAndPause(int frame) {
    lookups::frames(data_->file, frame, frame);
    frame_ = frame;
    playing_ = false;
    positioned_ = true;
    if (boundTarget()) tracePause(frame);
    apply(frame_);
}

void Timeline::pause() {
    playing_ = false;
}

void Timeline::resume() {
    // Has no effect until a goto method has set a position. After a run that ended without
    // looping, playback lasts one more step, in which moveTo() stops it at the last frame again.
    playing_ = positioned_;
}

int Timeline::currentFrame() const {
    // The small addition makes a position a rounding error below 12 read as 12, where floor alone
    // would give 11.
    return static_cast<int>(std::floor(frame_ + kTimeEpsilon * data_->frameRate));
}

bool Timeline::hasAnimation(std::string_view name) const {
    return std::any_of(data_->animations.begin(), data_->animations.end(),
                       [&](const TimelineData::Animation& a) { return a.name == name; });
}

// Paths are resolved once, here. A node added or renamed later is not picked up before the next
// start().
void Timeline::start(Node* target) {
    Action::start(target);
    targetHandle_ = target ? target->weak_from_this() : std::weak_ptr<Node>{};
    trackNodes_.clear();
    for (const auto& track : data_->tracks) {
        Node* node = target ? findByPath(target, track.path) : nullptr;
        if (!node)
            log("timeline of %s: no node \"%s\" under \"%s\"; its track is ignored", data_->file.c_str(),
                track.path.c_str(), target ? target->name().c_str() : "");
        // An empty handle is stored for a missing node as well, because apply() pairs nodes with
        // tracks by index.
        trackNodes_.push_back(node ? node->weak_from_this() : std::weak_ptr<Node>{});
    }
    // Catches up on a position set while there was no target.
    if (positioned_) apply(frame_);
}

double Timeline::step(double dt) {
    if (!playing_ || !boundTarget()) return 0;
    // Time becomes frames here: at a rate of 60, a dt of 0.5 moves on by 30.
    moveTo(frame_ + dt * data_->frameRate);
    apply(frame_);
    return 0;
}

std::shared_ptr<Action> Timeline::clone() const {
    // The copy shares the parsed data but not the position, the range or the target.
    return std::make_shared<Timeline>(data_);
}

// A frame counts as reached once the accumulated time is within the time
// epsilon of it, so that whole frames land exactly despite rounding.
void Timeline::moveTo(double frame) {
    const double tolerance = kTimeEpsilon * data_->frameRate;
    if (frame < last_ - tolerance) {
        frame_ = frame;
        return;
    }
    const double span = last_ - first_;
    // Lands exactly on the last frame, so its keys take effect before a loop wraps or the run
    // ends. A span of 0 must stop here too, as fmod by 0 gives NaN.
    if (!loop_ || frame <= last_ + tolerance || span <= 0) {
        frame_ = last_;
        // A looping timeline keeps playing and wraps on a later step; any other is finished.
        playing_ = loop_;
        return;
    }
    // The overshoot carries over, even across several rounds: in a range of 10 to 20, frame 43
    // gives fmod(33, 10) = 3 and so frame 13.
    frame_ = first_ + std::fmod(frame - first_, span);
}

void Timeline::apply(double frame) {
    if (!boundTarget()) return;
    const double tolerance = kTimeEpsilon * data_->frameRate;
    const double whole = std::round(frame);
    // Snaps to a whole frame within the tolerance. Otherwise a position just below 12 would miss a
    // flag or picture key at 12 for another step.
    const double at = std::abs(frame - whole) <= tolerance ? whole : frame;
    const std::size_t count = std::min(trackNodes_.size(), data_->tracks.size());
    // Locking keeps the node alive while its track is written. Nodes destroyed since start(), or
    // not found by it, are skipped.
    for (std::size_t i = 0; i < count; ++i)
        if (const auto node = trackNodes_[i].lock()) applyTrack(*node, data_->tracks[i], at);
}

// Returns a new object that the caller adds its own fields to and hands on. json_object_set_new()
// takes over the reference to each value, so none is released here.
json_t* Timeline::traceFields() const {
    json_t* fields = json_object();
    json_object_set_new(fields, "file", jsonText(data_->file));
    const Node* target = boundTarget();
    json_object_set_new(fields, "node", jsonText(target ? target->name() : std::string()));
    return fields;
}

void Timeline::traceAnim(std::string_view name, bool loop) const {
    json_t* fields = traceFields();
    json_object_set_new(fields, "name", jsonText(name));
    json_object_set_new(fields, "loop", json_boolean(loop));
    Director::get().trace().emit("anim", fields);
}

void Timeline::tracePause(int frame) const {
    json_t* fields = traceFields();
    json_object_set_new(fields, "frame", json_integer(frame));
    Director::get().trace().emit("pause", fields);
}

}  // namespace engine
