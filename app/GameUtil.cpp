/*
 * Holds the shared sound switches and the catalogue cache, and turns UTF-8 text into UTF-16 forms.
 * Both conversions go through decodeOne, so they refuse the same input: malformed sequences and
 * characters beyond U+FFFF. Their byte orders differ: the hex form puts the high byte first,
 * Utf8ToUnicode the low byte.
 */
#include "app/GameUtil.h"

#include "common/Utf8.h"
#include "engine/services/Configuration.h"
#include "engine/services/Files.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

bool GameUtil::isSoundOpen = true;
bool GameUtil::isEffectOpen = true;
engine::ValueMap GameUtil::bookDict;

namespace {

struct DecodedUnit {
    uint16_t code = 0;
    size_t length = 0;
};

// One character of one UTF-16 code unit; nothing for a malformed sequence or a
// character beyond U+FFFF, which one unit cannot hold.
std::optional<DecodedUnit> decodeOne(std::string_view text, size_t position) {
    const auto character = common::Utf8::decodeAt(text, position);
    if (!character || character->codePoint > 0xFFFF) return std::nullopt;
    return DecodedUnit{static_cast<uint16_t>(character->codePoint), character->length};
}

} // namespace

engine::ValueMap GameUtil::getBookDictInstance() {
    // When the file gives no "dict" the cache stays empty, so the next call reads it again.
    if (bookDict.empty()) {
        engine::Files& files = engine::Files::instance();
        const engine::ValueMap root = files.getValueMapFromFile(files.fullPathForFilename("books.plist"));
        const auto dict = root.find("dict");
        if (dict != root.end()) bookDict = dict->second.asValueMap();
    }
    return bookDict;
}

std::string GameUtil::getFontUnicode16Str(std::string text) {
    if (text.empty()) return {};
    const auto unit = decodeOne(text, 0);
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
        // Where char is signed, a byte from 0x80 up is negative, and the shift would give a
        // negative index into digits.
        const auto byte = static_cast<unsigned char>(c);
        hex.push_back(digits[byte >> 4]);
        hex.push_back(digits[byte & 0x0F]);
    }
    return hex;
}

int GameUtil::Utf8ToUnicode(const char* src, unsigned char* dst) {
    const std::string_view text(src, std::strlen(src));
    int written = 0;
    for (size_t position = 0; position < text.size();) {
        const auto unit = decodeOne(text, position);
        if (!unit) return -1;
        // ASCII sets the size dst needs: one input byte becomes two here, while a three-byte
        // character also becomes only two.
        dst[written++] = static_cast<unsigned char>(unit->code & 0xFF);
        dst[written++] = static_cast<unsigned char>(unit->code >> 8);
        position += unit->length;
    }
    dst[written] = 0;
    dst[written + 1] = 0;
    return written;
}

std::string GameUtil::getText(const std::string& key) {
    return engine::Configuration::instance().getValue(key).asString();
}
