#pragma once
// The textbook catalogue as the scenes read it: the catalogue library's reader
// over the process-wide books.plist cache (or a scene's private copy).

#include "catalogue/Reader.h"
#include "engine/base/Value.h"

class Catalogue : public catalogue::Reader {
public:
    /// Reads from the given catalogue map (a scene's private copy).
    explicit Catalogue(engine::ValueMap dict);
    /// A catalogue over a copy of the process-wide cache (reads books.plist once).
    static Catalogue fromCache();
    /// The same entries without the copy: one read-only map shared by every
    /// caller for the process (nothing writes the catalogue), so a screen that
    /// is rebuilt for every character does not copy thousands of entries.
    static Catalogue sharedCache();

private:
    explicit Catalogue(std::shared_ptr<const catalogue::Entries> entries);
};
