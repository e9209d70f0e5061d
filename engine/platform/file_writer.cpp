#include "engine/platform/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace engine {

namespace {

namespace fs = std::filesystem;

void syncFolderOf(const std::string& path, WriteSync sync) {
    if (sync != WriteSync::ToDisk) return;
    const fs::path folder = fs::path(path).parent_path();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return written < 0 ? errno : EIO;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// `temporary` made anew with `bytes`. A stale one a kill left, or a link
// planted under its name, is removed first; O_EXCL then refuses whatever
// appears there in between instead of following it.
int writeFreshFile(const std::string& temporary, std::string_view bytes, WriteSync sync) {
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) return errno;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int error = writeAll(fd, bytes);
    if (error == 0 && sync == WriteSync::ToDisk && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) ::unlink(temporary.c_str());
    return error;
}

// Writes the bytes under a temporary name, then gives them the target's
// name with `publish`; the temporary file never outlives the call.
template <class Publish>
int writeThenPublish(const std::string& path, std::string_view bytes, WriteSync sync, Publish publish) {
    const std::string temporary = path + ".tmp";
    if (const int error = writeFreshFile(temporary, bytes, sync); error != 0) return error;
    if (!publish(temporary.c_str(), path.c_str())) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return error;
    }
    syncFolderOf(path, sync);
    return 0;
}

}  // namespace

int replaceFile(const std::string& path, std::string_view bytes, WriteSync sync) {
    // Only a file, or a link, is ever replaced: a folder, device or pipe
    // under the name is a mistake, and renaming over it would destroy it.
    if (struct stat status{};
        ::lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode))
        return S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
    // A rename replaces a link at the target, it never writes through one.
    return writeThenPublish(path, bytes, sync,
                            [](const char* from, const char* to) { return std::rename(from, to) == 0; });
}

int createNewFile(const std::string& path, std::string_view bytes, WriteSync sync) {
    // A hard link refuses an existing name, a dangling link's too.
    return writeThenPublish(path, bytes, sync, [](const char* from, const char* to) {
        if (::link(from, to) != 0) return false;
        ::unlink(from);
        return true;
    });
}

}  // namespace engine
