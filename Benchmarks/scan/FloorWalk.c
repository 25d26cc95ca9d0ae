// The floor of a walk on this machine: the least a scanner must do, with the system calls the
// application's walk uses and nothing else. Worker threads take folders from one shared stack,
// read each with getdents64 and every entry with statx relative to the open folder (not following
// symbolic links), and push the subfolders back. Nothing is kept but counters: no names, no
// order, no events, no node file. Every name is counted (hard links are not told apart) and
// bytes are the allocated ones, as the application scans.
// With --write BYTES --to FILE a thread of its own writes a file of that size in pieces of a
// megabyte while the walk runs, starts each piece's writeback as it goes and synchronises the
// file at the end, as the scanner writes and synchronises its node file; the walk's time then
// ends when both are done. The file is left for the caller to remove, outside the timing.
// Prints one JSON line: items, folders, bytes, threads and wall seconds.
// Usage: kelvane-floor-walk ROOT [--threads N] [--write BYTES --to FILE]   (default threads: the
// usable processors less one, at least two, as the application sizes its walk)
#define _GNU_SOURCE
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

enum { listingBufferBytes = 128 * 1024, writePieceBytes = 1024 * 1024 };

struct Stack {
    pthread_mutex_t lock;
    pthread_cond_t changed;
    char** paths;
    size_t count;
    size_t capacity;
    /// Workers reading a folder: while any is, the stack may still grow.
    size_t busy;
};

struct Totals {
    uint64_t items;
    uint64_t folders;
    uint64_t bytes;
};

static struct Stack stack = {PTHREAD_MUTEX_INITIALIZER, PTHREAD_COND_INITIALIZER, NULL, 0, 0, 0};

static void failOutOfMemory(void) {
    fputs("kelvane-floor-walk: out of memory\n", stderr);
    exit(1);
}

// Called with the lock held.
static void pushLocked(char* path) {
    if (stack.count == stack.capacity) {
        stack.capacity = stack.capacity ? 2 * stack.capacity : 4096;
        stack.paths = realloc(stack.paths, stack.capacity * sizeof *stack.paths);
        if (!stack.paths)
            failOutOfMemory();
    }
    stack.paths[stack.count++] = path;
}

/// The next folder to read, or NULL once every folder has been read.
static char* take(void) {
    pthread_mutex_lock(&stack.lock);
    while (stack.count == 0 && stack.busy > 0)
        pthread_cond_wait(&stack.changed, &stack.lock);
    char* path = NULL;
    if (stack.count > 0) {
        path = stack.paths[--stack.count];
        ++stack.busy;
    }
    pthread_mutex_unlock(&stack.lock);
    return path;
}

/// Hands the subfolders a worker found to the others, and marks the worker idle.
static void finishFolder(char** found, size_t foundCount) {
    pthread_mutex_lock(&stack.lock);
    for (size_t index = 0; index < foundCount; ++index)
        pushLocked(found[index]);
    --stack.busy;
    // Waking every idle worker for every folder would cost more than the folder.
    if (stack.busy == 0 && stack.count == 0)
        pthread_cond_broadcast(&stack.changed);
    else
        for (size_t index = 0; index < foundCount; ++index)
            pthread_cond_signal(&stack.changed);
    pthread_mutex_unlock(&stack.lock);
}

static char* joinedPath(const char* folder, const char* name) {
    const size_t folderLength = strlen(folder);
    const size_t nameLength = strlen(name);
    char* path = malloc(folderLength + 1 + nameLength + 1);
    if (!path)
        failOutOfMemory();
    memcpy(path, folder, folderLength);
    path[folderLength] = '/';
    memcpy(path + folderLength + 1, name, nameLength + 1);
    return path;
}

static int isDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

static void readFolder(const char* path, char* buffer, char*** found, size_t* foundCount,
                       size_t* foundCapacity, struct Totals* totals) {
    const int folder = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (folder < 0)
        return;
    ++totals->folders;
    const unsigned mask = STATX_TYPE | STATX_MODE | STATX_NLINK | STATX_INO | STATX_BLOCKS |
                          STATX_MTIME;
    for (;;) {
        const long read = syscall(SYS_getdents64, folder, buffer, listingBufferBytes);
        if (read <= 0)
            break;
        for (long offset = 0; offset < read;) {
            const struct dirent64* record = (const struct dirent64*)(buffer + offset);
            offset += record->d_reclen;
            if (isDotOrDotDot(record->d_name))
                continue;
            struct statx status;
            if (statx(folder, record->d_name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, mask,
                      &status) != 0)
                continue;
            ++totals->items;
            if (S_ISDIR(status.stx_mode)) {
                if (*foundCount == *foundCapacity) {
                    *foundCapacity = *foundCapacity ? 2 * *foundCapacity : 256;
                    *found = realloc(*found, *foundCapacity * sizeof **found);
                    if (!*found)
                        failOutOfMemory();
                }
                (*found)[(*foundCount)++] = joinedPath(path, record->d_name);
            } else {
                totals->bytes += status.stx_blocks * 512;
            }
        }
    }
    close(folder);
}

