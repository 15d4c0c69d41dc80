// A slow disk for the kill trials: every fsync and fdatasync waits
// SLOW_FSYNC_MS (default 30) before syncing, so that kills land inside
// the store's flushes. Loaded with LD_PRELOAD. With SLOW_FSYNC_LOG=FILE each
// sync writes "B" to FILE before it and "E" after it: a file ending in "B"
// belongs to a process killed inside a sync.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static void mark(const char* what)
{
    static int fd = -2;
    if (fd == -2) {
        const char* path = getenv("SLOW_FSYNC_LOG");
        fd = path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }
    if (fd >= 0 && write(fd, what, 1) < 0)
        fd = -1;
}

static void wait_a_while(void)
{
    const char* ms = getenv("SLOW_FSYNC_MS");
    long wait = ms ? atol(ms) : 30;
    struct timespec t = {wait / 1000, (wait % 1000) * 1000000L};
    nanosleep(&t, NULL);
}

int fsync(int fd)
{
    static int (*real)(int);
    if (!real)
        real = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
    mark("B");
    wait_a_while();
    int rc = real(fd);
    mark("E");
    return rc;
}

int fdatasync(int fd)
{
    static int (*real)(int);
    if (!real)
        real = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
    mark("B");
    wait_a_while();
    int rc = real(fd);
    mark("E");
    return rc;
}
