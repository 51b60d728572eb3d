#include "platform/host/sdl/speech_dispatcher.hpp"

#include <dlfcn.h>
#include <libspeechd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace zok {
namespace {

// Frees what the C library allocated with malloc.
struct FreeMessage {
  void operator()(char* text) const {
    // NOLINTNEXTLINE(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory): C's malloc
    std::free(text);
  }
};

constexpr const char* kLibrary = "libspeechd.so.2";

// The library's functions this voice calls, found by name once it is loaded.
struct SpeechdCalls {
  decltype(&spd_open2) open = nullptr;
  decltype(&spd_close) close = nullptr;
  decltype(&spd_say) say = nullptr;
  decltype(&spd_cancel) cancel = nullptr;
  decltype(&spd_set_language) setLanguage = nullptr;

  bool find(void* library) {
    return bind(library, open, "spd_open2") && bind(library, close, "spd_close") &&
           bind(library, say, "spd_say") && bind(library, cancel, "spd_cancel") &&
           bind(library, setLanguage, "spd_set_language");
  }

 private:
  template <typename Function>
  static bool bind(void* library, Function& into, const char* name) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): dlsym gives a function as void*
    into = reinterpret_cast<Function>(dlsym(library, name));
    return into != nullptr;
  }
};

void sayWhyNot(const std::string& reason) {
  std::fprintf(stderr, "zok: no speech (%s); the game plays on silently\n", reason.c_str());
}

class SpeechDispatcherVoice : public SpeechOutput {
 public:
  SpeechDispatcherVoice(void* library, SpeechdCalls calls, SPDConnection* connection)
      : library_(library), calls_(calls), connection_(connection) {}
  ~SpeechDispatcherVoice() override {
    calls_.close(connection_);
    dlclose(library_);
  }
  SpeechDispatcherVoice(const SpeechDispatcherVoice&) = delete;
  SpeechDispatcherVoice& operator=(const SpeechDispatcherVoice&) = delete;

  // The service queues messages and speaks them while the game goes on; a
  // stale one of a replacing kind is cancelled first.
  void say(SpeechKind kind, const std::string& text) override {
    if (replacesStale(kind) && saidLast_ == kind) calls_.cancel(connection_);
    saidLast_ = kind;
    calls_.say(connection_, SPD_MESSAGE, text.c_str());
  }

 private:
  void* library_;
  SpeechdCalls calls_;
  SPDConnection* connection_;
  SpeechKind saidLast_ = SpeechKind::Setting;
};

}  // namespace

std::unique_ptr<SpeechOutput> openSpeechDispatcher() {
  void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    sayWhyNot(std::string(kLibrary) + " is not installed");
    return nullptr;
  }
  SpeechdCalls calls;
  if (!calls.find(library)) {
    dlclose(library);
    sayWhyNot(std::string(kLibrary) + " lacks a function the game calls");
    return nullptr;
  }
  char* error = nullptr;
  // The address comes from the library's own settings (SPEECHD_ADDRESS or
  // the user's socket), never from the game's input.
  SPDConnection* connection =
      calls.open("zok", "main", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
  // The library's message is allocated with malloc, and ours to free.
  const std::unique_ptr<char, FreeMessage> message(error);
  if (connection == nullptr) {
    sayWhyNot("speech-dispatcher cannot be reached: " +
              std::string(message != nullptr ? message.get() : "no reason given"));
    dlclose(library);
    return nullptr;
  }
  calls.setLanguage(connection, "de");
  return std::make_unique<SpeechDispatcherVoice>(library, calls, connection);
}

}  // namespace zok
