#pragma once
// One of the package's own pages (the privacy policy, the user agreement)
// read inside the program: its text as a scrolling column in the app's
// style, headings in the pages' blue, list items with a bullet, laid out at
// twice the size and shown at half so the text stays sharp. No browser is
// asked: a child's tap never hands anything to the desktop, and the text is
// the one shipped with the program, also without a network.

#include "app/HtmlText.h"
#include "engine/ui/ScrollView.h"

#include <memory>
#include <string>
#include <vector>

class PageView {
public:
    /// The blocks of the page at `path`; when it cannot be read, one
    /// paragraph of `unreadable` (the reason goes to standard error).
    static std::vector<HtmlText::Block> load(const std::string& path, const std::string& unreadable);
    /// The blocks after the page's title, then `footnote` (when not empty)
    /// in grey, in a view of `width` x `viewHeight` design units opened on
    /// its first line. Anchored at its lower left corner; the caller gives
    /// it its place and the design scale.
    static std::shared_ptr<engine::ScrollView> create(const std::vector<HtmlText::Block>& blocks,
                                                      const std::string& footnote, float width, float viewHeight);
};
