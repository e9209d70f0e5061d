/*
 * Keeps the running actions and the nodes that want a per-frame update, and steps both once a
 * frame, actions first. Removal has two phases: remove() marks an entry and stops its action, then
 * sweep() drops what is marked, or waits for the end of update() when one is under way. Callbacks
 * can therefore start and stop work in the middle of a step without shifting the indexes the loops
 * use.
 */
#include "engine/actions/scheduler.h"

#include <algorithm>

#include "engine/actions/action.h"
#include "engine/scene/node.h"

namespace engine {

Scheduler::~Scheduler() {
    clear();
}

// Returns null for a null node or action. The pointer returned owns nothing; it is the key that
// stopAction() takes.
Action* Scheduler::runAction(Node* target, std::shared_ptr<Action> action) {
    if (!target || !action) return nullptr;
    action->start(target);
    ++liveCounts_[target];
    actions_.push_back(Entry{target, std::move(action)});
    return actions_.back().action.get();
}

// The entry is marked and uncounted before stop(), so code that stop() calls back into already
// sees it as gone.
void Scheduler::remove(Entry& entry) {
    entry.removed = true;
    removalsPending_ = true;
    // A count that falls to zero is erased, so a node has a key only while it has live actions.
    // stopActionsOf() relies on that to leave early.
    if (auto count = liveCounts_.find(entry.target); count != liveCounts_.end() && --count->second == 0) {
        liveCounts_.erase(count);
    }
    entry.action->stop();
}

void Scheduler::stopAction(Action* action) {
    const auto found = std::find_if(actions_.begin(), actions_.end(), [action](const Entry& entry) {
        return !entry.removed && entry.action.get() == action;
    });
    if (found == actions_.end()) return;
    remove(*found);
    sweep();
}

void Scheduler::stopActionsOf(Node* target) {
    // Most nodes never run an action; they leave without a scan.
    if (!liveCounts_.contains(target)) return;
    for (auto& entry : actions_) {
        if (!entry.removed && entry.target == target) remove(entry);
    }
    sweep();
}

std::size_t Scheduler::actionCountOf(const Node* target) const {
    // Looked up with find(), as [] would insert a zero count for a node without actions.
    const auto count = liveCounts_.find(target);
    return count == liveCounts_.end() ? 0 : count->second;
}

void Scheduler::scheduleUpdate(Node* target) {
    // A node is listed once however often it asks. The list holds bare pointers, so a node must be
    // unscheduled before it is destroyed.
    if (!target || std::find(updates_.begin(), updates_.end(), target) != updates_.end()) return;
    updates_.push_back(target);
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (!target) return;
    // The slot is nulled, not erased, so that a stepUpdates() under way keeps its place; sweep()
    // closes the gap.
    const auto found = std::find(updates_.begin(), updates_.end(), target);
    if (found == updates_.end()) return;
    *found = nullptr;
    removalsPending_ = true;
    sweep();
}

void Scheduler::update(double dt) {
    updating_ = true;
    stepActions(dt);
    stepUpdates(dt);
    updating_ = false;
    sweep();
}

// Indexes, not iterators: work added meanwhile lands past `count` (and may
// move the storage); work removed meanwhile is only marked.
void Scheduler::stepActions(double dt) {
    const std::size_t count = actions_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Node* target = actions_[i].target;
        // The mark is tested before the node is touched, since the node of a removed entry may no
        // longer exist.
        if (actions_[i].removed || !target->isRunning()) continue;
        // A callback may remove the very node it runs on.
        const auto keepAlive = target->weak_from_this().lock();
        // Refers to the action, not to its entry: step() may add actions and move the entries, but
        // the action stays where it is and is held until sweep(). The entry is indexed afresh
        // afterwards for the same reason.
        Action& action = *actions_[i].action;
        action.step(dt);
        if (!actions_[i].removed && action.isDone()) remove(actions_[i]);
    }
}

void Scheduler::stepUpdates(double dt) {
    const std::size_t count = updates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Node* target = updates_[i];
        if (!target || !target->isRunning()) continue;
        const auto keepAlive = target->weak_from_this().lock();
        target->update(dt);
    }
}

void Scheduler::sweep() {
    if (updating_ || !removalsPending_) return;
    removalsPending_ = false;
    // Released only once the lists are consistent again: an action's
    // captures may own nodes whose destruction calls back in here.
    std::vector<std::shared_ptr<Action>> released;
    for (auto& entry : actions_) {
        if (entry.removed) released.push_back(std::move(entry.action));
    }
    std::erase_if(actions_, [](const Entry& entry) { return entry.removed; });
    std::erase(updates_, nullptr);
}

void Scheduler::clear() {
    for (auto& entry : actions_) {
        if (!entry.removed) remove(entry);
    }
    for (auto& target : updates_) target = nullptr;
    // Set by hand: with no live action remove() did not run, and sweep() would return with the
    // null slots still listed.
    removalsPending_ = true;
    sweep();
}

}  // namespace engine
