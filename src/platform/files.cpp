// Numbered files 1..255 over POSIX descriptors. Nothing is buffered on the way
// out: every print and put is written before the call returns, so a report cut
// short by the process ending holds every line written so far, and a full disk
// is an error at the statement that hit it.
#include "field_reader.h"
#include "platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kFirstNumber = 1;
constexpr int kLastNumber = 255;
constexpr std::size_t kReadChunk = 64 * 1024;
constexpr int kZoneWidth = 14;

enum Code {
    kOverflow = 6,
    kBadNumber = 52,
    kNotFound = 53,
    kBadMode = 54,
    kAlreadyOpen = 55,
    kIoError = 57,
    kDiskFull = 61,
    kPastEnd = 62,
    kBadRecord = 63,
    kTooManyFiles = 67,
    kDenied = 70,
    kRenameAcross = 74,
    kAccess = 75,
    kPathNotFound = 76,
};

// Owns one descriptor and closes it on destruction; copying is deleted so that exactly one slot of
// g_files owns it. pos_ is the single position that reads, writes, FileGet and FileSeek all share.
class OpenFile final : public files::ByteStream {
public:
    OpenFile(int fd, FileMode mode) : fd_(fd), mode_(mode) {}
    ~OpenFile() override { ::close(fd_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int Fd() const { return fd_; }
    FileMode Mode() const { return mode_; }
    std::int64_t Position() const { return pos_; }
    void SetPosition(std::int64_t pos) { pos_ = pos; }
    int Column() const { return column_; }
    void SetColumn(int column) { column_ = column; }
    bool ReadFailed() const { return readFailed_; }
    // After a write, the buffered bytes may no longer match the file. Emptying the buffer makes
    // the next Peek read again from the file at pos_.
    void ForgetBuffer() { bufLen_ = 0; }

    // Refills whenever pos_ falls outside the window [bufStart_, bufStart_ + bufLen_). If it is
    // still outside after the fill, because pread returned 0 or failed, Peek reports the end. That
    // is why callers must check ReadFailed to tell an error from the end.
    int Peek() override {
        if (pos_ < bufStart_ || pos_ >= bufStart_ + static_cast<std::int64_t>(bufLen_)) Fill();
        if (pos_ >= bufStart_ + static_cast<std::int64_t>(bufLen_)) return -1;
        return static_cast<unsigned char>(buf_[pos_ - bufStart_]);
    }
    void Skip() override { ++pos_; }

private:
    // Reads with pread at pos_, so the descriptor's own offset is never used or moved. It retries
    // on EINTR. A real error leaves bufLen_ at 0 and sets readFailed_, which is never cleared.
    void Fill() {
        buf_.resize(kReadChunk);
        bufStart_ = pos_;
        bufLen_ = 0;
        for (;;) {
            ssize_t n = ::pread(fd_, buf_.data(), buf_.size(), pos_);
            if (n >= 0) {
                bufLen_ = static_cast<std::size_t>(n);
                return;
            }
            if (errno != EINTR) {
                readFailed_ = true;
                return;
            }
        }
    }

    int fd_;
    FileMode mode_;
    std::int64_t pos_ = 0;  // from 0
    int column_ = 1;        // next print column of the current line
    std::vector<char> buf_;
    std::int64_t bufStart_ = 0;
    std::size_t bufLen_ = 0;
    bool readFailed_ = false;
};

// Indexed directly by file number, so index 0 is never used. A null slot means the number is free;
// resetting a slot closes its descriptor.
std::array<std::unique_ptr<OpenFile>, kLastNumber + 1> g_files;

[[noreturn]] void Raise(int code, const std::source_location& where) { ErrorRaise(code, where); }

// A NUL inside the path would silently cut it short at c_str(), so such names are rejected, as are
// empty ones.
bool ValidName(const std::string& path) {
    return !path.empty() && path.find('\0') == std::string::npos;
}

// For example, "a/b/c" gives "a/b", "/x" gives "/", and "x" gives ".".
std::string ParentOf(const std::string& osPath) {
    auto slash = osPath.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return osPath.substr(0, slash);
}

bool IsDir(const std::string& osPath) {
    struct stat st {};
    return ::stat(osPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The classic code for an OS error on a path. ENOENT tells a missing file
// (53) from a missing folder on the way to it (76).
int CodeForErrno(int err, const std::string& osPath) {
    switch (err) {
    // For example, with "saves/a.dat", a missing a.dat in an existing saves folder gives 53, and a
    // missing saves folder gives 76.
    case ENOENT: return IsDir(ParentOf(osPath)) ? kNotFound : kPathNotFound;
    case ENOTDIR:
    case ELOOP: return kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return kDenied;
    case ENAMETOOLONG: return kBadNumber;
    case EMFILE:
    case ENFILE: return kTooManyFiles;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kDiskFull;
    case EIO: return kIoError;
    case EXDEV: return kRenameAcross;
    default: return kAccess;
    }
}

int WriteErrorCode(int err) {
    switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kDiskFull;
    case EIO: return kIoError;
    case EACCES:
    case EPERM:
    case EROFS: return kDenied;
    default: return kAccess;
    }
}

OpenFile& Get(int number, const std::source_location& where) {
    // The range is checked before the array is indexed, so out-of-range numbers never touch
    // g_files.
    if (number < kFirstNumber || number > kLastNumber || !g_files[number]) Raise(kBadNumber, where);
    return *g_files[number];
}

OpenFile& GetIn(int number, std::initializer_list<FileMode> modes, const std::source_location& where) {
    OpenFile& f = Get(number, where);
    if (std::find(modes.begin(), modes.end(), f.Mode()) == modes.end()) Raise(kBadMode, where);
    return f;
}

// Writes all bytes at the file's position (at the end in append mode).
void WriteAll(OpenFile& f, const char* data, std::size_t size, const std::source_location& where) {
    // In append mode, O_APPEND lets the kernel place each write at the current end. pos_ is still
    // advanced, so it keeps counting the bytes written.
    bool append = f.Mode() == FileMode::Append;
    while (size > 0) {
        ssize_t n = append ? ::write(f.Fd(), data, size) : ::pwrite(f.Fd(), data, size, f.Position());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Raise(WriteErrorCode(errno), where);
        // A write that returns 0 makes no progress; treating it as a full disk keeps the loop from
        // spinning forever.
        if (n == 0) Raise(kDiskFull, where);
        data += n;
        size -= static_cast<std::size_t>(n);
        f.SetPosition(f.Position() + n);
    }
    f.ForgetBuffer();
}

// Flushes a file's or a folder's data to the disk. 0 when done or when the
// path cannot be opened (the operation that follows reports that; a link is
// not followed unless asked); otherwise the error of a sync that failed,
// unless the file system has no such thing.
enum class Links { Follow, Keep };
int SyncPath(const std::string& osPath, Links links = Links::Follow) {
    // With Keep, O_NOFOLLOW makes the open of a symbolic link fail. The function then returns 0,
    // so no sync happens for a link.
    const int noFollow = links == Links::Keep ? O_NOFOLLOW : 0;
    int fd;
    do fd = ::open(osPath.c_str(), O_RDONLY | O_CLOEXEC | noFollow);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return 0;
    int err = 0;
    // EINVAL and EROFS mean this file or file system cannot sync at all, so they are not treated
    // as failures.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) err = errno;
    ::close(fd);
    return err;
}

std::int64_t LengthOf(const OpenFile& f, const std::source_location& where) {
    struct stat st {};
    if (::fstat(f.Fd(), &st) != 0) Raise(kIoError, where);
    return static_cast<std::int64_t>(st.st_size);
}

template <class T>
T ReadField(int number, std::optional<T> (*read)(files::ByteStream&), const std::source_location& where) {
    OpenFile& f = GetIn(number, {FileMode::Input}, where);
    std::optional<T> value = read(f);
    // This is checked before the missing value because a read error also makes Peek report the
    // end. In the other order, an I/O error would be raised as 62, past the end.
    if (f.ReadFailed()) Raise(kIoError, where);
    if (!value) Raise(kPastEnd, where);
    return *value;
}

}  // namespace

std::string FileSystemPath(const std::string& path) {
    std::string os = path;
    // Only separators change: "DATA\SAVE.DAT" becomes "DATA/SAVE.DAT". Case and everything else
    // stay as given.
    std::replace(os.begin(), os.end(), '\\', '/');
    return os;
}

void FileOpen(const std::string& path, FileMode mode, int number, std::source_location where) {
    // The checks run in this order: number range, then whether the number is already open, then
    // the name. A bad name therefore gives 52 only for a free, valid number.
    if (number < kFirstNumber || number > kLastNumber) Raise(kBadNumber, where);
    if (g_files[number]) Raise(kAlreadyOpen, where);
    if (!ValidName(path)) Raise(kBadNumber, where);

    std::string os = FileSystemPath(path);
    int flags = O_CLOEXEC;
    switch (mode) {
    case FileMode::Input: flags |= O_RDONLY; break;
    // Output truncates an existing file. Append and Random keep its contents, and all three create
    // a missing file.
    case FileMode::Output: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case FileMode::Append: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
    case FileMode::Random: flags |= O_RDWR | O_CREAT; break;
    }
    int fd;
    // 0666 is reduced by the process umask.
    do fd = ::open(os.c_str(), flags, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) Raise(CodeForErrno(errno, os), where);

    // The descriptor is owned from here on. The slot is filled only after the checks below, so a
    // failure leaves the number free.
    auto file = std::make_unique<OpenFile>(fd, mode);
    struct stat st {};
    if (::fstat(fd, &st) != 0) Raise(kIoError, where);
    // open succeeds on a folder with O_RDONLY, so folders have to be rejected here.
    if (S_ISDIR(st.st_mode)) Raise(kAccess, where);  // a folder opens for reading; not as a file
    // Starts the position at the current size, so that FileEof and FileLength see the append
    // position as the end.
    if (mode == FileMode::Append) file->SetPosition(static_cast<std::int64_t>(st.st_size));
    g_files[number] = std::move(file);
}

void FileClose(int number, std::source_location where) {
    if (number < kFirstNumber || number > kLastNumber) Raise(kBadNumber, where);
    // Closing a number that is in range but not open does nothing.
    g_files[number].reset();
}

void FileCloseAll() {
    for (auto& f : g_files) f.reset();
}

int FileFree(std::source_location where) {
    // Returns the lowest free number without reserving it. Two calls with no FileOpen between them
    // return the same number.
    for (int n = kFirstNumber; n <= kLastNumber; ++n)
        if (!g_files[n]) return n;
    Raise(kTooManyFiles, where);
}

bool FileEof(int number, std::source_location where) {
    OpenFile& f = Get(number, where);
    // In input mode the answer comes from a Peek, which may fill the buffer. Other modes compare
    // the position with the file's size, so a seek past the end reads as the end.
    if (f.Mode() == FileMode::Input) {
        bool end = f.Peek() < 0;
        if (f.ReadFailed()) Raise(kIoError, where);
        return end;
    }
    return f.Position() >= LengthOf(f, where);
}

double FileInputNumber(int number, std::source_location where) {
    double value = ReadField<double>(number, &files::ReadNumberField, where);
    // ReadNumberField gives infinity for a number too large for a double; that case is raised as
    // 6.
    if (!std::isfinite(value)) Raise(kOverflow, where);
    return value;
}

std::optional<double> FileInputWholeNumber(int number, std::source_location where) {
    OpenFile& f = GetIn(number, {FileMode::Input}, where);
    bool atEnd = false;
    const std::optional<double> value = files::ReadWholeNumberField(f, atEnd);
    if (f.ReadFailed()) Raise(kIoError, where);
    // The end is raised before the overflow check. A field that is not wholly a number comes back
    // as nullopt and raises nothing.
    if (atEnd) Raise(kPastEnd, where);
    if (value && !std::isfinite(*value)) Raise(kOverflow, where);
    return value;
}

std::string FileInputString(int number, std::source_location where) {
    return ReadField<std::string>(number, &files::ReadTextField, where);
}

std::string FileLineInput(int number, std::source_location where) {
    return ReadField<std::string>(number, &files::ReadLine, where);
}

void FilePrint(int number, std::string_view text, bool blank, bool endLine, std::source_location where) {
    OpenFile& f = GetIn(number, {FileMode::Output, FileMode::Append}, where);
    std::string bytes(text);
    // For example, with the column at 5, "AB" moves it to 7. "AB" with endLine writes "AB\r\n";
    // its last '\n' is at index 3 of 4 bytes, so the column becomes 1.
    if (blank) bytes += ' ';
    if (endLine) bytes += "\r\n";
    WriteAll(f, bytes.data(), bytes.size(), where);

    auto lineStart = bytes.find_last_of('\n');
    if (lineStart == std::string::npos)
        f.SetColumn(f.Column() + static_cast<int>(bytes.size()));
    else
        f.SetColumn(1 + static_cast<int>(bytes.size() - lineStart - 1));
}

void FileNextZone(int number, std::source_location where) {
    OpenFile& f = GetIn(number, {FileMode::Output, FileMode::Append}, where);
    // Starting one past the current column guarantees at least one blank. From column 1, next
    // counts up to 15 and 14 blanks are written; from column 15 it reaches 29.
    int next = f.Column() + 1;
    while ((next - 1) % kZoneWidth != 0) ++next;
    std::string blanks(static_cast<std::size_t>(next - f.Column()), ' ');
    WriteAll(f, blanks.data(), blanks.size(), where);
    f.SetColumn(next);
}

void FilePut(int number, const void* bytes, std::size_t size, std::source_location where) {
    OpenFile& f = GetIn(number, {FileMode::Random}, where);
    // Writes at the current position and advances it. A position past the end leaves a gap in the
    // file.
    WriteAll(f, static_cast<const char*>(bytes), size, where);
}

void FileGet(int number, void* bytes, std::size_t size, std::source_location where) {
    // Allowed in input mode too. It reads with pread directly, bypassing the buffer, and the next
    // Peek refills the buffer if the new position falls outside it.
    OpenFile& f = GetIn(number, {FileMode::Random, FileMode::Input}, where);
    auto* out = static_cast<char*>(bytes);
    std::size_t got = 0;
    while (got < size) {
        ssize_t n = ::pread(f.Fd(), out + got, size - got, f.Position() + static_cast<std::int64_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) Raise(kIoError, where);
        if (n == 0) break;  // the end: the rest reads as zeros
        got += static_cast<std::size_t>(n);
    }
    std::memset(out + got, 0, size - got);
    // The position advances by the full size even when the end cut the read short, so the
    // zero-filled bytes count as read.
    f.SetPosition(f.Position() + static_cast<std::int64_t>(size));
}

void FileSeek(int number, std::int64_t position, std::source_location where) {
    OpenFile& f = Get(number, where);
    // Positions are 1-based: 1 is byte offset 0. There is no upper bound.
    if (position < 1) Raise(kBadRecord, where);
    f.SetPosition(position - 1);
}

std::int64_t FileLength(int number, std::source_location where) { return LengthOf(Get(number, where), where); }

bool FileExists(const std::string& path) {
    if (!ValidName(path)) return false;
    struct stat st {};
    // stat follows links. Anything that is not a folder counts, including devices and pipes.
    return ::stat(FileSystemPath(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirExists(const std::string& path) { return ValidName(path) && IsDir(FileSystemPath(path)); }

PathKind PathKindOf(const std::string& path) {
    struct stat st {};
    // lstat does not follow a link, so a link reports Link rather than the kind of its target.
    if (!ValidName(path) || ::lstat(FileSystemPath(path).c_str(), &st) != 0) return PathKind::None;
    if (S_ISREG(st.st_mode)) return PathKind::File;
    if (S_ISDIR(st.st_mode)) return PathKind::Folder;
    if (S_ISLNK(st.st_mode)) return PathKind::Link;
    return PathKind::Other;
}

void FileDelete(const std::string& path, std::source_location where) {
    if (!ValidName(path)) Raise(kBadNumber, where);
    std::string os = FileSystemPath(path);
    // Checked first so that a folder gives 75 whatever unlink would have reported.
    if (IsDir(os)) Raise(kAccess, where);
    if (::unlink(os.c_str()) != 0) Raise(CodeForErrno(errno, os), where);
}

void FileRename(const std::string& from, const std::string& to, std::source_location where) {
    if (!ValidName(from) || !ValidName(to)) Raise(kBadNumber, where);
    std::string osFrom = FileSystemPath(from), osTo = FileSystemPath(to);
    // The data reaches the disk before the name does: a power cut after the
    // rename must not leave an empty file where the old one was. A link's
    // name is what moves: what it points to is left alone.
    const int err = SyncPath(osFrom, Links::Keep);
    if (err != 0) Raise(WriteErrorCode(err), where);
    if (::rename(osFrom.c_str(), osTo.c_str()) == 0) {
        SyncPath(ParentOf(osTo));  // the new name itself; a folder that cannot be synced keeps it anyway
        return;
    }
    // errno is saved before lstat can overwrite it. A source that is missing is reported against
    // its own path; any other failure is reported against the target's path.
    const int renameErr = errno;
    struct stat st {};
    if (renameErr == ENOENT && ::lstat(osFrom.c_str(), &st) != 0) Raise(CodeForErrno(ENOENT, osFrom), where);
    Raise(CodeForErrno(renameErr, osTo), where);
}

void FileCopy(const std::string& from, const std::string& to, std::source_location where) {
    if (!ValidName(from) || !ValidName(to)) Raise(kBadNumber, where);
    const std::string osFrom = FileSystemPath(from), osTo = FileSystemPath(to);
    int in;
    do in = ::open(osFrom.c_str(), O_RDONLY | O_CLOEXEC);
    while (in < 0 && errno == EINTR);
    if (in < 0) Raise(CodeForErrno(errno, osFrom), where);
    const int source = in;
    struct stat st {};
    if (::fstat(source, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(source);
        Raise(kAccess, where);
    }
    // The whole source is read into memory at the size fstat reported. If the file shrinks while
    // being read, pread returns 0, which is raised as 74's neighbour 57.
    std::vector<char> bytes(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::pread(source, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(source);
            Raise(kIoError, where);
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(source);
    // Written through a numbered file of its own, so that a full disk or a
    // denied folder is the same error as any other write's.
    const int number = FileFree(where);
    // Output mode truncates or creates the target. Any open failure raises before the closer
    // exists.
    FileOpen(to, FileMode::Output, number, where);
    struct Closer {
        int number;
        // Frees the number when the function leaves, whether by return or by an exception.
        ~Closer() { g_files[number].reset(); }
    } closer{number};
    OpenFile& target = *g_files[number];
    WriteAll(target, bytes.data(), bytes.size(), where);
    // Syncs before the close so that a copy reported as done is on the disk.
    if (::fsync(target.Fd()) != 0 && errno != EINVAL && errno != EROFS) Raise(WriteErrorCode(errno), where);
}

namespace {

// The names in a folder that keep says to keep (given the folder's OS path
// and the name), sorted: readdir's order is the file system's own.
template <class Keep>
std::vector<std::string> Listing(const std::string& path, Keep keep, const std::source_location& where) {
    if (!ValidName(path)) Raise(kBadNumber, where);
    const std::string os = FileSystemPath(path);
    DIR* dir = ::opendir(os.c_str());
    // Unlike CodeForErrno, ENOENT here always gives 76, whether or not the parent folder exists.
    if (dir == nullptr) Raise(errno == ENOENT ? kPathNotFound : CodeForErrno(errno, os), where);
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != ".." && keep(os, name)) names.push_back(name);
    }
    ::closedir(dir);
    // Sorted bytewise, so uppercase names come before lowercase ones.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::vector<std::string> DirFiles(const std::string& path, std::source_location where) {
    return Listing(
        path,
        [](const std::string& os, const std::string& name) {
            struct stat st {};
            // stat follows links, so a link to a file is listed and a broken link is not.
            return ::stat((os + "/" + name).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
        },
        where);
}

std::vector<std::string> DirNames(const std::string& path, std::source_location where) {
    return Listing(path, [](const std::string&, const std::string&) { return true; }, where);
}

void DirMake(const std::string& path, std::source_location where) {
    if (!ValidName(path)) Raise(kBadNumber, where);
    const std::string os = FileSystemPath(path);
    // A path that already exists, whether folder or file, gives 75.
    if (::mkdir(os.c_str(), 0777) != 0) Raise(errno == EEXIST ? kAccess : CodeForErrno(errno, os), where);
    // Syncs the parent so the new entry reaches the disk. A failure there is ignored.
    SyncPath(ParentOf(os));
}

void DirRemove(const std::string& path, std::source_location where) {
    if (!ValidName(path)) Raise(kBadNumber, where);
    const std::string os = FileSystemPath(path);
    // A missing folder always gives 76. A folder that is not empty gives the CodeForErrno mapping
    // of its errno.
    if (::rmdir(os.c_str()) != 0) Raise(errno == ENOENT ? kPathNotFound : CodeForErrno(errno, os), where);
}
