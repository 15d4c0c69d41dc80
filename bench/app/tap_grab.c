/* Clicks into a window with XTest and polls the window's pixels with
 * XGetImage until they change: the time from the injected press to a changed
 * screen, as a player would see it.  The window is found by its process id
 * (_NET_WM_PID) or, failing that, by its title.
 *
 *   tap_grab PID|TITLE X Y [TAPS] [GAP_MS] [REGION_X REGION_Y REGION_W REGION_H]
 *   tap_grab PID|TITLE --shot FILE.ppm
 *
 * X, Y and the watched region are in window pixels; without a region the
 * whole window is watched.  Prints one line per tap (ms) and the median. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

/* Milliseconds on the monotonic clock, which clock adjustments don't make jump back. Only
   differences between two calls mean anything: 2 s and 500,000,000 ns give 2500.0. */
static double Now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/* Returns -1 when the window has no such property, which never equals the positive pid that Find
   compares it with. */
static long WindowPid(Display* d, Window w)
{
    /* True asks only for an atom that already exists. None means no client has ever named it, so
       no window can carry it. */
    Atom pidAtom = XInternAtom(d, "_NET_WM_PID", True);
    if (pidAtom == None)
        return -1;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    long pid = -1;
    /* Xlib hands 32-bit properties back as an array of longs, hence the unsigned long read even
       where a long has 64 bits. */
    if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data && count == 1)
        pid = (long)*(unsigned long*)data;
    if (data)
        XFree(data);
    return pid;
}

/* The largest mapped window of the process (or with the title), searched depth first. */
static Window Find(Display* d, Window at, long pid, const char* title, int* bestArea)
{
    /* bestArea is shared by the whole recursion, and a window counts only if it is strictly larger
       than it. Any later non-zero result is therefore larger than the earlier ones and may replace
       found. A child of the same size as its matching parent leaves the parent chosen. */
    Window found = 0;
    XWindowAttributes a;
    if (XGetWindowAttributes(d, at, &a) && a.map_state == IsViewable) {
        int match = 0;
        if (pid > 0)
            match = WindowPid(d, at) == pid;
        else {
            char* name = NULL;
            if (XFetchName(d, at, &name) && name) {
                match = strstr(name, title) != NULL;
                XFree(name);
            }
        }
        if (match && a.width * a.height > *bestArea) {
            *bestArea = a.width * a.height;
            found = at;
        }
    }
    Window root, parent, *children = NULL;
    unsigned int n = 0;
    if (XQueryTree(d, at, &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n; ++i) {
            Window w = Find(d, children[i], pid, title, bestArea);
            if (w)
                found = w;
        }
        if (children)
            XFree(children);
    }
    return found;
}

static XImage* Grab(Display* d, Window w, int x, int y, int width, int height)
{
    return XGetImage(d, w, x, y, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
}

/* Both images must come from the same region of the same window, because only the first one's size
   bounds the comparison. */
static int Same(const XImage* a, const XImage* b)
{
    size_t bytes = (size_t)a->bytes_per_line * (size_t)a->height;
    return memcmp(a->data, b->data, bytes) == 0;
}

static int Shot(Display* d, Window w, const char* path)
{
    XWindowAttributes a;
    XGetWindowAttributes(d, w, &a);
    XImage* image = Grab(d, w, 0, 0, a.width, a.height);
    FILE* f = fopen(path, "wb");
    if (!image || !f)
        return 1;
    fprintf(f, "P6\n%d %d\n255\n", a.width, a.height);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            /* Takes red from bits 16 to 23, green from 8 to 15 and blue from the lowest eight:
               0x145A28 becomes 20, 90, 40. */
            unsigned long p = XGetPixel(image, x, y);
            unsigned char rgb[3] = {(unsigned char)(p >> 16), (unsigned char)(p >> 8), (unsigned char)p};
            fwrite(rgb, 1, 3, f);
        }
    fclose(f);
    XDestroyImage(image);
    return 0;
}

