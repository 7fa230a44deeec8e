#include "app/GameUtil.h"

#include "engine/Configuration.h"
#include "engine/Files.h"

#include <cstdint>
#include <optional>

bool GameUtil::isSoundOpen = true;
bool GameUtil::isEffectOpen = true;
engine::ValueMap GameUtil::bookDict;

namespace {

struct DecodedUnit {
    uint16_t code = 0;
    size_t length = 0;
};

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// One character of at most three bytes; nothing for a malformed or four-byte
// sequence. A zero byte ends the text, so a truncated sequence is malformed too.
std::optional<DecodedUnit> decodeOne(const unsigned char* s) {
    const unsigned char lead = s[0];
    if (lead < 0x80) return DecodedUnit{lead, 1};
    if ((lead & 0xE0) == 0xC0) {
        if (!isContinuation(s[1])) return std::nullopt;
        return DecodedUnit{static_cast<uint16_t>(((lead & 0x1F) << 6) | (s[1] & 0x3F)), 2};
    }
    if ((lead & 0xF0) == 0xE0) {
        if (!isContinuation(s[1]) || !isContinuation(s[2])) return std::nullopt;
        return DecodedUnit{static_cast<uint16_t>(((lead & 0x0F) << 12) | ((s[1] & 0x3F) << 6) |
                                                 (s[2] & 0x3F)),
                           3};
    }
    return std::nullopt;
}

} // namespace

engine::ValueMap GameUtil::getBookDictInstance() {
    if (bookDict.empty()) {
        engine::Files& files = engine::Files::instance();
        const engine::ValueMap root =
            files.getValueMapFromFile(files.fullPathForFilename("books.plist"));
        const auto dict = root.find("dict");
        if (dict != root.end()) bookDict = dict->second.asValueMap();
    }
    return bookDict;
}

std::string GameUtil::getFontUnicode16Str(std::string text) {
    if (text.empty()) return {};
    const auto unit = decodeOne(reinterpret_cast<const unsigned char*>(text.c_str()));
    if (!unit) return {};
    std::string bytes;
    bytes.push_back(static_cast<char>(unit->code >> 8));
    bytes.push_back(static_cast<char>(unit->code & 0xFF));
    return toTheHex(bytes);
}

std::string GameUtil::toTheHex(const std::string& bytes) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        hex.push_back(digits[byte >> 4]);
        hex.push_back(digits[byte & 0x0F]);
    }
    return hex;
}

int GameUtil::Utf8ToUnicode(const char* src, unsigned char* dst) {
    const auto* s = reinterpret_cast<const unsigned char*>(src);
    int written = 0;
    while (*s != 0) {
        const auto unit = decodeOne(s);
        if (!unit) return -1;
        dst[written++] = static_cast<unsigned char>(unit->code & 0xFF);
        dst[written++] = static_cast<unsigned char>(unit->code >> 8);
        s += unit->length;
    }
    dst[written] = 0;
    dst[written + 1] = 0;
    return written;
}

std::string GameUtil::getText(const std::string& key) {
    return engine::Configuration::instance().getValue(key).asString();
}
