// Loaded into the zok program by the whole-program tests (LD_PRELOAD): every
// request of the C++ allocator for more than ZOK_TEST_ALLOC_LIMIT bytes fails
// as it would on a machine out of memory, so that a test sees what the
// program does then.
#include <cstdlib>
#include <new>

namespace {

std::size_t limitBytes() {
  static const std::size_t limit = [] {
    const char* text = std::getenv("ZOK_TEST_ALLOC_LIMIT");
    return text ? std::strtoull(text, nullptr, 10) : 0;
  }();
  return limit;
}

}  // namespace

void* operator new(std::size_t bytes) {
  if (limitBytes() > 0 && bytes > limitBytes()) throw std::bad_alloc();
  if (void* memory = std::malloc(bytes == 0 ? 1 : bytes)) return memory;
  throw std::bad_alloc();
}

void* operator new[](std::size_t bytes) {
  return operator new(bytes);
}

void operator delete(void* memory) noexcept {
  std::free(memory);
}

void operator delete[](void* memory) noexcept {
  std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
