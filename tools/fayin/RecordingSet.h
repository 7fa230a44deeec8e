#pragma once
// The pronunciation files of the catalogue: each distinct syllable is stored
// once under fayin/syllables/, and every catalogue position's file
// (fayin/b{B}_{szb|xzb}{C}_{F}.mp3) is a hard link to it, or a copy where the
// file system has no links. A copied package then still works: links just
// become copies.

#include "tools/contentlib/FlatPlist.h"

#include <functional>
#include <string>
#include <vector>

namespace content {

struct RecordingPosition {
    std::string fileName; ///< "b1_szb3_12.mp3"
    std::string character;
    std::string syllable; ///< numbered, "v" for ü: "lv4"
};

struct RecordingReport {
    size_t positions = 0;
    size_t syllables = 0;
    size_t synthesised = 0;
    size_t copies = 0; ///< positions that had to be copied, not linked
};

class RecordingSet {
public:
    /// Every catalogue position with the syllable of its reading. Throws
    /// ContentError naming `source` for a position without a character or
    /// with a reading that is not pinyin.
    static std::vector<RecordingPosition> positions(const FlatPlist& catalogue, const std::string& source);

    /// Fills outDir (the package's fayin/ folder): recordings come from
    /// voiceDir/<syllable>.mp3; a missing one (or one that is not an mp3) is
    /// made by synthesise(character,
    /// syllable, mp3Path), which returns false on failure. Files of outDir not
    /// in the set are removed. Throws ContentError naming the file on failure.
    /// True for a file that is a real recording: an mp3 of some size, not
    /// one of the data set's error pages saved under an .mp3 name.
    static bool isRecording(const std::string& path);

    /// level(store, synthesised) runs once every syllable is in the store
    /// (outDir/syllables), before the positions are linked to them, and may
    /// rewrite the files there; synthesised names the syllables made up.
    static RecordingReport
    build(const std::vector<RecordingPosition>& positions, const std::string& voiceDir, const std::string& outDir,
          const std::function<bool(const std::string&, const std::string&, const std::string&)>& synthesise,
          const std::function<void(const std::string&, const std::vector<std::string>&)>& level = {});
};

} // namespace content
