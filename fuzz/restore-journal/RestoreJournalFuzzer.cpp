// Any bytes where a restore's journal should be must either read as a journal
// whose every name stays inside the records folder, or give an error text; a
// journal that reads must write out as text that reads back the same. What
// the next start does with the folder rests on this. Nothing may crash, hang
// or read out of bounds.
#include "common/RestoreJournal.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using common::RestoreJournal;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto journal = RestoreJournal::parse(text, error);
    if (!journal) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (const std::string* name : {&journal->staging, &journal->aside})
        if (!RestoreJournal::isPlainName(*name)) std::abort();
    for (const auto* names : {&journal->moving, &journal->placing})
        for (const std::string& name : *names)
            if (!RestoreJournal::isPlainName(name) || name == RestoreJournal::kFileName) std::abort();
    const std::string again = journal->text();
    const auto back = RestoreJournal::parse(again, error);
    if (!back || back->text() != again) std::abort();
    return 0;
}
