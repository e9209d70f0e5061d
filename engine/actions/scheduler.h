#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

// Steps every running action once a frame, and the per-frame update of the
// nodes that asked for one. Actions of a node that is not running are held,
// not stepped. Work added during a step starts on the next frame; work
// removed during a step is skipped at once.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    Action* runAction(Node* target, std::shared_ptr<Action> action);
    void stopAction(Action* action);
    void stopActionsOf(Node* target);
    std::size_t actionCountOf(const Node* target) const;

    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);

    void update(double dt);
    void clear();

private:
    struct Entry {
        Node* target;
        std::shared_ptr<Action> action;
        bool removed = false;
    };
    void remove(Entry& entry);
    void stepActions(double dt);
    void stepUpdates(double dt);
    // Drops what was removed; only between frames, never while stepping.
    void sweep();

    std::vector<Entry> actions_;
    std::vector<Node*> updates_;  // null: unscheduled during this frame
    std::unordered_map<const Node*, std::size_t> liveCounts_;
    bool updating_ = false;
    bool removalsPending_ = false;
};

}  // namespace engine