static int Compare(const void* a, const void* b)
{
    double x = *(const double*)a, y = *(const double*)b;
    /* Gives -1, 0 or 1. A difference cast to int would turn 0.4 ms into 0 and call the two equal. */
    return (x > y) - (x < y);
}

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: %s PID|TITLE X Y [TAPS] [GAP_MS] [RX RY RW RH] | PID|TITLE --shot FILE.ppm\n", argv[0]);
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "tap_grab: no display\n");
        return 1;
    }
    char* end = NULL;
    long pid = strtol(argv[1], &end, 10);
    /* Text left after the number means a title: "12ab" stops at the a, and -1 makes Find match by
       name instead. */
    if (*end)
        pid = -1;
    Window w = 0;
    /* Up to 200 tries, 50 ms apart, give a program that is still starting about 10 s to show its
       window. The area starts at 0 on each try. */
    for (int tries = 0; tries < 200 && !w; ++tries) {
        int area = 0;
        w = Find(d, DefaultRootWindow(d), pid, argv[1], &area);
        if (!w)
            usleep(50000);
    }
    if (!w) {
        fprintf(stderr, "tap_grab: no window of %s\n", argv[1]);
        return 1;
    }
    if (strcmp(argv[2], "--shot") == 0)
        return argc > 3 ? Shot(d, w, argv[3]) : 2;
    if (argc < 4)
        return 2;
    int x = atoi(argv[2]), y = atoi(argv[3]);
    int taps = argc > 4 ? atoi(argv[4]) : 20;
    int gapMs = argc > 5 ? atoi(argv[5]) : 700;
    XWindowAttributes a;
    XGetWindowAttributes(d, w, &a);
    int rx = 0, ry = 0, rw = a.width, rh = a.height;
    /* The region counts only when all four numbers are given. */
    if (argc > 9) {
        rx = atoi(argv[6]);
        ry = atoi(argv[7]);
        rw = atoi(argv[8]);
        rh = atoi(argv[9]);
    }
    int rootX = 0, rootY = 0;
    Window child;
    /* XTest moves the pointer in screen coordinates, so the window's point is translated to the
       root first. */
    XTranslateCoordinates(d, w, DefaultRootWindow(d), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(d, DefaultScreen(d), rootX, rootY, 0);
    XSync(d, False);
    /* Lets any redraw caused by the pointer's arrival finish before the first reference image. */
    usleep(300000);

    double* ms = calloc((size_t)taps, sizeof(double));
    int done = 0;
    for (int i = 0; i < taps; ++i) {
        /* Taken before the clock starts, so the cost of this grab is not in the result. */
        XImage* before = Grab(d, w, rx, ry, rw, rh);
        if (!before)
            break;
        double began = Now();
        XTestFakeButtonEvent(d, 1, True, 0);
        XTestFakeButtonEvent(d, 1, False, 0);
        /* Sends the queued press and release at once without waiting for a reply. */
        XFlush(d);
        double changed = -1;
        /* Each pass is a full grab and compare, so the result is no finer than the time one pass
           takes. A smaller region makes it finer. */
        while (Now() - began < 2000) {
            XImage* now = Grab(d, w, rx, ry, rw, rh);
            int same = now && Same(before, now);
            if (now)
                XDestroyImage(now);
            if (!same) {
                changed = Now() - began;
                break;
            }
        }
        XDestroyImage(before);
        if (changed < 0)
            printf("tap %d: no change within 2 s\n", i + 1);
        else {
            printf("tap %d: %.2f ms\n", i + 1, changed);
            /* Taps that timed out are not stored, so the median, min and max cover only those that
               changed the screen. */
            ms[done++] = changed;
        }
        fflush(stdout);
        /* The pause should outlast the animation a tap starts, or the next reference image is
           already moving and the change is seen too early. */
        usleep((useconds_t)gapMs * 1000);
    }
    if (done > 0) {
        qsort(ms, (size_t)done, sizeof(double), Compare);
        /* With an even count the median is the upper of the two middle values: index 10 of 20. */
        printf("median %.2f ms over %d taps (min %.2f, max %.2f)\n", ms[done / 2], done, ms[0], ms[done - 1]);
    }
    free(ms);
    XCloseDisplay(d);
    return done > 0 ? 0 : 1;
}
