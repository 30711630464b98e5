// A fixed-size block of bytes that starts as zeros without writing them: a
// large block comes from the system already zeroed, so pages that are never
// drawn on cost neither time at start nor resident memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <span>
#include <utility>

namespace vn {

class ZeroedBytes {
 public:
  ZeroedBytes() = default;
  explicit ZeroedBytes(std::size_t size) : bytes_(Allocate(size)), size_(size) {}

  ZeroedBytes(ZeroedBytes&& other) noexcept
      : bytes_(std::move(other.bytes_)), size_(std::exchange(other.size_, 0)) {}
  ZeroedBytes& operator=(ZeroedBytes&& other) noexcept {
    bytes_ = std::move(other.bytes_);
    size_ = std::exchange(other.size_, 0);
    return *this;
  }

  std::uint8_t* data() { return bytes_.get(); }
  const std::uint8_t* data() const { return bytes_.get(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::uint8_t& operator[](std::size_t i) { return bytes_[i]; }
  std::uint8_t* begin() { return data(); }
  std::uint8_t* end() { return data() + size_; }
  operator std::span<const std::uint8_t>() const { return {data(), size_}; }

  void swap(ZeroedBytes& other) noexcept {
    bytes_.swap(other.bytes_);
    std::swap(size_, other.size_);
  }

 private:
  struct Free {
    void operator()(std::uint8_t* p) const { std::free(p); }
  };

  static std::uint8_t* Allocate(std::size_t size) {
    if (size == 0) return nullptr;
    // calloc skips the clearing for memory fresh from the system.
    auto* p = static_cast<std::uint8_t*>(std::calloc(size, 1));
    if (!p) throw std::bad_alloc();
    return p;
  }

  std::unique_ptr<std::uint8_t[], Free> bytes_;
  std::size_t size_ = 0;
};

}  // namespace vn
