// The commands on their way from the script's thread to the thread that renders: a ring of fixed
// size for one writer and one reader, without locks or allocation.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>

#include "audio/SoundCommand.h"

namespace audio {

class CommandQueue {
public:
    static constexpr uint32_t kCapacity = 1024;

    // The writer's side; false when the ring is full.
    bool Push(const SoundCommand& command) {
        const uint32_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) == kCapacity) return false;
        ring_[tail % kCapacity] = command;
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

    // The reader's side: the oldest command, or none.
    const SoundCommand* Front() const {
        const uint32_t head = head_.load(std::memory_order_relaxed);
        return head == tail_.load(std::memory_order_acquire) ? nullptr : &ring_[head % kCapacity];
    }
    void Pop() { head_.store(head_.load(std::memory_order_relaxed) + 1, std::memory_order_release); }

private:
    std::array<SoundCommand, kCapacity> ring_{};
    std::atomic<uint32_t> head_{0}, tail_{0};
};

}  // namespace audio
