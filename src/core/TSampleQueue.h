#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

// Hands records from one producer thread (a sampling timer or the decoding
// thread) to one consumer (the GUI thread or a writer thread) without loss and
// in order.
//
// Records go into fixed-size chunks. A small mutex guards the append and the
// hand-over of whole chunks, so a producer can never write into a chunk the
// consumer is reading: the consumer takes the filled chunks out under the lock
// and reads them after releasing it. The producer allocates only when every
// chunk is in use and fewer than maxChunks exist (the pool then keeps the new
// chunk); with all maxChunks full, records are dropped and counted. The lock
// is held for a handful of instructions on either side, so neither thread
// waits for the other's work.
template <class T>
class TSampleQueue {
 public:
  struct Chunk {
    explicit Chunk(std::size_t capacity) : Records(new T[capacity]) {}
    std::unique_ptr<T[]> Records;
    std::size_t Count = 0;
  };
  using ChunkList = std::vector<std::unique_ptr<Chunk>>;

  // preallocated chunks exist from the start, so the common case never
  // allocates on the producer's side.
  TSampleQueue(std::size_t chunkSize, std::size_t maxChunks, std::size_t preallocated = 2)
      : FChunkSize(std::max<std::size_t>(chunkSize, 1)), FMaxChunks(std::max<std::size_t>(maxChunks, 1)) {
    FFilled.reserve(FMaxChunks);
    FFree.reserve(FMaxChunks);
    const std::size_t initial = std::min(std::max<std::size_t>(preallocated, 1), FMaxChunks);
    FCurrent = std::make_unique<Chunk>(FChunkSize);
    FChunks = 1;
    for (std::size_t i = 1; i < initial; ++i) FFree.push_back(std::make_unique<Chunk>(FChunkSize));
    FChunks = initial;
  }

  TSampleQueue(const TSampleQueue&) = delete;
  TSampleQueue& operator=(const TSampleQueue&) = delete;

  // Producer: appends one record; false when it had to be dropped.
  bool Push(const T& record) noexcept {
    std::lock_guard<std::mutex> lock(FLock);
    if (FCurrent == nullptr || FCurrent->Count == FChunkSize) {
      if (!NextChunk()) {
        ++FDropped;
        return false;
      }
    }
    FCurrent->Records[FCurrent->Count++] = record;
    return true;
  }

  // Consumer: moves every record appended so far into out (appended to it, in
  // order). Hand the chunks back with Recycle once they are read.
  void Take(ChunkList& out) {
    std::lock_guard<std::mutex> lock(FLock);
    for (auto& chunk : FFilled) out.push_back(std::move(chunk));
    FFilled.clear();
    if (FCurrent != nullptr && FCurrent->Count > 0) {
      out.push_back(std::move(FCurrent));
      if (!FFree.empty()) {
        FCurrent = std::move(FFree.back());
        FFree.pop_back();
      }
    }
  }

  // Consumer: returns read chunks to the pool; out is left empty.
  void Recycle(ChunkList& chunks) {
    std::lock_guard<std::mutex> lock(FLock);
    for (auto& chunk : chunks) {
      chunk->Count = 0;
      if (FCurrent == nullptr)
        FCurrent = std::move(chunk);
      else
        FFree.push_back(std::move(chunk));
    }
    chunks.clear();
  }

  // Consumer: calls visit(record) for every record appended so far, in order.
  template <class Visit>
  std::size_t Drain(Visit&& visit) {
    ChunkList chunks;
    Take(chunks);
    std::size_t n = 0;
    for (const auto& chunk : chunks)
      for (std::size_t i = 0; i < chunk->Count; ++i, ++n) visit(chunk->Records[i]);
    Recycle(chunks);
    return n;
  }

  // Whether no record waits to be taken.
  bool Empty() const {
    std::lock_guard<std::mutex> lock(FLock);
    return FFilled.empty() && (FCurrent == nullptr || FCurrent->Count == 0);
  }

  // Drops every record not yet taken.
  void Clear() {
    ChunkList chunks;
    Take(chunks);
    Recycle(chunks);
  }

  // Records dropped since the last call (the count starts again at 0).
  std::uint64_t TakeDropped() noexcept {
    std::lock_guard<std::mutex> lock(FLock);
    const std::uint64_t dropped = FDropped;
    FDropped = 0;
    return dropped;
  }

  std::size_t Capacity() const noexcept { return FChunkSize * FMaxChunks; }

 private:
  // Lock held. Parks the full chunk and gets an empty one.
  bool NextChunk() noexcept {
    if (FCurrent != nullptr) {
      if (FFree.empty() && FChunks >= FMaxChunks) return false;
      FFilled.push_back(std::move(FCurrent));
    }
    if (!FFree.empty()) {
      FCurrent = std::move(FFree.back());
      FFree.pop_back();
      return true;
    }
    if (FChunks >= FMaxChunks) return false;
    try {
      FCurrent = std::make_unique<Chunk>(FChunkSize);
    } catch (const std::bad_alloc&) {
      return false;
    }
    ++FChunks;
    return true;
  }

  const std::size_t FChunkSize;
  const std::size_t FMaxChunks;
  mutable std::mutex FLock;
  std::unique_ptr<Chunk> FCurrent;
  ChunkList FFilled;
  ChunkList FFree;
  std::size_t FChunks = 0;
  std::uint64_t FDropped = 0;
};
