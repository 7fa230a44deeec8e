// Any byte string must either parse into a value or give an error text;
// nothing may crash, hang or read out of bounds.
#include "engine/base/Plist.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto value = engine::Plist::parse(reinterpret_cast<const char*>(data), size, error);
    if (!value && error.empty()) std::abort();
    auto map = engine::Plist::parseDictionary(reinterpret_cast<const char*>(data), size, error);
    if (map && !(value && value->getType() == engine::Value::Type::Map)) std::abort();
    return 0;
}
