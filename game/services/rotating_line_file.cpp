#include "game/services/rotating_line_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace game {
namespace {

std::string Errno() { return std::strerror(errno); }

// Closes its descriptor however the append ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { Reset(-1); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    void Reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

int OpenForAppend(const std::string& file) {
    return ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
}

off_t SizeOf(int fd) {
    struct stat st{};
    return ::fstat(fd, &st) == 0 ? st.st_size : -1;
}

// Where the last complete line ends: `size` when the file ends in a line break,
// else just after the last line break before the tail. A power cut in the
// middle of a write, or an older build that wrote lines piecemeal, leaves one.
off_t LastLineEnd(const std::string& file, off_t size) {
    Descriptor in(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (in.get() < 0) return size;
    char chunk[4096];
    for (off_t end = size; end > 0;) {
        // The last byte alone first: almost always it is the line break.
        const off_t step = end == size ? 1 : static_cast<off_t>(sizeof chunk);
        const off_t start = end > step ? end - step : 0;
        const ssize_t n = ::pread(in.get(), chunk, static_cast<size_t>(end - start), start);
        if (n <= 0) return size;
        for (ssize_t i = n; i > 0; --i)
            if (chunk[i - 1] == '\n') return start + i;
        end = start;
    }
    return 0;
}

}  // namespace

bool AppendLineRotating(const std::string& file, std::string_view line, size_t rotateAtBytes, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = file + ": " + what;
        return false;
    };
    std::error_code ec;
    if (auto parent = std::filesystem::path(file).parent_path(); !parent.empty())
        std::filesystem::create_directories(parent, ec);
    std::string text(line);
    text += '\n';

    Descriptor out(OpenForAppend(file));
    if (out.get() < 0) return fail("cannot open for appending: " + Errno());
    off_t size = SizeOf(out.get());
    if (size < 0) return fail("cannot read its size: " + Errno());
    // Rotation that fails (say "<file>.1" is a folder) only lets the file grow:
    // losing records would be worse.
    if (size > 0 && static_cast<size_t>(size) + text.size() > rotateAtBytes &&
        ::rename(file.c_str(), (file + ".1").c_str()) == 0) {
        out.Reset(OpenForAppend(file));
        if (out.get() < 0) return fail("cannot open for appending: " + Errno());
        size = 0;
    }
    if (size > 0) {
        const off_t end = LastLineEnd(file, size);
        if (end != size && ::ftruncate(out.get(), end) == 0) size = end;
    }

    ssize_t written;
    do {
        written = ::write(out.get(), text.data(), text.size());
    } while (written < 0 && errno == EINTR);
    if (written == static_cast<ssize_t>(text.size())) return true;
    const std::string why = written < 0 ? Errno() : "the disk took only part of the line";
    // Cut back to where the line began rather than leave half of it.
    if (written > 0 && ::ftruncate(out.get(), size) != 0)
        return fail("writing: " + why + ", and cutting it back: " + Errno());
    return fail("writing: " + why);
}

}  // namespace game
