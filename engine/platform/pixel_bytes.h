#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace engine {

// Read-only RGBA8 bytes, shared rather than copied: the pixel cache and
// every texture made from one decode hold the same bytes.
class PixelBytes {
public:
    PixelBytes() = default;
    PixelBytes(std::shared_ptr<const std::uint8_t[]> bytes, std::size_t size)
        : bytes_(std::move(bytes)), size_(bytes_ ? size : 0) {}
    static PixelBytes copyOf(std::span<const std::uint8_t> bytes) {
        auto room = uninitialised(bytes.size());
        std::copy(bytes.begin(), bytes.end(), room.get());
        return PixelBytes(std::move(room), bytes.size());
    }
    // Room that its writer fills completely, so nothing is zero-filled first.
    static std::shared_ptr<std::uint8_t[]> uninitialised(std::size_t size) {
        return std::make_shared_for_overwrite<std::uint8_t[]>(size);
    }

    const std::uint8_t* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const std::uint8_t* begin() const { return data(); }
    const std::uint8_t* end() const { return data() + size_; }
    const std::uint8_t& operator[](std::size_t i) const { return bytes_[i]; }
    std::span<const std::uint8_t> span() const { return {data(), size_}; }
    // Two holders of the very same bytes.
    bool shares(const PixelBytes& other) const { return bytes_ == other.bytes_; }

    friend bool operator==(const PixelBytes& a, const PixelBytes& b) {
        return a.size_ == b.size_ && (a.shares(b) || std::equal(a.begin(), a.end(), b.begin()));
    }

private:
    std::shared_ptr<const std::uint8_t[]> bytes_;
    std::size_t size_ = 0;
};

}  // namespace engine
