#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace engine {

struct Texture;

// A picture named by a file. Content size is the picture's size. A picture
// that cannot be found or decoded leaves the sprite empty: nothing drawn,
// size zero, one log line. One whose pixels come after it (a preload's
// picture drawn later) has its header's size, and draws nothing if its
// decode then fails.
class Sprite : public Node {
public:
    static std::shared_ptr<Sprite> create();  // empty
    static std::shared_ptr<Sprite> create(std::string_view file);
    Sprite();

    // Replaces the picture (and the content size). An empty name empties it.
    void setPicture(std::string_view file);
    const std::string& pictureFile() const { return file_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> texture, std::string file);

    void draw(DrawList& list, const AffineTransform& world) const override;

private:
    std::string file_;
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine
