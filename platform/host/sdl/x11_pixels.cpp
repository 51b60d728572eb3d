#include "platform/host/sdl/x11_pixels.hpp"

#ifdef ZOK_HAVE_XSHM
#include <SDL_syswm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <atomic>
#include <bit>

// Last: their macros (None, Bool, Status, ...) would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#endif

namespace zok {

#ifdef ZOK_HAVE_XSHM

namespace {

// The program's own connection, whose errors are noted here and not passed
// on: Xlib's default answer to an error would end the program.
std::atomic<Display*> ownDisplay{nullptr};
std::atomic<bool> ownFailed{false};
XErrorHandler passedOn = nullptr;

int onXError(Display* display, XErrorEvent* error) {
  if (display == ownDisplay.load()) {
    ownFailed = true;
    return 0;
  }
  return passedOn ? passedOn(display, error) : 0;
}

// Installed again for every connection: SDL puts back the handler it found
// when it closes down, and a later window starts it again.
void noteOwnErrors(Display* display) {
  const XErrorHandler previous = XSetErrorHandler(&onXError);
  if (previous != &onXError) passedOn = previous;
  ownFailed = false;
  ownDisplay = display;
}

// An 8-bit channel in a visual's mask (the top bits of it where the mask is
// narrower).
std::uint32_t channel(std::uint8_t value, unsigned long mask) {
  if (mask == 0) return 0;
  const int width = std::popcount(mask);
  const int shift = std::countr_zero(mask);
  const std::uint32_t bits = width >= 8 ? static_cast<std::uint32_t>(value) << (width - 8)
                                        : static_cast<std::uint32_t>(value) >> (8 - width);
  return bits << shift;
}

bool hostIsLittleEndian() {
  return std::endian::native == std::endian::little;
}

}  // namespace

struct X11Pixels::Connection {
  Display* display = nullptr;
  Window window = 0;
  GC gc = nullptr;
  XImage* image = nullptr;
  XShmSegmentInfo segment{};
  bool attached = false;
  int completion = -1;   // the event type of the server's "read it"
  bool pending = false;  // a put the server has not said it read

  ~Connection() {
    if (attached) XShmDetach(display, &segment);
    if (image) {
      image->data = nullptr;  // the shared memory is not Xlib's to free
      XDestroyImage(image);
    }
    if (segment.shmaddr != nullptr && segment.shmaddr != reinterpret_cast<char*>(-1)) {
      shmdt(segment.shmaddr);
    }
    if (gc) XFreeGC(display, gc);
    if (display) {
      XSync(display, False);
      ownDisplay = nullptr;
      XCloseDisplay(display);
    }
  }

  // The shared memory, attached on the server's side too; false if either
  // refused (the segment is then removed as soon as nobody holds it).
  bool share(Visual* visual, int depth, int width, int height) {
    image = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr,
                            &segment, static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!image || image->bits_per_pixel != 32 ||
        (image->byte_order == LSBFirst) != hostIsLittleEndian()) {
      return false;
    }
    segment.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * height,
                           IPC_CREAT | 0600);
    if (segment.shmid < 0) return false;
    segment.shmaddr = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    const bool mapped = segment.shmaddr != reinterpret_cast<char*>(-1);
    if (mapped) {
      image->data = segment.shmaddr;
      segment.readOnly = False;
      attached = XShmAttach(display, &segment) != 0;
      XSync(display, False);
    }
    shmctl(segment.shmid, IPC_RMID, nullptr);
    return mapped && attached && !ownFailed;
  }
};

std::unique_ptr<X11Pixels> X11Pixels::open(SDL_Window* window, int width, int height) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (width <= 0 || height <= 0 || !SDL_GetWindowWMInfo(window, &info) ||
      info.subsystem != SDL_SYSWM_X11) {
    return nullptr;
  }
  auto x = std::make_unique<Connection>();
  x->display = XOpenDisplay(XDisplayString(info.info.x11.display));
  if (!x->display) return nullptr;
  noteOwnErrors(x->display);
  x->window = info.info.x11.window;
  XWindowAttributes attributes{};
  if (!XShmQueryExtension(x->display) ||
      !XGetWindowAttributes(x->display, x->window, &attributes) ||
      !x->share(attributes.visual, attributes.depth, width, height)) {
    return nullptr;
  }
  x->gc = XCreateGC(x->display, x->window, 0, nullptr);
  x->completion = XShmGetEventBase(x->display) + ShmCompletion;
  std::unique_ptr<X11Pixels> pixels(new X11Pixels(std::move(x)));
  for (std::size_t i = 0; i < kPalette.size(); ++i) {
    const Visual& v = *attributes.visual;
    pixels->colours_[i] = channel(kPalette[i].r, v.red_mask) |
                          channel(kPalette[i].g, v.green_mask) |
                          channel(kPalette[i].b, v.blue_mask);
  }
  return pixels;
}

X11Pixels::X11Pixels(std::unique_ptr<Connection> connection) : x_(std::move(connection)) {}

X11Pixels::~X11Pixels() = default;

int X11Pixels::width() const {
  return x_->image->width;
}

int X11Pixels::height() const {
  return x_->image->height;
}

bool X11Pixels::failed() const {
  return ownFailed;
}

// The server's word that it read the last put is usually there long before
// the next frame; only when it is not does the program wait for the server.
void X11Pixels::waitUntilRead() {
  if (!x_->pending) return;
  // What the server sent is read once; only the server's words come here.
  XEvent event;
  for (int queued = XEventsQueued(x_->display, QueuedAfterReading); queued > 0; --queued) {
    XNextEvent(x_->display, &event);
    if (event.type == x_->completion) x_->pending = false;
  }
  if (!x_->pending) return;
  XSync(x_->display, False);  // the put is read once its answer comes
  for (int queued = XEventsQueued(x_->display, QueuedAlready); queued > 0; --queued) {
    XNextEvent(x_->display, &event);
  }
  x_->pending = false;
}

PixelTarget X11Pixels::pixels() {
  waitUntilRead();
  XImage& image = *x_->image;
  return {reinterpret_cast<std::uint8_t*>(image.data), image.bytes_per_line, image.width,
          image.height};
}

void X11Pixels::put(const std::vector<PixelRect>& rects) {
  if (rects.empty() || failed()) return;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const PixelRect& r = rects[i];
    // Only the last put asks for the server's word: it reads them in order.
    XShmPutImage(x_->display, x_->window, x_->gc, x_->image, r.x, r.y, r.x, r.y,
                 static_cast<unsigned>(r.width), static_cast<unsigned>(r.height),
                 i + 1 == rects.size() ? True : False);
  }
  XFlush(x_->display);
  x_->pending = true;
}

#else

std::unique_ptr<X11Pixels> X11Pixels::open(SDL_Window*, int, int) {
  return nullptr;
}

struct X11Pixels::Connection {};
X11Pixels::X11Pixels(std::unique_ptr<Connection> connection) : x_(std::move(connection)) {}
X11Pixels::~X11Pixels() = default;
int X11Pixels::width() const {
  return 0;
}
int X11Pixels::height() const {
  return 0;
}
bool X11Pixels::failed() const {
  return true;
}
PixelTarget X11Pixels::pixels() {
  return {};
}
void X11Pixels::put(const std::vector<PixelRect>&) {}

#endif

}  // namespace zok