static void* work(void* result) {
    struct Totals* totals = result;
    char* buffer = aligned_alloc(8, listingBufferBytes);
    if (!buffer)
        failOutOfMemory();
    char** found = NULL;
    size_t foundCapacity = 0;
    for (char* path; (path = take()) != NULL;) {
        size_t foundCount = 0;
        readFolder(path, buffer, &found, &foundCount, &foundCapacity, totals);
        free(path);
        finishFolder(found, foundCount);
    }
    free(found);
    free(buffer);
    return NULL;
}

struct Written {
    const char* path;
    unsigned long long bytes;
    int error;
};

static void* writeFile(void* argument) {
    struct Written* written = argument;
    const int file = open(written->path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    char* piece = calloc(1, writePieceBytes);
    if (file < 0 || !piece) {
        written->error = file < 0 ? errno : ENOMEM;
        if (file >= 0)
            close(file);
        free(piece);
        return NULL;
    }
    memset(piece, 'x', writePieceBytes);
    for (unsigned long long offset = 0; offset < written->bytes && !written->error;) {
        const unsigned long long left = written->bytes - offset;
        const size_t length = left < writePieceBytes ? (size_t)left : writePieceBytes;
        const ssize_t count = write(file, piece, length);
        if (count < 0) {
            if (errno != EINTR)
                written->error = errno;
            continue;
        }
        sync_file_range(file, (off_t)offset, count, SYNC_FILE_RANGE_WRITE);
        offset += (unsigned long long)count;
    }
    if (!written->error && fsync(file) != 0)
        written->error = errno;
    if (close(file) != 0 && !written->error)
        written->error = errno;
    free(piece);
    return NULL;
}

static long defaultThreadCount(void) {
    cpu_set_t usable;
    long processors = sysconf(_SC_NPROCESSORS_ONLN);
    if (sched_getaffinity(0, sizeof usable, &usable) == 0)
        processors = CPU_COUNT(&usable);
    return processors - 1 > 2 ? processors - 1 : 2;
}

static double secondsNow(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

int main(int argc, char** argv) {
    const char* root = NULL;
    long threadCount = defaultThreadCount();
    int isUsable = 1;
    struct Written written = {NULL, 0, 0};
    for (int index = 1; index < argc; ++index) {
        if (strcmp(argv[index], "--threads") == 0 && index + 1 < argc)
            threadCount = strtol(argv[++index], NULL, 10);
        else if (strcmp(argv[index], "--write") == 0 && index + 1 < argc)
            written.bytes = strtoull(argv[++index], NULL, 10);
        else if (strcmp(argv[index], "--to") == 0 && index + 1 < argc)
            written.path = argv[++index];
        else if (argv[index][0] != '-' && !root)
            root = argv[index];
        else
            isUsable = 0;
    }
    if (!isUsable || !root || threadCount < 1 || threadCount > 256 ||
        (written.bytes > 0) != (written.path != NULL)) {
        fputs("usage: kelvane-floor-walk ROOT [--threads N] [--write BYTES --to FILE]\n", stderr);
        return 2;
    }
    char* rootPath = strdup(root);
    if (!rootPath)
        failOutOfMemory();
    pushLocked(rootPath);

    pthread_t threads[256];
    struct Totals totals[256];
    memset(totals, 0, sizeof totals);
    const double start = secondsNow();
    pthread_t writer;
    if (written.path && pthread_create(&writer, NULL, writeFile, &written) != 0) {
        fputs("kelvane-floor-walk: cannot start the writing thread\n", stderr);
        return 1;
    }
    for (long index = 0; index < threadCount; ++index) {
        const int error = pthread_create(&threads[index], NULL, work, &totals[index]);
        if (error != 0) {
            fprintf(stderr, "kelvane-floor-walk: cannot start a thread: %s\n", strerror(error));
            return 1;
        }
    }
    struct Totals sum = {0, 0, 0};
    for (long index = 0; index < threadCount; ++index) {
        pthread_join(threads[index], NULL);
        sum.items += totals[index].items;
        sum.folders += totals[index].folders;
        sum.bytes += totals[index].bytes;
    }
    if (written.path) {
        pthread_join(writer, NULL);
        if (written.error) {
            fprintf(stderr, "kelvane-floor-walk: cannot write %s: %s\n", written.path,
                    strerror(written.error));
            return 1;
        }
    }
    const double seconds = secondsNow() - start;
    printf("{\"items\":%llu,\"folders\":%llu,\"bytes\":%llu,\"threads\":%ld,\"seconds\":%.3f}\n",
           (unsigned long long)sum.items, (unsigned long long)sum.folders,
           (unsigned long long)sum.bytes, threadCount, seconds);
    free(stack.paths);
    return 0;
}
