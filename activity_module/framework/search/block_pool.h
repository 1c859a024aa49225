#pragma once
// BlockPool: a free list of equal-sized memory blocks for the nodes and list elements of the searches.
// Blocks come from the heap in chunks and go back to the free list, never to the heap, so that a search
// repeated on a problem of the same size allocates nothing once the pool has grown to fit it (Reserve
// grows it beforehand). Allocate gives null, never throws, when the heap or the pool's limit says no.
#include <cstddef>

class BlockPool {
  public:
    explicit BlockPool(std::size_t blockSize);
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    void* Allocate() noexcept;
    void Free(void* block) noexcept;
    // Grows the pool to at least `blocks` blocks; false when the heap refuses.
    bool Reserve(std::size_t blocks) noexcept;
    // At most this many blocks lent at once (0: no limit); a test's way to make allocation fail.
    void SetLimit(std::size_t blocks) noexcept { limit_ = blocks; }

    std::size_t lent() const { return lent_; }
    std::size_t capacity() const { return capacity_; }
    std::size_t chunks() const { return chunkCount_; }

  private:
    struct FreeBlock {
        FreeBlock* next;
    };
    bool Grow(std::size_t blocks) noexcept;

    std::size_t blockSize_;
    FreeBlock* free_ = nullptr;
    void* chunks_ = nullptr;  // each chunk starts with the address of the one before
    std::size_t chunkCount_ = 0;
    std::size_t capacity_ = 0;
    std::size_t lent_ = 0;
    std::size_t limit_ = 0;
};
