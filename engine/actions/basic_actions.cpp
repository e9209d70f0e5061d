/*
 * Implements the simple actions, which set one property of a node from normalised time. Starting
 * captures the property's present value where one is needed, and each update computes the new
 * value from the start and end values rather than from the last one, so rounding does not pile up
 * and time may run backwards. Only the callback and the picture sequence remember what they did in
 * the current run. Clones are rebuilt from the constructor's parameters and carry no progress
 * over.
 */
#include "engine/actions/basic_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"

namespace engine {

namespace {

// Not clamped, so an overshooting easing carries through: from 10 to 20 at t = 1.1 gives 21.
float lerp(float from, float to, double t) {
    return float(from + (to - from) * t);
}

Vec2 lerp(Vec2 from, Vec2 to, double t) {
    return {lerp(from.x, to.x, t), lerp(from.y, to.y, t)};
}

// The bytes are promoted to int, so fading down works too. The clamp matters when an easing
// overshoots: from 200 to 250 at t = 1.2 gives 260, which is held at 255 and would otherwise wrap
// to 4.
std::uint8_t lerp(std::uint8_t from, std::uint8_t to, double t) {
    return std::uint8_t(std::clamp(std::lround(from + (to - from) * t), 0L, 255L));
}

Color3 lerp(Color3 from, Color3 to, double t) {
    return {lerp(from.r, to.r, t), lerp(from.g, to.g, t), lerp(from.b, to.b, t)};
}

}  // namespace

std::shared_ptr<Delay> Delay::create(double seconds) {
    return std::make_shared<Delay>(seconds);
}
std::shared_ptr<Action> Delay::clone() const {
    return create(duration_);
}

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    return std::make_shared<CallFunc>(std::move(fn));
}

// Clearing the flag lets the function run again on each restart, as in a Repeat.
void CallFunc::start(Node* target) {
    TimedAction::start(target);
    called_ = false;
}

void CallFunc::update(double t) {
    // A sequence rewinding under an easing passes 0; only reaching the end counts.
    if (called_ || t < 1 || !target_) return;
    // Set before the call, so an update that comes from within the function cannot run it a second
    // time. Nothing of the action is touched after the call, since the function may stop it.
    called_ = true;
    if (fn_) fn_();
}

// Copies the function object: what it captured by value is copied, what it captured by reference
// or shared pointer stays shared.
std::shared_ptr<Action> CallFunc::clone() const {
    return create(fn_);
}

std::shared_ptr<MoveTo> MoveTo::create(double seconds, Vec2 to) {
    return std::make_shared<MoveTo>(seconds, to);
}

// The start position is read here and not at creation, so in a sequence it includes what earlier
// steps did.
void MoveTo::start(Node* target) {
    TimedAction::start(target);
    if (target_) from_ = target_->position();
}

void MoveTo::update(double t) {
    if (target_) target_->setPosition(lerp(from_, to_, t));
}

std::shared_ptr<Action> MoveTo::clone() const {
    return create(duration_, to_);
}

std::shared_ptr<MoveBy> MoveBy::create(double seconds, Vec2 delta) {
    return std::make_shared<MoveBy>(seconds, delta);
}

// Reading the position again on each restart makes repeats add up: with a delta of 10, x goes from
// 5 to 15, then from 15 to 25.
void MoveBy::start(Node* target) {
    TimedAction::start(target);
    if (target_) from_ = target_->position();
}

void MoveBy::update(double t) {
    // The position is always worked out from the captured start, so a change made by others in
    // between is overwritten.
    if (target_) target_->setPosition(lerp(from_, from_ + delta_, t));
}

std::shared_ptr<Action> MoveBy::clone() const {
    return create(duration_, delta_);
}

std::shared_ptr<ScaleTo> ScaleTo::create(double seconds, float scale) {
    return create(seconds, scale, scale);
}

std::shared_ptr<ScaleTo> ScaleTo::create(double seconds, float sx, float sy) {
    return std::make_shared<ScaleTo>(seconds, sx, sy);
}

