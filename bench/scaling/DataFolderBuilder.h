#pragma once
// Fills a data folder with `count` search history entries, search sheets and
// textbook practice records, written through the app's own record store (so
// the schema is the one the scenes read), each sheet a real full-window PNG.

#include <string>

namespace bench {

class DataFolderBuilder {
public:
    /// The folder must be the writable directory the engine uses.
    DataFolderBuilder(std::string dataDir, int width, int height);

    /// Writes the rows and files; false (reported on stderr) on any failure.
    bool fill(int count) const;

private:
    bool writeSheetFile(const std::string& path) const;

    std::string dataDir_;
    int width_;
    int height_;
};

} // namespace bench
