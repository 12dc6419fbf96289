// Small text labels on the contact sheet and the mock screens, drawn with
// Debian's DejaVu Sans Mono (or the game's own font when it is missing).
#pragma once

#include <memory>
#include <string>

#include "canvas.h"

namespace content {

class Labeler {
public:
    // Tries each font file in turn; without any, labels are not drawn.
    Labeler(const std::string& gameDir, int pixelSize);
    ~Labeler();
    Labeler(const Labeler&) = delete;
    Labeler& operator=(const Labeler&) = delete;

    bool Ready() const;
    int LineHeight() const { return lineHeight_; }
    int Width(const std::string& text) const;
    // Draws with the text's top-left corner at (x, y).
    void Draw(Canvas& dst, int x, int y, const std::string& text, Argb colour) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int lineHeight_ = 0;
};

}  // namespace content
