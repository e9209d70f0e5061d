/*
 * Builds trees of loosely typed values: strings and numbers are leaves fixed at construction,
 * arrays and dictionaries hold further objects by shared pointer, so one value may sit in several
 * containers. The common base carries no type tag, only a virtual destructor, so a reader tells
 * the kinds apart by dynamic_cast.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Engine container objects, for parameter trees handed between modules
// (the Java bridge's message parameters).
class Object {
public:
    virtual ~Object() = default;
};

class StringObject : public Object {
public:
    explicit StringObject(std::string value) : value_(std::move(value)) {}
    const std::string& value() const { return value_; }

private:
    std::string value_;
};

class NumberObject : public Object {
public:
    explicit NumberObject(double value) : value_(value) {}
    double value() const { return value_; }

private:
    double value_;
};

class ArrayObject : public Object {
public:
    void add(std::shared_ptr<Object> element) { elements_.push_back(std::move(element)); }
    const std::vector<std::shared_ptr<Object>>& elements() const { return elements_; }

private:
    std::vector<std::shared_ptr<Object>> elements_;
};

// String keys in sorted order.
class DictionaryObject : public Object {
public:
    // A key already present has its value replaced.
    void set(std::string key, std::shared_ptr<Object> value) { entries_[std::move(key)] = std::move(value); }
    const std::map<std::string, std::shared_ptr<Object>>& entries() const { return entries_; }
    // Null means the key is absent or holds a null value. The pointer is borrowed and adds no
    // owner.
    const Object* find(const std::string& key) const {
        auto it = entries_.find(key);
        return it == entries_.end() ? nullptr : it->second.get();
    }

private:
    std::map<std::string, std::shared_ptr<Object>> entries_;
};

}  // namespace engine