void ScaleTo::start(Node* target) {
    TimedAction::start(target);
    if (!target_) return;
    fromX_ = target_->scaleX();
    fromY_ = target_->scaleY();
}

// The end values are absolute scales, not factors: a node at 2 with a target of 1.5 ends at 1.5,
// not 3.
void ScaleTo::update(double t) {
    if (target_) target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
}

std::shared_ptr<Action> ScaleTo::clone() const {
    return create(duration_, toX_, toY_);
}

std::shared_ptr<FadeTo> FadeTo::create(double seconds, std::uint8_t opacity) {
    return std::make_shared<FadeTo>(seconds, opacity);
}

void FadeTo::start(Node* target) {
    TimedAction::start(target);
    if (target_) from_ = target_->opacity();
}

// Rounds to the nearest step: from 255 to 0 at t = 0.5 is 127.5 and sets 128.
void FadeTo::update(double t) {
    if (target_) target_->setOpacity(lerp(from_, to_, t));
}

std::shared_ptr<Action> FadeTo::clone() const {
    return create(duration_, to_);
}

std::shared_ptr<TintTo> TintTo::create(double seconds, Color3 to) {
    return std::make_shared<TintTo>(seconds, to);
}

void TintTo::start(Node* target) {
    TimedAction::start(target);
    if (target_) from_ = target_->color();
}

// Red, green and blue are blended separately, each held within 0 to 255.
void TintTo::update(double t) {
    if (target_) target_->setColor(lerp(from_, to_, t));
}

std::shared_ptr<Action> TintTo::clone() const {
    return create(duration_, to_);
}

std::shared_ptr<ProgressFromTo> ProgressFromTo::create(double seconds, float fromPercent, float toPercent) {
    return std::make_shared<ProgressFromTo>(seconds, fromPercent, toPercent);
}

// The cast gives null for a missing target or another kind of node, and then nothing happens. No
// start() is needed because both ends are fixed.
void ProgressFromTo::update(double t) {
    if (auto* bar = dynamic_cast<ProgressBar*>(target_)) bar->setPercentage(lerp(from_, to_, t));
}

std::shared_ptr<Action> ProgressFromTo::clone() const {
    return create(duration_, from_, to_);
}

std::shared_ptr<FrameAnimation> FrameAnimation::create(std::vector<std::string> pictures, double delay) {
    return std::make_shared<FrameAnimation>(std::move(pictures), delay);
}

// The base is initialised first, so size() is read before the list is moved away. Four pictures at
// 0.25 seconds last 1 second, which gives the last picture its full time too.
FrameAnimation::FrameAnimation(std::vector<std::string> pictures, double delay)
    : TimedAction(double(pictures.size()) * delay), pictures_(std::move(pictures)), delay_(delay) {}

// No index equals -1, so the first update of every run sets a picture, even when that is picture
// 0.
void FrameAnimation::start(Node* target) {
    TimedAction::start(target);
    shown_ = -1;
}

void FrameAnimation::update(double t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || pictures_.empty()) return;
    const int last = int(pictures_.size()) - 1;
    // Picture i is due at i * delay; the epsilon lets it land on the frame that reaches it.
    const double due = delay_ > 0 ? std::floor((t * duration_ + kTimeEpsilon) / delay_) : last;
    // With four pictures at 0.25 seconds, t = 0.6 gives 2.4 and shows picture 2, while t = 1 gives
    // 4 and is held at 3. The lower bound catches eased time below 0. Without a delay the last
    // picture shows at once.
    const int frame = int(std::clamp(due, 0.0, double(last)));
    // Sets the picture only when the index changes, not on every frame.
    if (frame == shown_) return;
    shown_ = frame;
    sprite->setPicture(pictures_[std::size_t(frame)]);
}

std::shared_ptr<Action> FrameAnimation::clone() const {
    return create(pictures_, delay_);
}

}  // namespace engine
