// Any bytes in a data folder's list of children either are refused or read
// as a list the program can live with: the first child present, at most six,
// no number twice, every face one of ours, every name usable or empty, no
// name twice; written out again, it reads back the same. Nothing may crash,
// hang or read out of bounds.
#include "common/Profiles.h"

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

using common::Profiles;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto list = Profiles::parseList(text);
    if (!list) return 0;
    if (list->empty() || list->size() > Profiles::kMaxProfiles) std::abort();
    std::set<int> ids;
    std::set<std::string> names;
    bool first = false;
    for (const Profiles::Profile& child : *list) {
        if (!ids.insert(child.id).second) std::abort();
        first = first || child.id == Profiles::kFirstId;
        if (!child.name.empty() && (!Profiles::nameProblem(child.name).empty() || !names.insert(child.name).second))
            std::abort();
        bool knownFace = false;
        for (const std::string& face : Profiles::faces()) knownFace = knownFace || face == child.face;
        if (!knownFace) std::abort();
    }
    if (!first) std::abort();
    const std::string again = Profiles::listText(*list);
    const auto back = Profiles::parseList(again);
    if (!back || Profiles::listText(*back) != again) std::abort();
    return 0;
}
