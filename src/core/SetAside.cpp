// Leftovers of the start-up, kept under a free numbered name.
#include "core/SetAside.h"

#include "platform.h"

namespace {

const char* KindName(PathKind kind) {
    switch (kind) {
    case PathKind::File: return "a file";
    case PathKind::Folder: return "a folder";
    case PathKind::Link: return "a link";
    case PathKind::Other: return "a special file";
    case PathKind::None: break;
    }
    return "nothing";
}

}  // namespace

std::string MoveOn(const std::string& stem, const std::string& extension) {
    for (int n = 1;; ++n) {
        const std::string name = stem + std::to_string(n) + extension;
        if (PathKindOf(name) != PathKind::None) continue;  // a dangling link holds its name too
        FileRename(stem + extension, name);
        return name;
    }
}

std::string SetAside(const std::string& stem, const std::string& extension, const std::string& expected) {
    const PathKind kind = PathKindOf(stem + extension);
    const std::string kept = MoveOn(stem, extension);
    // The player reads the names as the file system shows them.
    return "Engine -> " + FileSystemPath(stem + extension) + " was " + KindName(kind) + ", not " + expected +
           ": kept as " + FileSystemPath(kept) + ".";
}
