/*
 * Hands out equal-sized blocks from a linked free list and takes them back at its front. When the
 * list is empty, Allocate calls Grow, which gets a chunk from the heap and threads its blocks onto
 * the list. The chunks form a chain of their own, which the destructor walks to release the
 * memory.
 */
#include "framework/search/block_pool.h"

#include <algorithm>
#include <new>

namespace {

constexpr std::size_t kAlign = alignof(std::max_align_t);
constexpr std::size_t kFirstChunk = 64;

std::size_t RoundUp(std::size_t n) {
    // With an alignment of 16, a size of 20 becomes 35 / 16 * 16 = 32.
    return (n + kAlign - 1) / kAlign * kAlign;
}

}  // namespace

// A free block holds its list link in its own memory, so it must have room for a pointer.
BlockPool::BlockPool(std::size_t blockSize) : blockSize_(RoundUp(std::max(blockSize, sizeof(FreeBlock)))) {}

BlockPool::~BlockPool() {
    while (chunks_ != nullptr) {
        void* before = *static_cast<void**>(chunks_);
        ::operator delete(chunks_);
        chunks_ = before;
    }
}

bool BlockPool::Grow(std::size_t blocks) noexcept {
    const std::size_t header = RoundUp(sizeof(void*));
    // Tested by division, because the product itself could overflow.
    if (blocks > (static_cast<std::size_t>(-1) - header) / blockSize_) return false;
    auto* chunk = static_cast<unsigned char*>(::operator new(header + blocks * blockSize_, std::nothrow));
    if (chunk == nullptr) return false;
    *reinterpret_cast<void**>(chunk) = chunks_;
    chunks_ = chunk;
    ++chunkCount_;
    // Linking from last to first makes the pool lend the chunk's blocks in rising address order.
    for (std::size_t i = blocks; i-- > 0;) {
        auto* block = reinterpret_cast<FreeBlock*>(chunk + header + i * blockSize_);
        block->next = free_;
        free_ = block;
    }
    capacity_ += blocks;
    return true;
}

bool BlockPool::Reserve(std::size_t blocks) noexcept {
    return blocks <= capacity_ || Grow(blocks - capacity_);
}

void* BlockPool::Allocate() noexcept {
    if (limit_ != 0 && lent_ >= limit_) return nullptr;
    // Growth doubles the pool: 64 blocks first, then 64 more, then 128.
    if (free_ == nullptr && !Grow(std::max(kFirstChunk, capacity_))) return nullptr;
    FreeBlock* block = free_;
    free_ = block->next;
    ++lent_;
    return block;
}

void BlockPool::Free(void* block) noexcept {
    if (block == nullptr) return;
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = free_;
    free_ = freed;
    --lent_;
}
