#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Trace;

// Carries text messages to the Java side: the JNI call on Android, a
// stand-in elsewhere. False when the Java method cannot be reached.
class JavaTransport {
public:
    virtual ~JavaTransport() = default;
    virtual bool send(const std::string& text) = 0;
};

// The engine's end of the bridge. Both directions are traced here.
class JavaBridge {
public:
    explicit JavaBridge(Trace& trace) : trace_(trace) {}

    void setTransport(std::shared_ptr<JavaTransport> transport) { transport_ = std::move(transport); }
    JavaTransport* transport() const { return transport_.get(); }
    // Native to Java; false (and nothing sent) without a reachable transport.
    bool sendToJava(const std::string& text);

    // Java to native: the game installs the handler.
    void setReceiver(std::function<void(const std::string&)> receiver) { receiver_ = std::move(receiver); }
    void deliverFromJava(const std::string& text);

private:
    Trace& trace_;
    std::shared_ptr<JavaTransport> transport_;
    std::function<void(const std::string&)> receiver_;
};

// Opens an address (a store page). Traced; the platform hands it on.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const std::string& url) = 0;
};

}  // namespace engine
