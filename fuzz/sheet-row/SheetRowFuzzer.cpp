// Any bytes in a kept row's file must either read as a row for its sheet or
// give an error text; a row that reads must write out as JSON that reads
// back the same. Nothing may crash, hang or read out of bounds.
#include "data/SheetRow.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string sheet = "image_1_2.png";
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto row = SheetRow::fromJson(text, sheet, error);
    if (!row) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::string again = row->toJson(sheet);
    const auto back = SheetRow::fromJson(again, sheet, error);
    if (!back || back->toJson(sheet) != again) std::abort();
    return 0;
}
