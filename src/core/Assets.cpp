#include "core/Assets.h"

#include "core/Global.h"

namespace {

// Error codes of a file that is missing, and of one that is there but cannot be read.

// The file's own name, without its folders: what the error report's trace line holds.
std::string_view FileName(std::string_view path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

Handle Checked(Handle loaded, const std::string& path, CallSite where) {
    if (loaded > 0) return loaded;
    Game.SubData = FileName(path);
    ErrorRaise(FileExists(path) ? kErrorFileAccess : kErrorFileNotFound, where);
}

}  // namespace

constexpr const char* kPictureFolder = "Images";

Handle LoadPicture(std::string_view name, CallSite where) {
    const std::string path = std::string(kPictureFolder) + "\\" + std::string(name) + ".png";
    return Checked(ImageLoad(path), path, where);
}

void PreloadPictures() { ImagePreload(kPictureFolder); }
void EndPreloadedPictures() { ImagePreloadEnd(); }

Handle LoadGameFont(const std::string& path, int pixelHeight, std::string_view style, int cellWidth, CallSite where) {
    return Checked(FontLoad(path, pixelHeight, style, cellWidth), path, where);
}
