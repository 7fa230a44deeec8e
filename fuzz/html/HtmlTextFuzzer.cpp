// Any bytes read as a page must give blocks without crashing, hanging or
// reading out of bounds: each block holds text with no space or break at
// either end, and the blocks together hold no more bytes than the page
// (references and white space only ever shrink).
#include "app/HtmlText.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    size_t total = 0;
    for (const auto& block : HtmlText::blocks(page)) {
        const std::string& text = block.text;
        if (text.empty()) std::abort();
        for (const char end : {text.front(), text.back()})
            if (end == ' ' || end == '\n') std::abort();
        total += text.size();
    }
    if (total > size) std::abort();
    return 0;
}
