/* A preloaded hook that timestamps, on the monotonic clock, what a Qt program sends the X server
 * and the input it gets back, so a benchmark can time launch or click to the first frame flushed
 * from outside the program, the same way for the program and for the floor:
 *   LD_PRELOAD=libframehook.so FRAMEHOOK_LOG=FILE program
 * Each line of FILE is "<nanoseconds> <what>": "frame" when a flush sends drawing made since the
 * last flush, "map <window>" when a window is mapped, "flush <window>" when a flush sends the
 * backing store's picture onto that mapped window (what a user sees of it; drawing into pixmaps,
 * cursors and the like is not this), "release" when a mouse button release arrives.
 * With FRAMEHOOK_EXIT_AT_FLUSH=N the process ends right after the first flush onto the N-th window it
 * mapped (1: its first window), so that a profiler (callgrind) counts the work up to the frame a
 * user sees and nothing after it.
 * The hook adds no timers and no threads; it only wraps calls the program makes anyway. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef struct { unsigned int sequence; } cookie_t;
typedef struct xcb_connection_t xcb_connection_t;
typedef struct { uint8_t response_type; uint8_t pad0; uint16_t sequence; uint32_t length; uint16_t event_type; } event_head_t;

static int log_fd = -2;
static volatile int drawn_since_flush;

/* The windows mapped so far, and those of them drawn onto since the last flush. */
#define MAX_WINDOWS 256
static uint32_t mapped[MAX_WINDOWS];
static int mapped_count;
static uint32_t drawn_windows[MAX_WINDOWS];
static int drawn_count;

static void note_window(const char *what, uint32_t window);

static void drawn_onto(uint32_t drawable)
{
    drawn_since_flush = 1;
    for (int i = 0; i < mapped_count; ++i) {
        if (mapped[i] != drawable)
            continue;
        for (int j = 0; j < drawn_count; ++j)
            if (drawn_windows[j] == drawable)
                return;
        if (drawn_count < MAX_WINDOWS)
            drawn_windows[drawn_count++] = drawable;
        return;
    }
}

static void note(const char *what)
{
    note_window(what, 0);
}

static void note_window(const char *what, uint32_t window)
{
    if (log_fd == -2) {
        const char *path = getenv("FRAMEHOOK_LOG");
        log_fd = path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }
    if (log_fd < 0)
        return;
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    char line[64];
    const long long ns = (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
    int n = window ? snprintf(line, sizeof line, "%lld %s %u\n", ns, what, window)
                   : snprintf(line, sizeof line, "%lld %s\n", ns, what);
    if (n > 0)
        (void)!write(log_fd, line, (size_t)n);
}

/* The toolkit's X plugin is opened with its own libraries kept local, so the real function is looked
 * up in the library that holds it when the global search after this one finds nothing. */
static void *real(const char *name, const char *library)
{
    void *f = dlsym(RTLD_NEXT, name);
    if (!f) {
        void *handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
        if (!handle)
            handle = dlopen(library, RTLD_LAZY);
        f = handle ? dlsym(handle, name) : NULL;
    }
    if (!f)
        abort();
    return f;
}

#define NEXT_IN(name, library) static __typeof__(&name) next; if (!next) next = (__typeof__(&name))real(#name, library)
#define NEXT(name) NEXT_IN(name, "libxcb.so.1")

/* Drawing that reaches a window: the image put into the backing store's pixmap or the window, and
 * the copy from the pixmap onto the window. */
cookie_t xcb_copy_area(xcb_connection_t *c, uint32_t src, uint32_t dst, uint32_t gc, int16_t sx, int16_t sy,
                       int16_t dx, int16_t dy, uint16_t w, uint16_t h)
{
    NEXT(xcb_copy_area);
    drawn_onto(dst);
    return next(c, src, dst, gc, sx, sy, dx, dy, w, h);
}

cookie_t xcb_put_image(xcb_connection_t *c, uint8_t format, uint32_t drawable, uint32_t gc, uint16_t w, uint16_t h,
                       int16_t x, int16_t y, uint8_t left_pad, uint8_t depth, uint32_t len, const uint8_t *data)
{
    NEXT(xcb_put_image);
    drawn_onto(drawable);
    return next(c, format, drawable, gc, w, h, x, y, left_pad, depth, len, data);
}

cookie_t xcb_shm_put_image(xcb_connection_t *c, uint32_t drawable, uint32_t gc, uint16_t tw, uint16_t th,
                           uint16_t sx, uint16_t sy, uint16_t sw, uint16_t sh, int16_t dx, int16_t dy,
                           uint8_t depth, uint8_t format, uint8_t send_event, uint32_t seg, uint32_t offset)
{
    NEXT_IN(xcb_shm_put_image, "libxcb-shm.so.0");
    drawn_onto(drawable);
    return next(c, drawable, gc, tw, th, sx, sy, sw, sh, dx, dy, depth, format, send_event, seg, offset);
}

int xcb_flush(xcb_connection_t *c)
{
    NEXT(xcb_flush);
    int r = next(c);
    /* Stamped once the requests have left for the server. */
    for (int i = 0; i < drawn_count; ++i)
        note_window("flush", drawn_windows[i]);
    const char *end = getenv("FRAMEHOOK_EXIT_AT_FLUSH");
    const int nth = end ? atoi(end) : 0;
    for (int i = 0; nth > 0 && i < drawn_count; ++i)
        if (nth <= mapped_count && drawn_windows[i] == mapped[nth - 1])
            _exit(0);
    drawn_count = 0;
    if (drawn_since_flush) {
        drawn_since_flush = 0;
        note("frame");
    }
    return r;
}

cookie_t xcb_map_window(xcb_connection_t *c, uint32_t window)
{
    NEXT(xcb_map_window);
    int known = 0;
    for (int i = 0; i < mapped_count; ++i)
        known |= mapped[i] == window;
    if (!known && mapped_count < MAX_WINDOWS)
        mapped[mapped_count++] = window;
    note_window("map", window);
    return next(c, window);
}

static void *seen(void *event)
{
    if (event) {
        const event_head_t *e = (const event_head_t *)event;
        const uint8_t type = e->response_type & 0x7f;
        /* A core button release, or an XInput 2 one (a generic event of type XI_ButtonRelease). */
        if (type == 5 || (type == 35 && e->event_type == 5))
            note("release");
    }
    return event;
}

void *xcb_wait_for_event(xcb_connection_t *c)
{
    NEXT(xcb_wait_for_event);
    return seen(next(c));
}

void *xcb_poll_for_event(xcb_connection_t *c)
{
    NEXT(xcb_poll_for_event);
    return seen(next(c));
}

void *xcb_poll_for_queued_event(xcb_connection_t *c)
{
    NEXT(xcb_poll_for_queued_event);
    return seen(next(c));
}
