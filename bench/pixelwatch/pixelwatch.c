/* A second clock for the benchmark, independent of the program and of the hook: it reads the screen
 * as the X server holds it and stamps the moment a known picture is there.
 *
 *   pixelwatch capture FILE     keep what the screen shows now, as the picture to wait for
 *   pixelwatch wait FILE        wait until no window is on show and the screen is not that picture,
 *                               print "ready"; then read the screen again and again until it shows
 *                               the picture, and print "<before> <after>": the monotonic nanoseconds
 *                               of the last reading without it and of the first reading with it
 *
 * A reading is a set of full-width rows spread over the screen, asked for in one go, so one costs the
 * server a few hundred kilobytes of copying and can be repeated about every millisecond. */
#define _GNU_SOURCE
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <xcb/xcb.h>

enum { ROW_STEP = 16, POLL_NS = 1000000, TIMEOUT_NS = 30000000000LL };

static long long now(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

static void pause_ns(long long ns)
{
    struct timespec ts = {ns / 1000000000LL, ns % 1000000000LL};
    nanosleep(&ts, NULL);
}

typedef struct {
    xcb_connection_t *c;
    xcb_window_t root;
    int width, height, rows;
    size_t row_bytes;
} screen_t;

/* Reads every ROW_STEP-th row, starting half a step down, into out (rows * row_bytes bytes). */
static int read_rows(screen_t *s, uint8_t *out)
{
    xcb_get_image_cookie_t cookies[512];
    for (int i = 0; i < s->rows; ++i)
        cookies[i] = xcb_get_image(s->c, XCB_IMAGE_FORMAT_Z_PIXMAP, s->root, 0, (int16_t)(ROW_STEP / 2 + i * ROW_STEP),
                                   (uint16_t)s->width, 1, 0x00ffffff);
    int ok = 1;
    for (int i = 0; i < s->rows; ++i) {
        xcb_get_image_reply_t *r = xcb_get_image_reply(s->c, cookies[i], NULL);
        if (!r) {
            ok = 0;
            continue;
        }
        const int n = xcb_get_image_data_length(r);
        if ((size_t)n >= s->row_bytes)
            memcpy(out + (size_t)i * s->row_bytes, xcb_get_image_data(r), s->row_bytes);
        else
            ok = 0;
        free(r);
    }
    return ok;
}

static int windows_on_show(screen_t *s)
{
    xcb_query_tree_reply_t *tree = xcb_query_tree_reply(s->c, xcb_query_tree(s->c, s->root), NULL);
    if (!tree)
        return 1;
    const int n = xcb_query_tree_children_length(tree);
    const xcb_window_t *children = xcb_query_tree_children(tree);
    int shown = 0;
    for (int i = 0; i < n; ++i) {
        xcb_get_window_attributes_reply_t *a =
            xcb_get_window_attributes_reply(s->c, xcb_get_window_attributes(s->c, children[i]), NULL);
        if (a && a->map_state == XCB_MAP_STATE_VIEWABLE)
            ++shown;
        free(a);
    }
    free(tree);
    return shown;
}

int main(int argc, char **argv)
{
    if (argc != 3 || (strcmp(argv[1], "capture") && strcmp(argv[1], "wait"))) {
        fprintf(stderr, "usage: pixelwatch capture|wait FILE\n");
        return 2;
    }
    screen_t s;
    s.c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(s.c)) {
        fprintf(stderr, "pixelwatch: no display\n");
        return 2;
    }
    const xcb_screen_t *scr = xcb_setup_roots_iterator(xcb_get_setup(s.c)).data;
    s.root = scr->root;
    s.width = scr->width_in_pixels;
    s.height = scr->height_in_pixels;
    s.rows = s.height / ROW_STEP;
    if (s.rows > 512)
        s.rows = 512;
    s.row_bytes = (size_t)s.width * 4;
    const size_t bytes = s.row_bytes * (size_t)s.rows;
    uint8_t *seen = malloc(bytes), *wanted = malloc(bytes);
    if (!seen || !wanted)
        return 2;

    if (!strcmp(argv[1], "capture")) {
        FILE *f = fopen(argv[2], "wb");
        if (!f || !read_rows(&s, seen) || fwrite(seen, 1, bytes, f) != bytes || fclose(f)) {
            fprintf(stderr, "pixelwatch: cannot keep the picture in %s\n", argv[2]);
            return 1;
        }
        return 0;
    }

    FILE *f = fopen(argv[2], "rb");
    if (!f || fread(wanted, 1, bytes, f) != bytes) {
        fprintf(stderr, "pixelwatch: no picture of this screen's size in %s\n", argv[2]);
        return 1;
    }
    fclose(f);

    /* The previous process's window must be gone from the screen before the next one starts. */
    const long long give_up = now() + TIMEOUT_NS;
    for (;;) {
        if (!windows_on_show(&s) && read_rows(&s, seen) && memcmp(seen, wanted, bytes) != 0)
            break;
        if (now() > give_up) {
            fprintf(stderr, "pixelwatch: the screen never cleared\n");
            return 1;
        }
        pause_ns(5 * POLL_NS);
    }
    printf("ready\n");
    fflush(stdout);

    long long before = now();
    const long long end = before + TIMEOUT_NS;
    for (;;) {
        const long long asked = now();
        if (read_rows(&s, seen) && memcmp(seen, wanted, bytes) == 0) {
            printf("%lld %lld\n", before, now());
            return 0;
        }
        before = asked;
        if (asked > end) {
            fprintf(stderr, "pixelwatch: the picture never came\n");
            return 1;
        }
        const long long spent = now() - asked;
        if (spent < POLL_NS)
            pause_ns(POLL_NS - spent);
    }
}
