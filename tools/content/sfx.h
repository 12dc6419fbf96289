// The sound-effect language (.sfx): each sound a length and a few
// synthesiser voices. See content/FORMAT.md.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "source.h"
#include "synth.h"

namespace content {

struct SoundDef {
    std::string name;
    Loc loc;
    bool wav = false;    // Sounds/<name>.wav instead of .mp3
    bool loop = false;   // an ambient loop: seamless when repeated
    double length = 0;   // seconds
    double gain = 1.0;
    std::vector<VoiceSpec> voices;
};

class SoundSet {
public:
    void Parse(const std::string& path);
    const std::map<std::string, SoundDef>& Defs() const { return defs_; }

private:
    std::map<std::string, SoundDef> defs_;
};

// Renders the sound; fails (naming the sound) when it clips.
std::vector<float> RenderSound(const SoundDef& def);

// Reads the options of a voice line (from word `first` on) into `voice`;
// shared with the music language's instrument lines.
void ParseVoiceOptions(const SourceLine& line, std::size_t first, VoiceSpec& voice);

}  // namespace content
