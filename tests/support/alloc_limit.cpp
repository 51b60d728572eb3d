// Loaded into the zok program by the whole-program tests (LD_PRELOAD): the
// C++ allocator fails, as on a machine out of memory, for a request above
// ZOK_TEST_ALLOC_LIMIT bytes, or once the memory it holds would pass
// ZOK_TEST_HEAP_LIMIT bytes, so that a test sees what the program does then
// and that it keeps within a bound.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

// Every block carries its size in front, so that freeing it is counted.
constexpr std::size_t kHeader = alignof(std::max_align_t);

std::size_t limitFromEnvironment(const char* name) {
  const char* text = std::getenv(name);
  return text ? std::strtoull(text, nullptr, 10) : 0;
}

std::size_t requestLimit() {
  static const std::size_t limit = limitFromEnvironment("ZOK_TEST_ALLOC_LIMIT");
  return limit;
}

std::size_t heapLimit() {
  static const std::size_t limit = limitFromEnvironment("ZOK_TEST_HEAP_LIMIT");
  return limit;
}

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): what new holds, for all
std::atomic<std::size_t> heldBytes{0};

}  // namespace

// NOLINTBEGIN(cppcoreguidelines-owning-memory,cppcoreguidelines-no-malloc,cppcoreguidelines-pro-type-reinterpret-cast): the global new and delete hand out raw memory
void* operator new(std::size_t bytes) {
  if (requestLimit() > 0 && bytes > requestLimit()) throw std::bad_alloc();
  const std::size_t held = heldBytes.fetch_add(bytes) + bytes;
  if (heapLimit() > 0 && held > heapLimit()) {
    heldBytes.fetch_sub(bytes);
    throw std::bad_alloc();
  }
  auto* block = static_cast<unsigned char*>(std::malloc(kHeader + bytes));
  if (!block) {
    heldBytes.fetch_sub(bytes);
    throw std::bad_alloc();
  }
  *reinterpret_cast<std::size_t*>(block) = bytes;
  return block + kHeader;
}

void* operator new[](std::size_t bytes) {
  return operator new(bytes);
}

void operator delete(void* memory) noexcept {
  if (!memory) return;
  auto* block = static_cast<unsigned char*>(memory) - kHeader;
  heldBytes.fetch_sub(*reinterpret_cast<std::size_t*>(block));
  std::free(block);
}

void operator delete[](void* memory) noexcept {
  operator delete(memory);
}
// NOLINTEND(cppcoreguidelines-owning-memory,cppcoreguidelines-no-malloc,cppcoreguidelines-pro-type-reinterpret-cast)

void operator delete(void* memory, std::size_t) noexcept {
  operator delete(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
  operator delete(memory);
}
